/*
 * Drives the card's section through its header and Retry button over a loopback server and checks
 * what it draws from each reply. A click on a closed header starts a GET unless the model is
 * already loaded, so every reply has to be scripted before the click. The checks then spin the
 * event loop until rows or a state text appear. The request count shows whether the card asked the
 * service or drew from what it kept. The fixture has to outlive the card, because the model's
 * service is built over the fixture's client.
 */
#include "HeldReply.h"
#include "TestSupport.h"
#include "ViewModels/Goals/GoalRunsModel.h"
#include "Views/Goals/GoalRunsCard.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QTest>

#include <atomic>

namespace {

const std::string runsPath = "/api/v2/projects/shop/goal-runs";

// The three cycles differ on purpose: sequence is a number, then a string, then absent, which show
// as Cycle 3, Cycle 2 and Cycle 0. The g2 entry must not add a fourth row to g1's card.
const std::string threeCycles = R"({"runs":{"g1":[
    {"id":"r3","sequence":3,"status":"failed","trigger":"schedule","error_code":"publish_permission_denied",
     "action_count":3,"verified_action_count":1,"cost_usd":0.42},
    {"id":"r2","sequence":"2","status":"succeeded","action_summary":"Rewrote four product pages.",
     "action_count":5,"verified_action_count":5,"cost_usd":0},
    {"id":"r1","status":"running","trigger":"","cost_usd":0.0001}],
  "g2":[{"id":"x"}]}})";

// Searches by object name at any depth and takes hidden labels too, so an empty list proves the
// row holds no such label, not just that it is out of sight.
QStringList texts(const QWidget* row, const char* name)
{
    QStringList found;
    for (const ThemedLabel* label : row->findChildren<ThemedLabel*>(QLatin1String(name)))
        found.append(label->text());
    return found;
}

} // namespace

