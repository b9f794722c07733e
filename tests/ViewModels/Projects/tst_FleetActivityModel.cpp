/*
 * Drives FleetActivityModel with loader lambdas in place of a service: appear() starts a read,
 * loading() falls when it ends, and state() holds the last good snapshot. The tests cover the slug
 * handed to the loader, how a failed read differs from a refused one, and the lookup of names.
 * oneWorking() supplies the snapshots and rows.
 */
#include "Core/Foundation/APIError.h"
#include "TestSupport.h"
#include "ViewModels/Projects/FleetActivityModel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

FleetActivityState oneWorking(const QString& agentID)
{
    FleetActivityState state;
    FleetActivityState::Row row;
    row.key = QStringLiteral("working");
    // With an empty id the row's agentID keeps its default, which gives names() a row without an
    // employee.
    if (!agentID.isEmpty())
        row.agentID = agentID;
    state.rows.append(row);
    return state;
}

} // namespace

class TestFleetActivityModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The account's panel reads with an empty slug and says so when nobody is busy.
    void wholeAccount()
    {
        QStringList asked;
        FleetActivityModel model(QString(), {}, [&](QString slug, CancellationToken) -> QCoro::Task<FleetActivityState> {
            // Tells a null slug from an empty one: an empty, non-null slug would be recorded as ""
            // and fail the comparison below.
            asked.append(slug.isNull() ? QStringLiteral("<none>") : slug);
            co_return FleetActivityState();
        });
        QCOMPARE(model.idleNotice(), FleetActivityModel::fleetIdleText);
        model.appear();
        QTRY_VERIFY(!model.loading());
        QCOMPARE(asked, QStringList{QStringLiteral("<none>")});
        QVERIFY(model.state() && model.state()->busy().isEmpty());
        // This model never appears, so its empty loader is not called.
        FleetActivityModel project(QStringLiteral("webshop"), {}, {});
        QCOMPARE(project.idleNotice(), FleetActivityModel::idleText);
    }

    // A refusal asks to sign in; any other failure keeps the snapshot shown.
    void failures()
    {
        // Counts the reads: the first returns a snapshot, the second fails with 503, the third is
        // refused.
        int call = 0;
        FleetActivityModel model(QString(), {}, [&](QString, CancellationToken) -> QCoro::Task<FleetActivityState> {
            ++call;
            if (call == 2)
                throw APIError::server(503, QStringLiteral("Resting."));
            if (call == 3)
                throw APIError::unauthorized();
            co_return oneWorking(QStringLiteral("a1"));
        });
        model.appear();
        QTRY_VERIFY(!model.loading());
        QCOMPARE(model.state()->rows.size(), 1);
        model.appear();
        QTRY_VERIFY(!model.loading());
        QVERIFY(!model.needsLogin());
        // The second read returned no rows, so this one row is still the first read's.
        QCOMPARE(model.state()->rows.size(), 1);
        model.appear();
        QTRY_VERIFY(model.needsLogin());
    }

    // Names come from the map; an employee the map lacks, or a row without one, is nameless.
    void names()
    {
        FleetActivityModel model(QString(), {{QStringLiteral("a1"), QStringLiteral("Mira")}, {QString(), QStringLiteral("Blank")}}, {});
        QCOMPARE(model.nameOf(oneWorking(QStringLiteral("a1")).rows.first()), QStringLiteral("Mira"));
        QCOMPARE(model.nameOf(oneWorking(QStringLiteral("zz")).rows.first()), QString());
        // A row without an id is looked up under the empty key, so a map holding that key gives it
        // a name.
        QCOMPARE(model.nameOf(oneWorking(QString()).rows.first()), QStringLiteral("Blank"));
    }
};

QTEST_GUILESS_MAIN(TestFleetActivityModel)
#include "tst_FleetActivityModel.moc"
