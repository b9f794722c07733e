// The schedule and spend requests: their queries in order, a week asked day by day (one request
// after another, a failing day skipped, a task listed again kept as first listed), the local
// calendar days across daylight-saving changes, and the busy window of exactly seven times 24
// hours written in UTC.
//
// Runs in Europe/Berlin local time (set before the application starts), so that its weeks
// cross the zone's changes.

#include "Core/Foundation/APIError.h"
#include "IdsOf.h"
#include "Services/Schedule/AgentScheduleService.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace {

QStringList datesAsked(const LocalServer& server)
{
    QStringList dates;
    for (const RecordedRequest& request : server.requests("GET", "/api/v2/scheduled-tasks"))
        dates << QString::fromStdString(request.params.find("date")->second);
    return dates;
}

} // namespace

class TestAgentScheduleService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    AgentScheduleService service() { return AgentScheduleService(*f->client); }

public:
    static void initMain()
    {
        qputenv("TZ", "Europe/Berlin");
    }

private Q_SLOTS:
    // The local zone is Berlin's: summer time two hours ahead of UTC.
    void initTestCase() { QCOMPARE(QDateTime(QDate(2026, 7, 1), QTime(12, 0)).offsetFromUtc(), 7200); }
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    void usageQueryInOrder()
    {
        f->server.script("GET", "/api/v2/user/llm-usage",
                         {200, R"({"period": "30d", "by_model": [{"model": "m", "estimated_cost_usd": 0.5}]})"});
        const LlmUsageResponse usage = runTask(service().usage(QStringLiteral("e/1"), QStringLiteral("30d")));
        QCOMPARE(usage.byModel.size(), 1);
        const auto sent = f->server.requests("GET", "/api/v2/user/llm-usage");
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(QString::fromStdString(sent.front().rawQuery()), QStringLiteral("period=30d&agent_id=e%2F1"));
    }

    // The usage request passes every failure on: the service's 401, an unreadable reply.
    void usageFailuresReachTheCaller()
    {
        f->server.script("GET", "/api/v2/user/llm-usage", {401, R"({"error": "Unauthorized"})"});
        QVERIFY(isUnauthorized(failureOf(service().usage(QStringLiteral("e"), QStringLiteral("7d")))));
        f->server.script("GET", "/api/v2/user/llm-usage", {200, "[1, 2]"});
        const auto unreadable = errorOf<APIError>(service().usage(QStringLiteral("e"), QStringLiteral("7d")));
        QVERIFY(unreadable);
        QCOMPARE(unreadable->kind(), APIError::Kind::Decoding);
    }

    // Seven days, one request at a time: a day that fails (a 500, a task without an id, a
    // 401) adds nothing and the next is asked; a task listed again keeps its first listing.
    void aWeekDayByDay()
    {
        const QDateTime from(QDate(2026, 5, 4), QTime(10, 0));
        const QStringList keys = AgentScheduleService::dayKeys(from, 7);
        QCOMPARE(keys.first(), QStringLiteral("2026-05-04"));
        const std::map<std::string, std::pair<int, std::string>> replies{
            {"2026-05-04", {200, R"({"date": "2026-05-04", "tasks": [{"id": "a", "task_text": "first"}, {"id": "b"},
                                                                      {"id": "a", "task_text": "again"}]})"}},
            {"2026-05-05", {200, R"({"tasks": [{"id": "a", "task_text": "a later day"}, {"id": "c"}]})"}},
            {"2026-05-06", {500, R"({"error": "down"})"}},
            {"2026-05-07", {200, R"({"tasks": [{"id": "lost"}, {"task_text": "no id"}]})"}},
            {"2026-05-08", {200, R"({"tasks": [{"id": "d"}]})"}},
            {"2026-05-09", {401, R"({"error": "Unauthorized"})"}},
            {"2026-05-10", {200, R"({"tasks": [{"id": "e"}, {"id": "d"}]})"}},
        };
        auto inFlight = std::make_shared<std::atomic<int>>(0);
        auto most = std::make_shared<std::atomic<int>>(0);
        f->server.handle("GET", "/api/v2/scheduled-tasks",
                         [replies, inFlight, most](const httplib::Request& req, httplib::Response& res) {
                             const int now = ++*inFlight;
                             *most = std::max(most->load(), now);
                             std::this_thread::sleep_for(std::chrono::milliseconds(20));
                             const auto reply = replies.find(req.get_param_value("date"));
                             res.status = reply->second.first;
                             res.set_content(reply->second.second, "application/json");
                             --*inFlight;
                         });
        const QList<ScheduledTask> tasks = runTask(service().week(QStringLiteral("e 1"), from, 7));
        QCOMPARE(idsOf(tasks), (QStringList{"a", "b", "c", "d", "e"}));
        QCOMPARE(tasks[0].taskText, std::optional<QString>(QStringLiteral("first")));
        QCOMPARE(datesAsked(f->server), keys);
        QCOMPARE(most->load(), 1);
        const auto sent = f->server.requests("GET", "/api/v2/scheduled-tasks");
        QCOMPARE(QString::fromStdString(sent.front().rawQuery()), QStringLiteral("date=2026-05-04&agent_id=e%201"));
    }

    void noDaysNoRequest_data()
    {
        QTest::addColumn<int>("days");
        QTest::newRow("none") << 0;
        QTest::newRow("fewer than none") << -3;
    }
    void noDaysNoRequest()
    {
        QFETCH(int, days);
        QVERIFY(runTask(service().week(QStringLiteral("e"), QDateTime::currentDateTime(), days)).isEmpty());
        QVERIFY(f->server.requests().empty());
    }

    // Whole calendar days in local time: a 23-hour or a 25-hour day is one day, not a step of
    // 86400 seconds that skips or repeats a date.
    void sevenLocalDatesAcrossAChangeOfClock_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("spring: 29 March has 23 hours")
            << QDateTime(QDate(2026, 3, 28), QTime(23, 30))
            << QStringList{"2026-03-28", "2026-03-29", "2026-03-30", "2026-03-31", "2026-04-01", "2026-04-02", "2026-04-03"};
        QTest::newRow("autumn: 25 October has 25 hours")
            << QDateTime(QDate(2026, 10, 24), QTime(0, 30))
            << QStringList{"2026-10-24", "2026-10-25", "2026-10-26", "2026-10-27", "2026-10-28", "2026-10-29", "2026-10-30"};
    }
    void sevenLocalDatesAcrossAChangeOfClock()
    {
        QFETCH(QDateTime, from);
        QFETCH(QStringList, dates);
        QCOMPARE(AgentScheduleService::dayKeys(from, 7, QTimeZone(QByteArray("Europe/Berlin"))), dates);
        f->server.script("GET", "/api/v2/scheduled-tasks", {200, R"({"tasks": []})"});
        runTask(service().week(QStringLiteral("e"), from, 7));
        QCOMPARE(datesAsked(f->server), dates);
        // Seen from UTC the same instant may lie on another day; the local one counts.
        QCOMPARE(AgentScheduleService::dayKeys(from.toUTC(), 1), dates.mid(0, 1));
    }

    // The busy window: from now to exactly 604800 seconds later, both in UTC without a fraction.
    void busyWindow()
    {
        f->server.script("GET", "/api/v2/calendar-busy",
                         {200, R"({"blocks": [{"id": "b2", "title": "Call"}, {"id": "b1"}]})"});
        const QDateTime from(QDate(2026, 3, 27), QTime(21, 15, 42, 789));
        const QList<CalendarBusyBlock> blocks = runTask(service().busy(QStringLiteral("e"), from));
        QCOMPARE(blocks.size(), 2);
        QCOMPARE(blocks[0].id, QStringLiteral("b2"));
        const auto sent = f->server.requests("GET", "/api/v2/calendar-busy");
        QCOMPARE(sent.size(), size_t(1));
        // 21:15 in Berlin is 20:15 UTC; 604800 seconds on is 20:15 UTC again, though the clocks
        // in Berlin moved on meanwhile.
        QCOMPARE(QString::fromStdString(sent.front().rawQuery()),
                 QStringLiteral("agent_id=e&from=2026-03-27T20%3A15%3A42Z&to=2026-04-03T20%3A15%3A42Z"));
        QCOMPARE(AgentScheduleService::busyWindowSeconds, 604800);
    }

    // A day or a busy reply with more than the screen takes is cut to its first entries.
    void longRepliesAreCut()
    {
        QJsonArray tasks, blocks;
        for (int i = 0; i < 501; ++i) {
            tasks.append(QJsonObject{{"id", QStringLiteral("t%1").arg(i)}});
            blocks.append(QJsonObject{{"id", QStringLiteral("b%1").arg(i)}});
        }
        f->server.script("GET", "/api/v2/scheduled-tasks",
                         {200, QJsonDocument(QJsonObject{{"tasks", tasks}}).toJson(QJsonDocument::Compact).toStdString()});
        f->server.script("GET", "/api/v2/calendar-busy",
                         {200, QJsonDocument(QJsonObject{{"blocks", blocks}}).toJson(QJsonDocument::Compact).toStdString()});
        const QList<ScheduledTask> week = runTask(service().week(QStringLiteral("e"), QDateTime::currentDateTime(), 1));
        QCOMPARE(week.size(), AgentScheduleService::maxTasksPerDay);
        QCOMPARE(week.last().id, QStringLiteral("t499"));
        const QList<CalendarBusyBlock> busy = runTask(service().busy(QStringLiteral("e"), QDateTime::currentDateTime()));
        QCOMPARE(busy.size(), AgentScheduleService::maxBusyBlocks);
    }

    // A busy reply that does not read fails the call, and so does a refusal.
    void busyFailuresReachTheCaller()
    {
        f->server.script("GET", "/api/v2/calendar-busy", {200, R"({"blocks": [{"id": 4}]})"});
        QVERIFY(failureOf(service().busy(QStringLiteral("e"), QDateTime::currentDateTime())));
        f->server.script("GET", "/api/v2/calendar-busy", {401, R"({"error": "Unauthorized"})"});
        QVERIFY(isUnauthorized(failureOf(service().busy(QStringLiteral("e"), QDateTime::currentDateTime()))));
    }
};

QTEST_GUILESS_MAIN(TestAgentScheduleService)
#include "tst_AgentScheduleService.moc"