// The "What happened" section: it loads on its first opening only, shows each cycle's
// lines, and tells a failed or unreadable load apart from a goal without cycles.
class TestGoalRunsCard : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<GoalRunsCard> card;

    GoalRunsCard& make()
    {
        card = std::make_unique<GoalRunsCard>(new GoalRunsModel(QStringLiteral("shop"), QStringLiteral("g1"), GoalRunsService(*f->client)));
        card->resize(360, 400);
        card->show();
        return *card;
    }
    // Counts what reached the server since init, as each test gets a fresh fixture.
    size_t requests() const { return f->server.requests("GET", runsPath).size(); }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup()
    {
        // The card and its pending work end first, while the client they use still exists.
        endAndDrain(card);
        f.reset();
    }

    void rowsInServiceOrder()
    {
        f->server.script("GET", runsPath, {200, threeCycles});
        GoalRunsCard& c = make();
        QCOMPARE(requests(), size_t(0)); // a closed section asks nothing
        c.header()->click();
        // A plain compare works here: the click starts the load directly, and the reply can't be
        // handled until the next line runs the event loop.
        QCOMPARE(c.stateLabel()->text(), QStringLiteral("Loading…"));
        QTRY_COMPARE(c.rows().size(), 3);
        QVERIFY(!c.stateLabel()->isVisible());
        QCOMPARE(f->server.requests().front().rawQuery(), std::string("ids=g1&limit=6"));

        const QList<QWidget*> rows = c.rows();
        QCOMPARE(texts(rows.at(0), "runNumber"), QStringList{QStringLiteral("Cycle 3")});
        QCOMPARE(texts(rows.at(0), "runTrigger"), QStringList{QStringLiteral("schedule")});
        // 840 for 0.42 is 2000 to one; at that rate 0.0001 gives 0.2, which shows as 0 in the last
        // row. A cost of exactly 0 gets no label at all.
        QCOMPARE(texts(rows.at(0), "runCost"), QStringList{QStringLiteral("◆ 840")});
        QCOMPARE(texts(rows.at(0), "runActions"), QStringList{QStringLiteral("3 actions · 1 confirmed")});
        QCOMPARE(texts(rows.at(0), "runFailure"), QStringList{QStringLiteral("publish permission denied")});
        QCOMPARE(texts(rows.at(1), "runNumber"), QStringList{QStringLiteral("Cycle 2")});
        QCOMPARE(texts(rows.at(1), "runCost"), QStringList()); // no cost at 0
        QCOMPARE(texts(rows.at(1), "runSummary"), QStringList{QStringLiteral("Rewrote four product pages.")});
        QCOMPARE(texts(rows.at(1), "runFailure"), QStringList());
        QCOMPARE(texts(rows.at(2), "runNumber"), QStringList{QStringLiteral("Cycle 0")});
        QCOMPARE(texts(rows.at(2), "runTrigger"), QStringList()); // an empty trigger is not shown
        QCOMPARE(texts(rows.at(2), "runCost"), QStringList{QStringLiteral("◆ 0")});
        QCOMPARE(texts(rows.at(2), "runActions"), QStringList());

        // Closing and opening again shows the kept list at once, without asking again.
        c.header()->click();
        QVERIFY(c.rows().isEmpty());
        c.header()->click();
        // No waiting here: the rows must be back within the click itself, which only the kept list
        // can do.
        QCOMPARE(c.rows().size(), 3);
        QCOMPARE(requests(), size_t(1));
    }

    void emptyStates_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("shown");
        // True stands for a load that failed, so the same column also gives the expected isLoaded,
        // inverted.
        QTest::addColumn<bool>("retry");
        QTest::newRow("no cycles") << 200 << R"({"runs":{}})" << GoalRunsModel::emptyText << false;
        QTest::newRow("another goal's cycles only") << 200 << R"({"runs":{"g2":[{"id":"a"}]}})" << GoalRunsModel::emptyText
                                                   << false;
        QTest::newRow("no runs key") << 200 << R"({})" << GoalRunsModel::emptyText << false;
        // One entry without an id makes the whole reply unreadable; the valid cycle "a" beside it
        // is not shown either.
        QTest::newRow("one cycle without id") << 200 << R"({"runs":{"g1":[{"id":"a"},{"sequence":2}]}})"
                                              << GoalRunsModel::unreadableText << true;
        QTest::newRow("service error") << 500 << R"({"error":"boom"})" << GoalRunsModel::loadFailedText << true;
        QTest::newRow("not an object") << 200 << R"([1])" << GoalRunsModel::loadFailedText << true;
    }
    void emptyStates()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, shown);
        QFETCH(bool, retry);
        f->server.script("GET", runsPath, {status, reply.toStdString()});
        GoalRunsCard& c = make();
        c.header()->click();
        // Has to wait, since the label reads "Loading…" first.
        QTRY_COMPARE(c.stateLabel()->text(), shown);
        QCOMPARE(c.retryButton()->isVisible(), retry);
        QCOMPARE(c.model().isLoaded(), !retry);
        QVERIFY(c.rows().isEmpty());
    }

    // A failed load asks again on Retry and on the next opening; the answer then shows.
    void failureRetries()
    {
        f->server.script("GET", runsPath, {503, R"({"error":"busy"})"});
        GoalRunsCard& c = make();
        c.header()->click();
        QTRY_VERIFY(c.retryButton()->isVisible());
        // This click closes the section and the next one opens it; as nothing was loaded, that
        // opening sends the second request, answered by the same 503.
        c.header()->click();
        c.header()->click();
        QTRY_COMPARE(requests(), size_t(2));
        QTRY_VERIFY(c.retryButton()->isVisible());
        f->server.script("GET", runsPath, {200, threeCycles});
        c.retryButton()->click();
        QTRY_COMPARE(c.rows().size(), 3);
        QCOMPARE(requests(), size_t(3));
    }

    // Two loads overlap (the section reopened before the first answer): the first fails
    // after the second brought the list, and the list stays.
    void lateFailureKeepsList()
    {
        HeldReply firstHeld;
        // Shared and atomic because the handler runs on the server's side while the test reads the
        // count. fetch_add returns the old value, so only the first request sees 0 and is held.
        auto calls = std::make_shared<std::atomic<int>>(0);
        f->server.handle("GET", runsPath, [firstHeld, calls](const httplib::Request&, httplib::Response& res) {
            if (calls->fetch_add(1) == 0) {
                firstHeld.wait();
                res.status = 500;
                res.set_content(R"({"error":"late"})", "application/json");
                return;
            }
            res.set_content(threeCycles, "application/json");
        });
        GoalRunsCard& c = make();
        QCoro::Task<void> first = c.model().load();
        // The first request must be in the handler before the click, or the two could swap places
        // and the wrong one would be held.
        QTRY_COMPARE(calls->load(), 1);
        c.header()->click(); // opening an unloaded section asks again
        QTRY_COMPARE(c.rows().size(), 3);
        firstHeld.release();
        // Waits until the failed load has ended, so the checks below can't pass merely because the
        // failure hasn't arrived yet.
        runTask(std::move(first));
        QCOMPARE(c.rows().size(), 3);
        QVERIFY(c.model().isLoaded());
        QVERIFY(!c.retryButton()->isVisible());
    }
};

QTEST_MAIN(TestGoalRunsCard)
#include "tst_GoalRunsCard.moc"
