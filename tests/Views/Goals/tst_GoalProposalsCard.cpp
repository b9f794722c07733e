// The proposals card at the top of a project's goals tab, driven through its controls:
// when it draws nothing, its header, the rows, and one decision at a time.

#include "CardHost.h"
#include "HeldReply.h"
#include "TestSupport.h"
#include "Views/Goals/GoalProposalsCard.h"

#include <QAbstractButton>
#include <QByteArrayList>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <atomic>

namespace {

// The list is read with GET and decisions are sent with POST on this same path, so the tests
// script and count the two by method.
const std::string path = "/api/v2/projects/shop/goals/proposals";

// p1 and p2 carry no status and still get rows, while the accepted p3 gets none, so two rows are
// expected. p1 has a rationale and no metric, p2 a metric and no rationale, which lets one reply
// cover both optional labels present and absent.
const char* twoPending = R"({"proposals":[
    {"id":"p1","objective":"Open a wholesale line","rationale":"Three shops asked.","kind":"recurring"},
    {"id":"p2","objective":"Reach 40 orders","kind":"until_target","metric_hint":{"metric_key":"orders","target":40}},
    {"id":"p3","objective":"Old","status":"accepted"}]})";

// Proposals for a list read again.
const char* p1 = R"({"id":"p1","objective":"Open a wholesale line","kind":"recurring"})";
const char* p2 = R"({"id":"p2","objective":"Reach 40 orders","kind":"until_target"})";
// Keeps the id of p2 and changes only the objective, so a row matched by id alone would be kept
// wrongly.
const char* p2Changed = R"({"id":"p2","objective":"Reach 50 orders","kind":"until_target"})";
const char* p3 = R"({"id":"p3","objective":"Write the spring letter","kind":"once"})";
const char* p9 = R"({"id":"p9","objective":"Sell gift cards","kind":"once"})";

// Wraps the given objects as a list reply: reloaded({p1, p3}) gives {"proposals":[p1,p3]} with
// each constant's JSON in place. The order of the arguments is the order of the rows.
QByteArray reloaded(std::initializer_list<const char*> proposals)
{
    QByteArrayList rows;
    for (const char* proposal : proposals)
        rows.append(proposal);
    return "{\"proposals\":[" + rows.join(',') + "]}";
}

} // namespace

