#include "Core/Foundation/Outcome.h"
#include "Services/Projects/FleetActivityService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QTest>

// The account's snapshot of who is busy as the stand-in answers it.
class TestFleetActivityService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theAccountsSnapshot()
    {
        auto standIn = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        const FleetActivityService service(*standIn->client);
        // Runs before signIn() on purpose: without a session the read must fail, and attempt()
        // makes that failure a value to test.
        QVERIFY(!runTask(attempt(service.fleet())));
        standIn->signIn();
        const FleetActivityState state = runTask(service.fleet());
        QVERIFY(state.rows.size() >= 3);
        QStringList keys;
        for (const FleetActivityState::Row& row : state.rows)
            keys.append(row.key);
        for (const char* key : {"working", "waiting", "scheduled", "paused", "queued", "idle"})
            QVERIFY2(keys.contains(QLatin1String(key)), key);
        // An idle row that needs the owner is not busy; a row without an employee still reads.
        bool idleNeedingYou = false;
        bool withoutEmployee = false;
        bool nextRun = false;
        // The flags collect over all rows, so three different rows may satisfy them.
        for (const FleetActivityState::Row& row : state.rows) {
            idleNeedingYou |= row.key == QLatin1String("idle") && row.needsYou;
            withoutEmployee |= !row.agentID;
            nextRun |= row.nextRunAt.has_value();
        }
        QVERIFY(idleNeedingYou && withoutEmployee && nextRun);
        QVERIFY(state.busy().size() < state.rows.size());
        QVERIFY(state.summary);
        QCOMPARE(state.summary->working, 2);
        QCOMPARE(state.summary->scheduled, 1);
        QCOMPARE(state.summary->paused, 1);
        standIn->service.shutdown();
    }

    // A project's snapshot names every key of a row; a subject or a team a row lacks comes as
    // null and reads as absent.
    void aProjectsSnapshot()
    {
        auto standIn = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        standIn->signIn();
        // The temporary service lives until the full expression ends, by which time runTask() has
        // finished.
        const FleetActivityState state = runTask(FleetActivityService(*standIn->client).project(QStringLiteral("ceramics-webshop")));
        QVERIFY(!state.rows.isEmpty());
        bool busySince = false;
        for (const FleetActivityState::Row& row : state.rows) {
            QCOMPARE(row.scope, std::optional<QString>(QStringLiteral("project")));
            QVERIFY(row.lastActiveAt && row.nextRunAt && row.memberID && row.memberKind && row.agentID);
            // Checks both directions: an idle row must have no start time, and any other row must
            // have one.
            QCOMPARE(row.since.has_value(), row.key != QLatin1String("idle"));
            busySince |= row.since.has_value();
            if (row.key == QLatin1String("idle"))
                QVERIFY(!row.subjectID);
            QCOMPARE(row.teamSlug.has_value(), row.memberKind == QLatin1String("team"));
        }
        // Without this, a snapshot of nothing but idle rows would pass the loop.
        QVERIFY(busySince);
        standIn->service.shutdown();
    }
};

QTEST_GUILESS_MAIN(TestFleetActivityService)
#include "tst_FleetActivityService.moc"
