#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Goals/GoalWorkPlanModel.h"
#include "Views/Goals/GoalWorkPlanCard.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <atomic>

namespace {

const std::string planPath = "/api/v2/projects/shop/goals/g1/work-plan";

std::string planReply(const char* status, bool cooling, const char* items)
{
    return std::string(R"({"decision_mode":"owner","cooling":)") + (cooling ? "true" : "false")
         + R"(,"plan":{"status":")" + status + R"(","items":[)" + items + "]}}";
}

const char* threeSteps = R"({"objective":"Publish eight posts","rationale":"Search traffic is steady.","assignee_kind":"agent","assignee_label":"Mira"},
    {"objective":"Run a Pinterest catalogue","assignee_kind":"playbook","assignee_label":"Copywriter"},
    {"objective":"Answer wholesale enquiries","assignee_kind":"hire","assignee_label":""})";

} // namespace

// The plan of work on a goal's card: what it shows for each state, the three answers with
// their requests and error texts, and a load that an answer overtakes.
class TestGoalWorkPlanCard : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<GoalWorkPlanCard> card;
    std::shared_ptr<int> decided = std::make_shared<int>(0);

    // What keeps a model the cards are drawn over, as the goals tab keeps it by goal.
    std::unique_ptr<QObject> keeper;

    GoalWorkPlanModel* newModel(QObject* parent = nullptr) const
    {
        return new GoalWorkPlanModel(
            QStringLiteral("shop"), QStringLiteral("g1"),
            [decided = decided]() -> QCoro::Task<void> {
                ++*decided;
                co_return;
            },
            GoalWorkPlanService(*f->client), parent);
    }
    // A card over `kept`, else over a model of its own; a card made before goes.
    GoalWorkPlanCard& make(GoalWorkPlanModel* kept = nullptr)
    {
        card.reset();
        card = std::make_unique<GoalWorkPlanCard>(kept ? kept : newModel());
        card->resize(420, 600);
        card->show();
        return *card;
    }
    GoalWorkPlanCard& loaded(const std::string& reply, GoalWorkPlanModel* kept = nullptr)
    {
        f->server.script("GET", planPath, {200, reply});
        GoalWorkPlanCard& c = make(kept);
        if (!QTest::qWaitFor([&c] { return c.model().state().has_value(); }))
            qWarning("the card's state did not arrive"); // what the test checks next fails
        return c;
    }
    std::vector<RecordedRequest> posts() const { return f->server.requests("POST", planPath); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        keeper = std::make_unique<QObject>();
        *decided = 0;
    }
    void cleanup()
    {
        endAndDrain(card);
        endAndDrain(keeper);
        f.reset();
    }

    void display_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("cooling");
        QTest::addColumn<bool>("withItems");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("coolingLine");
        QTest::newRow("proposed") << "proposed" << false << true << true << false;
        QTest::newRow("proposed wins over cooling") << "proposed" << true << true << true << false;
        QTest::newRow("proposed without steps") << "proposed" << false << false << false << false;
        QTest::newRow("proposed without steps, cooling") << "proposed" << true << false << false << true;
        QTest::newRow("waiting") << "waiting" << false << true << false << false;
        QTest::newRow("dismissed, cooling") << "dismissed" << true << true << false << true;
    }
    void display()
    {
        QFETCH(QString, status);
        QFETCH(bool, cooling);
        QFETCH(bool, withItems);
        QFETCH(bool, panel);
        QFETCH(bool, coolingLine);
        GoalWorkPlanCard& c = loaded(planReply(status.toUtf8().constData(), cooling, withItems ? threeSteps : ""));
        QCOMPARE(c.panel()->isVisible(), panel);
        QCOMPARE(c.coolingLabel()->isVisible(), coolingLine);
    }

    void panelLines()
    {
        GoalWorkPlanCard& c = loaded(planReply("proposed", false, threeSteps));
        QCOMPARE(c.costWarning()->text(), QStringLiteral("2 steps bring somebody new on board — that costs tokens."));
        QCOMPARE(GoalWorkPlanCard::costWarningText(1), QStringLiteral("One step brings somebody new on board — that costs tokens."));
        QCOMPARE(GoalWorkPlanCard::costWarningText(0), QString());
        QCOMPARE(c.stepFields().size(), 3);
        QCOMPARE(c.stepFields().at(1)->placeholderText(), QStringLiteral("Run a Pinterest catalogue"));
        QStringList lines;
        for (const ThemedLabel* label : c.assigneeLabels())
            lines.append(label->text());
        QCOMPARE(lines, (QStringList{QStringLiteral("Mira"), QStringLiteral("hire Copywriter from the catalogue"),
                                     QStringLiteral("hire someone")}));
        QCOMPARE(c.assigneeLabels().at(0)->color(), Theme::textSecondary.on(&c));
        QCOMPARE(c.assigneeLabels().at(1)->color(), Theme::warning.on(&c));
        QVERIFY(!c.spinner()->isVisible());
    }

    // Typing only into the second field sends three items in plan order; the card then
    // empties and the embedding card hears of it.
    void acceptSendsEveryStep()
    {
        GoalWorkPlanCard& c = loaded(planReply("proposed", false, threeSteps));
        f->server.script("POST", planPath, {200, R"({"ok":true})"});
        QTest::keyClicks(c.stepFields().at(1), QStringLiteral("Pin the mugs"));
        QCOMPARE(c.model().edits(), (QStringList{QString(), QStringLiteral("Pin the mugs"), QString()}));
        c.startButton()->click();
        QCOMPARE(c.startButton()->text(), QStringLiteral("Starting…"));
        QVERIFY(!c.notThisButton()->isEnabled());
        QVERIFY(!c.letThemDecideButton()->isEnabled());
        QVERIFY(c.spinner()->isVisible());
        QTRY_COMPARE(*decided, 1);
        QCOMPARE(posts().size(), size_t(1));
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(posts().front().body)),
                 QJsonDocument::fromJson(
                     R"({"action":"accepted","items":[{"objective":""},{"objective":"Pin the mugs"},{"objective":""}]})"));
        QVERIFY(!c.model().state());
        QVERIFY(!c.panel()->isVisible());
        QVERIFY(!c.model().isBusy());
    }

    void errorTexts_data()
    {
        QTest::addColumn<int>("action"); // 0 start, 1 send back, 2 let them decide
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("start, no text of its own") << 0 << QByteArray("<html>") << QStringLiteral("HTTP 500");
        QTest::newRow("start, the service's text") << 0 << QByteArray(R"({"error":"Plan changed meanwhile."})")
                                                   << QStringLiteral("Plan changed meanwhile.");
        QTest::newRow("send back") << 1 << QByteArray(R"({"error":"Keep the note under 2,000 characters."})")
                                   << QStringLiteral("Keep the note under 2,000 characters.");
        QTest::newRow("hand over") << 2 << QByteArray(R"({"error":"There is no proposed plan to answer."})")
                                   << QStringLiteral("There is no proposed plan to answer.");
    }
    void errorTexts()
    {
        QFETCH(int, action);
        QFETCH(QByteArray, reply);
        QFETCH(QString, shown);
        GoalWorkPlanCard& c = loaded(planReply("proposed", false, threeSteps));
        // The first answer fails; the next one waits until the test lets it through.
        HeldReply held;
        auto calls = std::make_shared<std::atomic<int>>(0);
        f->server.handle("POST", planPath, [held, calls, reply](const httplib::Request&, httplib::Response& res) {
            if (calls->fetch_add(1) == 0) {
                res.status = 500;
                res.set_content(reply.toStdString(), "application/json");
                return;
            }
            held.wait();
            res.set_content(R"({"ok":true})", "application/json");
        });
        QTest::keyClicks(c.stepFields().at(0), QStringLiteral("Eight posts"));
        if (action == 1) {
            c.notThisButton()->click();
            QTest::keyClicks(c.feedbackField(), QStringLiteral("Too costly"));
            c.sendBackButton()->click();
        } else {
            (action == 0 ? c.startButton() : c.letThemDecideButton())->click();
        }
        QTRY_VERIFY(!c.model().isBusy());
        QCOMPARE(c.errorLabel()->text(), shown);
        QVERIFY(c.errorLabel()->isVisible());
        QCOMPARE(*decided, 0);
        // Everything typed stays; the form stays open with its note.
        QCOMPARE(c.model().editAt(0), QStringLiteral("Eight posts"));
        QCOMPARE(c.dismissForm()->isVisible(), action == 1);
        if (action == 1)
            QCOMPARE(c.feedbackField()->toPlainText(), QStringLiteral("Too costly"));
        // The next answer empties the error first.
        if (action == 1)
            c.sendBackButton()->click();
        else
            c.letThemDecideButton()->click();
        QVERIFY(c.errorLabel()->text().isEmpty());
        held.release();
        QTRY_COMPARE(*decided, 1);
    }

    // Send back: "Not this" opens the form without a request, a blank note sends the action
    // alone, and the reload shows the pause; "Cancel" forgets the note.
    void sendBack()
    {
        GoalWorkPlanCard& c = loaded(planReply("proposed", false, threeSteps));
        c.notThisButton()->click();
        QVERIFY(c.dismissForm()->isVisible());
        QTest::keyClicks(c.feedbackField(), QStringLiteral("Not now"));
        c.cancelButton()->click();
        QVERIFY(!c.dismissForm()->isVisible());
        QCOMPARE(c.model().feedback(), QString());
        c.notThisButton()->click();
        QCOMPARE(c.feedbackField()->toPlainText(), QString());
        QVERIFY(posts().empty());

        f->server.script("POST", planPath, {200, R"({"ok":true})"});
        f->server.script("GET", planPath, {200, planReply("dismissed", true, threeSteps)});
        QTest::keyClicks(c.feedbackField(), QStringLiteral("  "));
        QTest::keyClick(c.feedbackField(), Qt::Key_Return);
        c.sendBackButton()->click();
        QTRY_COMPARE(*decided, 1);
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(posts().front().body)),
                 QJsonDocument::fromJson(R"({"action":"dismissed"})"));
        QVERIFY(c.coolingLabel()->isVisible());
        QVERIFY(!c.panel()->isVisible());
        QCOMPARE(f->server.requests("GET", planPath).size(), size_t(2));
    }

    // A load that began before "Start this" or "Let them decide" and ends after the answer
    // went through does not bring the answered plan back.
    void answerOvertakesLoad_data()
    {
        QTest::addColumn<bool>("handOver");
        QTest::newRow("start") << false;
        QTest::newRow("hand over") << true;
    }
    void answerOvertakesLoad()
    {
        QFETCH(bool, handOver);
        // The card's own load answers at once; the second one waits until the test lets it go.
        HeldReply held;
        auto calls = std::make_shared<std::atomic<int>>(0);
        f->server.handle("GET", planPath, [held, calls](const httplib::Request&, httplib::Response& res) {
            if (calls->fetch_add(1) > 0)
                held.wait();
            res.set_content(planReply("proposed", false, threeSteps), "application/json");
        });
        GoalWorkPlanCard& c = make();
        QTRY_VERIFY(c.model().state().has_value());
        QCoro::Task<void> reload = c.model().load();
        QTRY_COMPARE(f->server.requests("GET", planPath).size(), size_t(2));
        f->server.script("POST", planPath, {200, R"({"ok":true})"});
        (handOver ? c.letThemDecideButton() : c.startButton())->click();
        QTRY_COMPARE(*decided, 1);
        held.release();
        runTask(std::move(reload));
        QVERIFY(!c.model().state());
        QVERIFY(!c.panel()->isVisible());
    }

    // A position past the end of the edits reads empty, and typing there changes nothing.
    void editsBounds()
    {
        GoalWorkPlanCard& c = loaded(planReply("proposed", false, threeSteps));
        c.model().setEdit(1, QStringLiteral("Pin"));
        c.model().setEdit(3, QStringLiteral("past the end"));
        c.model().setEdit(-1, QStringLiteral("before the start"));
        QCOMPARE(c.model().edits(), (QStringList{QString(), QStringLiteral("Pin"), QString()}));
        QCOMPARE(c.model().editAt(3), QString());
        QCOMPARE(c.model().editAt(-1), QString());
        // The same plan read again keeps the wording; another plan starts from its own.
        runTask(c.model().load());
        QCOMPARE(c.model().edits(), (QStringList{QString(), QStringLiteral("Pin"), QString()}));
        f->server.script("GET", planPath, {200, planReply("proposed", false, R"({"objective":"Call the stockists"},
            {"objective":"Run a Pinterest catalogue"},{"objective":"Answer wholesale enquiries"})")});
        runTask(c.model().load());
        QCOMPARE(c.model().edits(), QStringList(3));
        QCOMPARE(c.stepFields().at(1)->text(), QString());
    }

    // The card goes while its answer is on the way: the request still completes in the kept
    // model, and the embedding card still hears of it.
    void answerOutlivesCard()
    {
        GoalWorkPlanModel* kept = newModel(keeper.get());
        GoalWorkPlanCard& c = loaded(planReply("proposed", false, threeSteps), kept);
        HeldReply held;
        f->server.handle("POST", planPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"ok":true})", "application/json");
        });
        c.letThemDecideButton()->click();
        QTRY_COMPARE(posts().size(), size_t(1));
        card.reset();
        held.release();
        QTRY_COMPARE(*decided, 1);
        QTRY_VERIFY(!kept->isBusy());
    }

    // The card is given another goal: what it showed and what was typed go, the other
    // goal's plan loads, and an answer for the first goal that ends afterwards leaves the
    // second one's plan in place.
    void anotherGoal()
    {
        GoalWorkPlanCard& c = loaded(planReply("proposed", false, threeSteps));
        c.model().setEdit(0, QStringLiteral("Typed for the first goal"));
        HeldReply held;
        f->server.handle("POST", planPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"ok":true})", "application/json");
        });
        const std::string otherPath = "/api/v2/projects/shop/goals/g2/work-plan";
        f->server.script("GET", otherPath,
                         {200, planReply("proposed", false, R"({"objective":"Call the stockists","assignee_kind":"team",
                                                                  "assignee_label":"Sales"})")});
        c.startButton()->click();
        QTRY_COMPARE(posts().size(), size_t(1));
        c.model().setGoalId(QStringLiteral("g2"));
        QVERIFY(!c.model().state());
        QTRY_VERIFY(c.model().state().has_value());
        QCOMPARE(f->server.requests("GET", otherPath).size(), size_t(1));
        QCOMPARE(c.model().edits(), QStringList(1));
        QCOMPARE(c.stepFields().size(), 1);
        held.release();
        QTRY_COMPARE(*decided, 1);
        QTRY_VERIFY(!c.model().isBusy());
        QVERIFY(c.model().state().has_value());
        QVERIFY(c.panel()->isVisible());
        QCOMPARE(c.stepFields().at(0)->placeholderText(), QStringLiteral("Call the stockists"));
    }

    // A card made again over the kept model (the tab chosen again) reads the plan again and
    // shows the owner's wording of the steps and the send-back form with its note as the last
    // card left them; once the service proposes another plan, that one starts from its own
    // wording.
    void aCardMadeAgainShowsWhatWasLeft()
    {
        GoalWorkPlanModel* kept = newModel(keeper.get());
        const std::string proposed = planReply("proposed", false, threeSteps);
        {
            GoalWorkPlanCard& c = loaded(proposed, kept);
            QTest::keyClicks(c.stepFields().at(1), QStringLiteral("Run a catalogue of mugs"));
            c.notThisButton()->click();
            QTest::keyClicks(c.feedbackField(), QStringLiteral("Not before the fair"));
        }
        const std::size_t reads = f->server.requests("GET", planPath).size();
        GoalWorkPlanCard& again = make(kept);
        QTRY_VERIFY(f->server.requests("GET", planPath).size() > reads);
        drainEvents();
        QCOMPARE(again.stepFields().at(1)->text(), QStringLiteral("Run a catalogue of mugs"));
        QVERIFY(again.dismissForm()->isVisible());
        QCOMPARE(again.feedbackField()->toPlainText(), QStringLiteral("Not before the fair"));
        QVERIFY(posts().empty());

        f->server.script("GET", planPath, {200, planReply("proposed", false, R"({"objective":"Call the stockists"},
            {"objective":"Run a Pinterest catalogue"})")});
        GoalWorkPlanCard& changed = make(kept);
        QTRY_COMPARE(changed.model().edits(), QStringList(2));
        QCOMPARE(changed.stepFields().at(1)->text(), QString());
    }

    // The plan read again (the goal's card drawn again after another card's choice on it): a
    // plan read back unchanged keeps the wording typed over it; a changed one starts from its
    // own.
    void aChoiceOnTheGoalReadsThePlanAgain_data()
    {
        QTest::addColumn<bool>("planChanged");
        QTest::newRow("the same plan") << false;
        QTest::newRow("another plan") << true;
    }
    void aChoiceOnTheGoalReadsThePlanAgain()
    {
        QFETCH(bool, planChanged);
        GoalWorkPlanCard& c = loaded(planReply("proposed", false, threeSteps));
        QTest::keyClicks(c.stepFields().at(1), QStringLiteral("Run a catalogue of mugs"));
        f->server.script("GET", planPath,
                         {200, planChanged ? planReply("proposed", false, R"({"objective":"Call the stockists"},
            {"objective":"Run a Pinterest catalogue"})")
                                           : planReply("proposed", false, threeSteps)});
        runTask(c.model().load());
        QCOMPARE(c.stepFields().at(1)->text(), planChanged ? QString() : QStringLiteral("Run a catalogue of mugs"));
        QVERIFY(posts().empty());
    }

    // A plan sent back on its way when its card goes ends in the kept model: a card made
    // meanwhile over it gives no second answer, and hears when it has ended; the note it
    // sent is emptied and its form closed, while a note typed on meanwhile stays, in the
    // open form.
    void aSendBackEndsInTheModelAfterTheCardWent_data()
    {
        QTest::addColumn<bool>("typedOn");
        QTest::newRow("the note as sent") << false;
        QTest::newRow("typed on meanwhile") << true;
    }
    void aSendBackEndsInTheModelAfterTheCardWent()
    {
        QFETCH(bool, typedOn);
        GoalWorkPlanModel* kept = newModel(keeper.get());
        const std::string proposed = planReply("proposed", false, threeSteps);
        GoalWorkPlanCard& first = loaded(proposed, kept);
        HeldReply held;
        f->server.handle("POST", planPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"ok":true})", "application/json");
        });
        first.notThisButton()->click();
        QTest::keyClicks(first.feedbackField(), QStringLiteral("Not before the fair"));
        first.sendBackButton()->click();
        QTRY_COMPARE(posts().size(), size_t(1));

        GoalWorkPlanCard& again = make(kept); // the first card goes
        QCOMPARE(again.model().busy(), GoalWorkPlanModel::Action::Dismiss);
        QVERIFY(!again.sendBackButton()->isEnabled());
        runTask(again.model().dismiss()); // as a press that got through would
        if (typedOn)
            again.model().setFeedback(again.model().feedback() + QStringLiteral(", nor in August"));
        bool toldFree = false;
        connect(&again.model(), &GoalWorkPlanModel::changed, this,
                [&] { toldFree = toldFree || !again.model().isBusy(); });
        f->server.script("GET", planPath, {200, proposed});
        held.release();
        QTRY_COMPARE(*decided, 1);
        QTRY_VERIFY(toldFree);
        QCOMPARE(posts().size(), size_t(1));
        QCOMPARE(again.model().showsDismissForm(), typedOn);
        QCOMPARE(again.model().feedback(),
                 typedOn ? QStringLiteral("Not before the fair, nor in August") : QString());
    }

    // A failed load shows nothing and keeps what was there.
    void failedLoadChangesNothing()
    {
        GoalWorkPlanCard& c = loaded(planReply("proposed", false, threeSteps));
        c.model().setEdit(0, QStringLiteral("Kept"));
        f->server.script("GET", planPath, {500, R"({"error":"down"})"});
        runTask(c.model().load());
        QVERIFY(c.panel()->isVisible());
        QCOMPARE(c.model().editAt(0), QStringLiteral("Kept"));
        QVERIFY(!c.errorLabel()->isVisible());
    }
};

QTEST_MAIN(TestGoalWorkPlanCard)
#include "tst_GoalWorkPlanCard.moc"
