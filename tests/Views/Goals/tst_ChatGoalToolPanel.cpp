// The goal panel: which body it shows, the money side of at most one goal in an
// employee chat, the header label by set-up mode, and a failed refresh keeping the list.

#include "App/Shell/GoalsWiring.h"
#include "Core/Foundation/Cancellation.h"
#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Foundation/WorkInFlight.h"
#include "ViewModels/Goals/ChatGoalToolModel.h"
#include "ViewModels/Goals/GoalRevenueModel.h"
#include "Views/Goals/ChatGoalToolPanel.h"
#include "Views/Goals/GoalRevenueCard.h"
#include "Views/Tools/ChatToolPanel.h"
#include "Views/Tools/ToolStatusStrip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <atomic>

namespace {

// Neither goal carries a finished status, so both become rows. Their order matters to the tests
// that click by index: toggle 0 belongs to g1 and toggle 1 to g2.
const char* const twoGoals = "{\"goals\": [{\"id\": \"g1\", \"objective\": \"Bring 20 leads\", \"target\": 20, "
                             "\"current\": 7, \"unit\": \"leads\", \"status\": \"running\"},"
                             "{\"id\": \"g2\", \"objective\": \"Weekly digest\", \"execution_mode\": \"recurring\"}]}";

} // namespace

