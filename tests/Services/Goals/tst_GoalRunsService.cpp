#include "Services/Goals/GoalRunsService.h"
#include "TestSupport.h"

#include <QTest>

// The cycles request: nothing without goals, and "ids" then "limit" on the query.
class TestGoalRunsService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noGoalsNoRequest()
    {
        LoopbackFixture f;
        const GoalRunsResponse reply = runTask(GoalRunsService(*f.client).runs(QStringLiteral("shop"), {}, 6));
        QVERIFY(reply.runs.isEmpty());
        QVERIFY(reply.readable);
        QVERIFY(f.server.requests().empty());
    }

    void query()
    {
        LoopbackFixture f;
        f.server.script("GET", "/api/v2/projects/a/b/goal-runs",
                        {200, R"({"runs":{"g2":[{"id":"r9","sequence":"4"},{"id":"r8"}]}})"});
        const GoalRunsResponse reply = runTask(GoalRunsService(*f.client).runs(
            QStringLiteral("a/b"), {QStringLiteral("g3"), QStringLiteral("g1"), QStringLiteral("g2")}, 6));
        QCOMPARE(f.server.requests().size(), size_t(1));
        const RecordedRequest sent = f.server.requests().front();
        QCOMPARE(sent.method, std::string("GET"));
        QCOMPARE(sent.target.substr(0, sent.target.find('?')), std::string("/api/v2/projects/a%2Fb/goal-runs"));
        // "ids" first, the goals in the given order joined by commas, then "limit".
        const std::string query = sent.rawQuery();
        QCOMPARE(query.find("ids="), size_t(0));
        QVERIFY(query.find("&limit=6") != std::string::npos && query.find("&limit=6") + 8 == query.size());
        QCOMPARE(sent.params.size(), size_t(2));
        QCOMPARE(sent.params.find("ids")->second, std::string("g3,g1,g2"));
        QCOMPARE(reply.runs.value(QStringLiteral("g2")).size(), 2);
        QCOMPARE(reply.runs.value(QStringLiteral("g2")).first().sequence, 4);
    }

    // A reply with goals that were not asked for, or more cycles than the limit, is cut to
    // what was asked for: the first cycles of each goal asked for, in the service's order.
    void replyCutToWhatWasAsked()
    {
        LoopbackFixture f;
        f.server.script("GET", "/api/v2/projects/shop/goal-runs",
                        {200, R"({"runs":{"g1":[{"id":"a"},{"id":"b"},{"id":"c"}],"g9":[{"id":"x"}],"g2":[{"id":"d"}]}})"});
        const GoalRunsResponse reply = runTask(GoalRunsService(*f.client).runs(
            QStringLiteral("shop"), {QStringLiteral("g1"), QStringLiteral("g2")}, 2));
        QCOMPARE(reply.runs.keys(), (QStringList{"g1", "g2"}));
        QStringList ids;
        for (const GoalRun& run : reply.runs.value(QStringLiteral("g1")))
            ids << run.id;
        QCOMPARE(ids, (QStringList{"a", "b"}));
        QCOMPARE(reply.runs.value(QStringLiteral("g2")).size(), 1);
    }
};

QTEST_MAIN(TestGoalRunsService)
#include "tst_GoalRunsService.moc"