// Qt Test runs init and cleanup around each test, and around each row of a _data table, so replies
// and counts do not carry over. A test scripts the list before makeCard, because the card reads it
// without being told to.
class TestGoalProposalsCard : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Declared after the fixture, so that it is also destroyed before it.
    std::unique_ptr<CardHost> host;
    // How often the model ran its callback after a decision.
    int decided = 0;

    // The card where it lives: above the goals of the tab, shown.
    GoalProposalsCard* makeCard()
    {
        host = std::make_unique<CardHost>(QSize(520, 600));
        // The test keeps no pointer to the model and reaches it later through card->model().
        auto* model = new GoalProposalsModel(
            QStringLiteral("shop"),
            [this]() -> QCoro::Task<void> {
                // Nothing here suspends, so the count has already risen when the call returns.
                ++decided;
                co_return;
            },
            GoalProposalService(*f->client));
        auto* card = host->place(new GoalProposalsCard(model, true, host.get()));
        host->show();
        return card;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        decided = 0;
    }
    void cleanup()
    {
        // The card goes first: its service was built from the fixture's client, and a read may
        // still be under way.
        host.reset();
        f.reset();
    }

    void nothingToDecideDrawsNothing_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("empty") << QByteArray(R"({"proposals":[]})");
        QTest::newRow("none pending") << QByteArray(R"({"proposals":[{"id":"p1","status":"accepted"}]})");
        // The first entry lacks an objective and the second an id. Neither has a status, so it is
        // not the status that keeps them from being drawn.
        QTest::newRow("unreadable list") << QByteArray(R"({"proposals":[{"id":"p1"},{"objective":"no id"}]})");
    }
    void nothingToDecideDrawsNothing()
    {
        QFETCH(QByteArray, reply);
        f->server.script("GET", path, {200, reply.toStdString()});
        GoalProposalsCard* card = makeCard();
        // Without waiting for the request and draining events, the check below could pass before
        // the card had read anything.
        QTRY_VERIFY(!f->server.requests("GET", path).empty());
        drainEvents();
        QVERIFY(!card->isVisible());
    }

    void rowsAndHeader()
    {
        f->server.script("GET", path, {200, twoPending});
        GoalProposalsCard* card = makeCard();
        QTRY_COMPARE(card->rows().size(), 2);
        QVERIFY(card->isVisible());
        QCOMPARE(card->headerLabel()->text(), QStringLiteral("THE PROJECT SUGGESTS 2 GOALS"));
        const GoalProposalsCard::Row& first = card->rows()[0];
        // The suggestion is only the placeholder; the text stays empty until the owner types, so
        // the two can be told apart.
        QCOMPARE(first.objective->placeholderText(), QStringLiteral("Open a wholesale line"));
        QCOMPARE(first.objective->text(), QString());
        QVERIFY(first.rationale);
        QCOMPARE(first.kind->text(), QStringLiteral("repeats"));
        QVERIFY(!first.metric);
        const GoalProposalsCard::Row& second = card->rows()[1];
        QVERIFY(!second.rationale);
        QCOMPARE(second.metric->text(), QStringLiteral("\u00b7 measured by orders"));
        QVERIFY(!card->spinner()->isVisible());
    }

    // A reload keeps the rows of the proposals it lists as before, with the field being typed
    // in, its caret and the owner's words; only a proposal that changed, came or went changes
    // its row.
    void aReloadRemakesOnlyTheRowsThatChanged_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QList<int>>("kept"); // the earlier rows kept, by place in the new list
        QTest::newRow("unchanged") << reloaded({p1, p2, p3}) << QList<int>{0, 1, 2};
        QTest::newRow("one changed") << reloaded({p1, p2Changed, p3}) << QList<int>{0, -1, 2};
        QTest::newRow("one removed") << reloaded({p1, p3}) << QList<int>{0, 2};
        // Each value is a place in the old list, or -1 for a row that must be new. Here p9 takes
        // place 1, and the old row of p2, once at place 1, must turn up at place 2.
        QTest::newRow("one added") << reloaded({p1, p9, p2, p3}) << QList<int>{0, -1, 1, 2};
    }
    void aReloadRemakesOnlyTheRowsThatChanged()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QList<int>, kept);
        f->server.script("GET", path, {200, reloaded({p1, p2, p3}).toStdString()});
        GoalProposalsCard* card = makeCard();
        QTRY_COMPARE(card->rows().size(), 3);
        // The window has to be on screen before the field can be expected to take the focus.
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        // The objective field stands for its row. These pointers are only compared, not followed,
        // since a remade row may no longer have its old field.
        QList<QWidget*> before;
        for (const GoalProposalsCard::Row& row : card->rows())
            before.append(row.objective);
        // p3 is in every reply of the table, so its field must survive each reload and can still
        // be read afterwards.
        QLineEdit* typing = card->rows()[2].objective;
        typing->setFocus();
        QTest::keyClicks(typing, QStringLiteral("Spring"));
        // A caret inside the word shows whether the text was set again: setText would move it to
        // the end, from 3 to 6.
        typing->setCursorPosition(3);
        QVERIFY(typing->hasFocus());

        f->server.script("GET", path, {200, reply.toStdString()});
        QCoro::waitFor(card->model().load());
        drainEvents();

        QCOMPARE(card->rows().size(), kept.size());
        for (qsizetype i = 0; i < kept.size(); ++i) {
            if (kept[i] >= 0)
                QCOMPARE(static_cast<QWidget*>(card->rows()[i].objective), before[kept[i]]);
            else
                QVERIFY(!before.contains(card->rows()[i].objective));
        }
        QVERIFY(typing->hasFocus());
        QCOMPARE(typing->text(), QStringLiteral("Spring"));
        QCOMPARE(typing->cursorPosition(), 3);
    }

    // While one proposal is being started every row's buttons are disabled, the spinner
    // shows and that row reads "Starting…"; Return in a field starts nothing.
    void oneDecisionAtATime()
    {
        f->server.script("GET", path, {200, twoPending});
        GoalProposalsCard* card = makeCard();
        QTRY_COMPARE(card->rows().size(), 2);
        HeldReply held;
        // Atomic because the handler counts on a server thread while the test reads on its own.
        // The handler has to be off the test's thread, or its wait would block the release.
        std::atomic<int> posts = 0;
        f->server.handle("POST", path, [held, &posts](const httplib::Request&, httplib::Response& res) {
            ++posts;
            held.wait();
            res.set_content("{}", "application/json");
        });
        QTest::keyClicks(card->rows()[1].objective, QStringLiteral(" Reach 60 orders "));
        QTest::keyClick(card->rows()[1].objective, Qt::Key_Return);
        // Gives a request wrongly caused by Return the time to arrive before the count is read.
        drainEvents();
        QCOMPARE(posts.load(), 0);
        // The draft keeps the spaces as typed.
        QCOMPARE(card->model().draft(QStringLiteral("p2")), QStringLiteral(" Reach 60 orders "));

        QTest::mouseClick(card->rows()[1].start, Qt::LeftButton);
        // Read straight after the click with no wait, so the card must change its text and buttons
        // before the server answers.
        QCOMPARE(card->rows()[1].start->text(), QStringLiteral("Starting\u2026"));
        QCOMPARE(card->rows()[0].start->text(), QStringLiteral("Start it"));
        for (const GoalProposalsCard::Row& row : card->rows()) {
            QVERIFY(!row.start->isEnabled());
            QVERIFY(!row.dismiss->isEnabled());
        }
        QVERIFY(card->spinner()->isVisible());
        // Scripted before the release, because the list is read again once the decision is
        // answered; later, that read could still get both proposals.
        f->server.script("GET", path, {200, R"({"proposals":[{"id":"p1","objective":"Open a wholesale line"}]})"});
        held.release();
        QTRY_COMPARE(card->rows().size(), 1);
        // The new row may appear before the model stops being busy, so the button gets a wait of
        // its own.
        QTRY_VERIFY(card->rows()[0].start->isEnabled());
        QCOMPARE(card->headerLabel()->text(), QStringLiteral("THE PROJECT SUGGESTS A GOAL"));
        QCOMPARE(posts.load(), 1);
        QCOMPARE(decided, 1);
    }

    // A proposal being dismissed does not read "Starting…".
    void dismissingIsNotStarting()
    {
        f->server.script("GET", path, {200, twoPending});
        GoalProposalsCard* card = makeCard();
        QTRY_COMPARE(card->rows().size(), 2);
        HeldReply held;
        f->server.handle("POST", path, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content("{}", "application/json");
        });
        QTest::mouseClick(card->rows()[0].dismiss, Qt::LeftButton);
        QVERIFY(card->model().isBusy());
        // Being busy disables the button, but its text depends on which decision is running.
        QCOMPARE(card->rows()[0].start->text(), QStringLiteral("Start it"));
        QVERIFY(!card->rows()[0].start->isEnabled());
        // The handler must be let go before cleanup takes the server down.
        held.release();
        QTRY_VERIFY(!card->model().isBusy());
    }
};

QTEST_MAIN(TestGoalProposalsCard)
#include "tst_GoalProposalsCard.moc"