// Each test gets its own fixture in init() and builds the model and the panel itself. The panel
// refers to the model, and the model's services are built on the fixture's client, so the three
// must go in the reverse of the order they are declared in.
class tst_ChatGoalToolPanel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<ChatGoalToolModel> model;
    std::unique_ptr<ChatGoalToolPanel> panel;

    // Builds the path from the model's own scope, so make() has to run first. Agent "ada" gives
    // /api/v2/custom-agents/ada/goals, team "growth" gives /api/v2/teams/growth/goals, and an
    // empty agent identifier gives /api/v2/custom-agents//goals.
    std::string listPath() const
    {
        const GoalScope& scope = model->scope();
        const std::string owner = scope.kind() == GoalScope::Kind::Team ? "teams/" : "custom-agents/";
        return "/api/v2/" + owner + scope.value().toStdString() + "/goals";
    }
    // Building the model sends no request: bodies() counts exactly one list request, and that one
    // comes from showing the panel.
    void make(GoalScope scope)
    {
        model = std::make_unique<ChatGoalToolModel>(std::move(scope), chatGoalServices(*f->client));
    }
    // Showing the panel starts a refresh, so replies must be scripted before this call. A second
    // call builds a fresh panel over the same model, and the old panel is deleted only once the
    // new one exists.
    void open(std::function<void()> onCompose = {})
    {
        panel = std::make_unique<ChatGoalToolPanel>(*model, std::move(onCompose));
        panel->show();
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup()
    {
        // The panel goes first because it holds a reference to the model; the fixture goes last
        // because the model's work still uses its client and server while it drains.
        panel.reset();
        endAndDrain(model);
        f.reset();
    }

    void bodies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("body");
        QTest::addColumn<bool>("error");
        QTest::newRow("goals listed") << 200 << QByteArray(twoGoals) << int(ChatGoalToolPanel::Body::List) << false;
        QTest::newRow("none: the empty box") << 200 << QByteArray("{\"goals\": []}")
                                             << int(ChatGoalToolPanel::Body::Empty) << false;
        // The reply is not empty here, but its one goal is completed. The body is chosen by the
        // goals left to show, not by the number in the reply.
        QTest::newRow("only finished goals: the empty box")
            << 200 << QByteArray("{\"goals\": [{\"id\": \"g1\", \"status\": \"completed\"}]}")
            << int(ChatGoalToolPanel::Body::Empty) << false;
        // A failed first load leaves the model without a list, so the panel cannot claim there are
        // no goals: it stays on Loading and shows the error beside it.
        QTest::newRow("a failed first load keeps loading, with the error")
            << 500 << QByteArray("{\"error\": \"Goals are resting\"}") << int(ChatGoalToolPanel::Body::Loading) << true;
    }
    void bodies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(int, body);
        QFETCH(bool, error);
        make(GoalScope::agent(QStringLiteral("ada")));
        f->server.script("GET", listPath(), {status, reply.toStdString()});
        open();
        // Checked before the test waits for anything, so the answer has not been taken in yet and
        // each row starts from Loading.
        QCOMPARE(int(panel->body()), int(ChatGoalToolPanel::Body::Loading));
        QTRY_COMPARE(f->server.requests("GET", listPath()).size(), size_t(1));
        // The server having seen the request does not mean the model has its answer. The 200 rows
        // end this wait by isLoaded(), the 500 row by error().
        QTRY_VERIFY(model->isLoaded() || model->error());
        QCOMPARE(int(panel->body()), body);
        // isVisibleTo() asks about the label relative to the panel, so the result does not depend
        // on the panel itself being on screen.
        QCOMPARE(panel->statusStrip()->errorLabel()->isVisibleTo(panel.get()), error);
    }

    // With goals listed, a failed refresh keeps them and adds the error line; the next
    // showing of the popover refreshes again.
    void failedRefreshKeepsTheList()
    {
        make(GoalScope::agent(QStringLiteral("ada")));
        f->server.script("GET", listPath(), {200, twoGoals});
        // The first load runs without a panel, so the list is already there when the failing
        // refresh comes.
        runTask(model->refresh());
        f->server.script("GET", listPath(), {502, "{\"error\": \"Bad gateway\"}"});
        open();
        QTRY_VERIFY(model->error());
        QCOMPARE(int(panel->body()), int(ChatGoalToolPanel::Body::List));
        QCOMPARE(model->rows().size(), 2);
        // The line shows the service's own words, taken from the "error" field of the 502 reply.
        QCOMPARE(panel->statusStrip()->errorLabel()->text(), QStringLiteral("Bad gateway"));
        open();
        // Three requests: the load by runTask(), the showing by the first open() and the showing
        // by the second.
        QTRY_COMPARE(f->server.requests("GET", listPath()).size(), size_t(3));
    }

    // One money side at a time in an employee chat; none at all in a team chat.
    void moneySide()
    {
        make(GoalScope::agent(QStringLiteral("ada")));
        f->server.script("GET", listPath(), {200, twoGoals});
        // Loading first gives the panel its rows at once, so the toggles can be counted without
        // waiting for the refresh that the showing starts.
        runTask(model->refresh());
        open();
        QCOMPARE(panel->moneyToggles().size(), 2);
        QCOMPARE(panel->moneyToggles()[0]->toolTip(), QStringLiteral("Did this goal make money?"));
        // The toggles are asked for again at every step instead of being kept, so the test does
        // not rely on the buttons surviving a change of the opened goal.
        panel->moneyToggles()[0]->click();
        drainEvents();
        QCOMPARE(panel->openedGoalId(), QStringLiteral("g1"));
        QCOMPARE(panel->revenueCards().size(), 1);
        QCOMPARE(panel->revenueCards()[0]->goalId(), QStringLiteral("g1"));
        QCOMPARE(panel->revenueCards()[0]->agentId(), QStringLiteral("ada"));
        // No revenue reply is scripted for g1 in this test, so the card has no figures and shows
        // its absence state.
        QVERIFY(panel->revenueCards()[0]->showsAbsence());
        QCOMPARE(panel->moneyToggles()[0]->toolTip(), QStringLiteral("Hide the money side of this goal"));
        // Opening g2 while g1 is open moves the money side: the count stays at 1 and the card now
        // belongs to g2.
        panel->moneyToggles()[1]->click();
        drainEvents();
        QCOMPARE(panel->revenueCards().size(), 1);
        QCOMPARE(panel->revenueCards()[0]->goalId(), QStringLiteral("g2"));
        // A second click on the toggle of the opened goal closes it, leaving no opened goal and no
        // card.
        panel->moneyToggles()[1]->click();
        drainEvents();
        QCOMPARE(panel->openedGoalId(), QString());
        QCOMPARE(panel->revenueCards().size(), 0);
    }

    // A refresh that brings the same goals keeps the opened money side as it was: the same
    // card, with what was typed in it (an attestation on its way goes on with it).
    void aRefreshKeepsTheOpenedMoneySide()
    {
        make(GoalScope::agent(QStringLiteral("ada")));
        f->server.script("GET", listPath(), {200, twoGoals});
        runTask(model->refresh());
        open();
        // Waiting for this second request keeps the showing's refresh from landing after the
        // typing, so the refresh below is the one being tested.
        QTRY_COMPARE(f->server.requests("GET", listPath()).size(), size_t(2)); // the showing refreshes
        drainEvents();
        panel->moneyToggles()[0]->click();
        drainEvents();
        QCOMPARE(panel->revenueCards().size(), 1);
        // A QPointer turns null when its widget is deleted, so a card that was rebuilt fails the
        // check below instead of leaving a dangling pointer.
        const QPointer<GoalRevenueCard> card = panel->revenueCards()[0];
        QTest::keyClicks(card->bankRefField(), QStringLiteral("TX-77"));

        runTask(model->refresh());
        drainEvents();
        QVERIFY(card);
        // value(0) gives a null pointer for an empty list, where [0] would be out of range, so a
        // missing card shows up as a failed comparison.
        QCOMPARE(panel->revenueCards().value(0), card.data());
        QCOMPARE(card->bankRefField()->text(), QStringLiteral("TX-77"));
    }

    // "Record cash" and then a click outside the popover: the attestation is the tool's, not the
    // panel's. It reaches the service once, ends, and the popover opened again shows the goal's
    // money side as it was left, with what the attestation came to (its success, or the
    // service's refusal with what was typed). While it runs it holds the chat's work, so the chat
    // is kept and the app waits for it; the tool itself going (another chat's composer shown)
    // does not cancel it either.
    void anAttestationOutlivesThePopover_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("toolGoes");
        QTest::newRow("taken") << false << false;
        QTest::newRow("refused") << true << false;
        QTest::newRow("taken, the tool goes") << false << true;
        QTest::newRow("refused, the tool goes") << true << true;
    }
    // The reply to the POST is held back until the panel, and in two rows the model too, has gone.
    // That fixes the order of events, which would otherwise depend on timing.
    void anAttestationOutlivesThePopover()
    {
        QFETCH(bool, refused);
        QFETCH(bool, toolGoes);
        make(GoalScope::agent(QStringLiteral("ada")));
        WorkInFlight chatWork;
        // The model reports its running work here; the test reads it to see whether the
        // attestation is still counted after its owners have gone.
        model->setWork(&chatWork);
        f->server.script("GET", listPath(), {200, twoGoals});
        const std::string revenue = "/api/v2/custom-agents/ada/goals/g1/revenue";
        f->server.script("GET", revenue,
                         {200, R"({"play":{"ress_score":9,"cash_terminal_event":"cash.received","offer":"Logo pack",)"
                               R"("price":250,"currency":"EUR","collection_method":"connector_stripe"},"transitions":[]})"});
        runTask(model->refresh());
        open();
        drainEvents();
        panel->moneyToggles()[0]->click();
        QTRY_COMPARE(panel->revenueCards().size(), 1);
        GoalRevenueCard* card = panel->revenueCards()[0];
        // The figures come from the service, so the button to record cash is waited for before
        // anything is typed or clicked.
        QTRY_VERIFY(card->recordButton()->isVisible());
        HeldReply held;
        // The handler runs on the server's side while the test reads the count, hence the atomic.
        std::atomic<int> posts = 0;
        // The handler gets its own copy of held, and release() on the test's copy still ends its
        // wait(): the copies share one state.
        f->server.handle("POST", revenue + "/attest", [held, &posts, refused](const httplib::Request&, httplib::Response& res) {
            ++posts;
            held.wait();
            if (refused) {
                res.status = 422;
                res.set_content(errorBody("This transaction was recorded already."), "application/json");
                return;
            }
            res.set_content(R"({"ok":true})", "application/json");
        });
        QTest::keyClicks(card->bankRefField(), QStringLiteral("TX-9"));
        QTest::keyClicks(card->amountField(), QStringLiteral("250"));
        QTest::mouseClick(card->recordButton(), Qt::LeftButton);
        // Once the count is 1 the request has reached the service and is waiting there, so the
        // panel is certain to close in the middle of the attestation.
        QTRY_COMPARE(posts.load(), 1);
        QVERIFY(chatWork.any());

        panel.reset(); // the popover closes
        if (toolGoes) {
            model.reset();
            drainEvents();
            // The model is gone and the events are drained, yet the work still counts: deleting
            // the tool has neither cancelled the request nor dropped its hold on the chat.
            QVERIFY(chatWork.any());
            held.release();
            // The hold ends with the reply, whether it was taken or refused.
            QTRY_VERIFY(!chatWork.any());
            QCOMPARE(posts.load(), 1);
            return;
        }
        held.release();
        // The goal's revenue model belongs to the tool, so it can be asked for with no panel open
        // and tells when the attestation has ended.
        GoalRevenueModel* kept = model->revenue(QStringLiteral("g1"));
        QVERIFY(kept);
        QTRY_VERIFY(!kept->busy());
        QVERIFY(!chatWork.any());
        drainEvents();

        open();
        drainEvents();
        // The new panel was told nothing about g1; the opened goal is remembered by the model.
        QCOMPARE(panel->openedGoalId(), QStringLiteral("g1"));
        QCOMPARE(panel->revenueCards().size(), 1);
        // The earlier card went with the first panel, so the pointer has to be read again before
        // use.
        card = panel->revenueCards()[0];
        if (refused) {
            QTRY_COMPARE(card->problemLabel()->text(), QStringLiteral("This transaction was recorded already."));
            // After a refusal the typed reference stays for another try; after a success the field
            // is empty.
            QCOMPARE(card->bankRefField()->text(), QStringLiteral("TX-9"));
        } else {
            QTRY_COMPARE(card->noticeLabel()->text(), GoalRevenueModel::recordedText);
            QCOMPARE(card->bankRefField()->text(), QString());
        }
        // Opening the popover again must not send the attestation a second time.
        QCOMPARE(posts.load(), 1);
    }

    // The refresh belongs to the panel: closing the panel before the answer ends it, and
    // it changes nothing.
    void closingDropsTheRefresh()
    {
        // Shared with the fetch function, so the flag stays valid for as long as that function
        // does.
        auto ended = std::make_shared<bool>(false);
        // Built by hand instead of through make(), to put a list fetch that never answers in place
        // of the real one.
        model = std::make_unique<ChatGoalToolModel>(
            GoalScope::agent(QStringLiteral("ada")),
            [ended](GoalScope, int, CancellationToken cancel) -> QCoro::Task<QList<GoalListItem>> {
                auto waiting = cancellableSleep(std::chrono::hours(1), cancel); // an answer that does not come
                try {
                    co_await waiting;
                } catch (...) {
                    *ended = true;
                    // Passed on so that the model sees the cancellation; returning a list here
                    // would look like an answer with no goals.
                    throw;
                }
                co_return {};
            },
            chatGoalServices(*f->client));
        open();
        drainEvents();
        // Shows that the fetch is still waiting, so its end below can only come from closing the
        // panel.
        QVERIFY(!*ended);
        panel.reset();
        drainEvents();
        QVERIFY(*ended);
        QVERIFY(!model->isLoaded());
        // A cancelled refresh is neither a load nor a failure, so no error is left for the next
        // panel to show.
        QVERIFY(!model->error());
        QCOMPARE(int(model->mode()), int(ChatGoalToolModel::Mode::List));
    }

    // Two scopes that offer no money side: a team, and an agent whose identifier is empty.
    void teamAndEmptyEmployee_data()
    {
        QTest::addColumn<bool>("team");
        QTest::addColumn<QString>("title");
        QTest::newRow("a team") << true << QStringLiteral("Team goals");
        QTest::newRow("an employee without an identifier") << false << QStringLiteral("Employee goals");
    }
    void teamAndEmptyEmployee()
    {
        QFETCH(bool, team);
        QFETCH(QString, title);
        make(team ? GoalScope::team(QStringLiteral("growth")) : GoalScope::agent(QString()));
        f->server.script("GET", listPath(), {200, twoGoals});
        runTask(model->refresh());
        open();
        QCOMPARE(panel->frame()->titleLabel()->text(), title);
        QCOMPARE(int(panel->body()), int(ChatGoalToolPanel::Body::List));
        // The list does hold two goals, so the missing toggles come from the scope and not from an
        // empty list.
        QVERIFY(panel->moneyToggles().isEmpty());
    }

    // No list reply is scripted: the header's label depends on the set-up alone. It changes as
    // soon as startCreate() returns, with no events drained in between.
    void headerFollowsTheSetUp()
    {
        make(GoalScope::agent(QStringLiteral("ada")));
        int composes = 0;
        open([&composes] { ++composes; });
        QAbstractButton* button = panel->frame()->headerButton();
        QCOMPARE(button->text(), ChatGoalToolPanel::newGoalText);
        model->startCreate(QStringLiteral("Grow"));
        QCOMPARE(button->text(), ChatGoalToolPanel::continueText);
        button->click();
        // Exactly one call, made by the click; startCreate() alone does not open the composer.
        QCOMPARE(composes, 1);
    }
};

// Supplies main() with the application object that widgets need. The moc include below it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_ChatGoalToolPanel)
#include "tst_ChatGoalToolPanel.moc"
