// The stand-in's spend and schedule routes, driven through the schedule client as the Calendar
// and Metrics panels drive them: strict about their queries as the service is, nothing without
// a session, and a seeded week that holds what the panels must handle.
#include "Services/Schedule/AgentScheduleService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QSet>
#include <QTest>

namespace {

// Ids of three employees the seed holds. Ada carries the full week and twelve spend rows, Milo the
// row without a model name, and Iris nothing, so she stands for the empty case in both seeded
// tests.
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const QString milo = QStringLiteral("b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84");
const QString iris = QStringLiteral("a7f09c3e-5d2b-4a86-8e14-b6c0d9e2f751");

} // namespace

class TestStandInScheduleRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Built anew on every call over the fixture's client, so it may be used only between init()
    // and cleanup().
    AgentScheduleService service() const { return AgentScheduleService(*f->client); }

    // Sends a target written as path and query through the raw client, past the typed service, so
    // that queries the service would not build can be tried. Any success reads as 200, whatever
    // its exact status was.
    int statusOf(const char* target)
    {
        const auto error = errorOf<APIError>(f->client->getRaw(QString::fromLatin1(target).section(u'?', 0, 0),
                                                               queryOf(QString::fromLatin1(target))));
        if (!error)
            return 200;
        // An expired or absent session has a kind of its own, so it is turned into 401 here
        // without asking status().
        return error->kind() == APIError::Kind::Unauthorized ? 401 : error->status();
    }
    // Splits by hand and decodes nothing, so values reach the client as written. For
    // "a/b?from=10:00Z&agent_id=x" it gives (from, 10:00Z) and (agent_id, x); a target without "?"
    // gives no items.
    static QueryItems queryOf(const QString& target)
    {
        QueryItems items;
        const QString query = target.section(u'?', 1);
        // Without SkipEmptyParts an empty query would split into one empty string and add an item
        // with no name.
        for (const QString& pair : query.split(u'&', Qt::SkipEmptyParts))
            items.append({pair.section(u'=', 0, 0), pair.section(u'=', 1)});
        return items;
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test runs this before every test function and every data row, so neither a session
        // nor a request count carries over.
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
    }
    void cleanup() { f.reset(); }

    void everyRouteNeedsASession()
    {
        QVERIFY(isUnauthorized(failureOf(service().usage(ada, QStringLiteral("30d")))));
        QVERIFY(isUnauthorized(failureOf(service().busy(ada, QDateTime::currentDateTime()))));
        // Date and employee are both given, so the refusal is about the session and not about the
        // query.
        QCOMPARE(statusOf("api/v2/scheduled-tasks?date=2026-01-01&agent_id=x"), 401);
    }

    void malformedQueriesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("usage without a period") << QByteArray("api/v2/user/llm-usage?agent_id=x");
        // A period can be well formed and still be refused: 7d and 30d are taken in seededSpend().
        QTest::newRow("usage over 90 days") << QByteArray("api/v2/user/llm-usage?period=90d&agent_id=x");
        QTest::newRow("usage without an employee") << QByteArray("api/v2/user/llm-usage?period=7d");
        QTest::newRow("tasks without a date") << QByteArray("api/v2/scheduled-tasks?agent_id=x");
        // The shape is right but February 2026 has 28 days, so a check of the pattern alone would
        // let this through.
        QTest::newRow("tasks of no real date") << QByteArray("api/v2/scheduled-tasks?date=2026-02-30&agent_id=x");
        QTest::newRow("tasks of a date written otherwise") << QByteArray("api/v2/scheduled-tasks?date=7.3.2026&agent_id=x");
        QTest::newRow("tasks without an employee") << QByteArray("api/v2/scheduled-tasks?date=2026-01-01");
        QTest::newRow("busy without a window") << QByteArray("api/v2/calendar-busy?agent_id=x");
        // Only "from" lacks the closing Z; "to" is whole, so the missing zone is the one fault.
        QTest::newRow("busy with a local time")
            << QByteArray("api/v2/calendar-busy?agent_id=x&from=2026-01-01T10:00:00&to=2026-01-08T10:00:00Z");
        // Both times are well formed on their own; the fault is that "from" lies seven days after
        // "to".
        QTest::newRow("busy ending before it starts")
            << QByteArray("api/v2/calendar-busy?agent_id=x&from=2026-01-08T10:00:00Z&to=2026-01-01T10:00:00Z");
    }
    void malformedQueriesAreRefused()
    {
        QFETCH(QByteArray, target);
        // Signed out, these would come back as 401 and never show the 400 under test.
        f->signIn();
        QCOMPARE(statusOf(target.constData()), 400);
    }

    // Ada's twelve models, some at one cost; Milo's vendor-only name; Iris without spend.
    void seededSpend()
    {
        f->signIn();
        const LlmUsageResponse month = runTask(service().usage(ada, QStringLiteral("30d")));
        QCOMPARE(month.byModel.size(), 12);
        QSet<double> costs;
        for (const LlmUsageModelRow& row : month.byModel)
            costs.insert(row.estimatedCostUsd);
        // A set keeps equal costs once, so fewer than twelve entries from twelve rows means at
        // least two models share a cost.
        QVERIFY(costs.size() < 12);
        QVERIFY(runTask(service().usage(ada, QStringLiteral("7d"))).byModel.size() == 12);
        bool vendorOnly = false;
        for (const LlmUsageModelRow& row : runTask(service().usage(milo, QStringLiteral("7d"))).byModel)
            vendorOnly |= row.shortName() == LlmUsageModelRow::unknownModel;
        QVERIFY(vendorOnly);
        QVERIFY(runTask(service().usage(iris, QStringLiteral("30d"))).byModel.isEmpty());
    }

    // The week: the daily digest listed on every date comes once, the day with a task without
    // an id is lost whole, and tasks with and without a next run, overdue, cancelled and failing
    // are there; the busy blocks hold one without a title.
    void seededWeek()
    {
        f->signIn();
        const QList<ScheduledTask> tasks = runTask(service().week(ada, QDateTime::currentDateTime(), 7));
        QStringList ids;
        for (const ScheduledTask& task : tasks)
            ids << task.id;
        QCOMPARE(ids.count(QStringLiteral("task-digest")), 1);
        // The id doubles as the failure message, so a failing run names the missing task.
        for (const char* id : {"task-weekly-update", "task-overdue", "task-unplanned", "task-night", "task-failing",
                               "task-goal-review", "task-cancelled", "task-quarterly"})
            QVERIFY2(ids.contains(QString::fromLatin1(id)), id);
        // One request per day of the week. This has to be counted before Iris's week is read
        // below, since that asks the same route again.
        QCOMPARE(f->server.requests("GET", "/api/v2/scheduled-tasks").size(), size_t(7));
        const QList<CalendarBusyBlock> busy = runTask(service().busy(ada, QDateTime::currentDateTime()));
        QCOMPARE(busy.size(), 4);
        QVERIFY(std::any_of(busy.begin(), busy.end(), [](const CalendarBusyBlock& b) { return !b.title; }));
        QVERIFY(runTask(service().week(iris, QDateTime::currentDateTime(), 7)).isEmpty());
    }
};

// Runs on a core application, with an event loop for the client but no display needed.
QTEST_GUILESS_MAIN(TestStandInScheduleRoutes)
#include "tst_StandInScheduleRoutes.moc"
