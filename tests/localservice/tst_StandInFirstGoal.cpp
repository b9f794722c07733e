// A hired employee's first goal against the stand-in: it leads the employee's goal list
// under its objective, a second one replaces it, and a body that is no such goal is
// refused with the service's text.

#include "Services/Goals/GoalService.h"
#include "StandInFixture.h"

#include <QTest>

namespace {

const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");

} // namespace

class tst_StandInFirstGoal : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
    }
    void cleanup() { f.reset(); }

    void leadsTheList()
    {
        GoalService goals(*f->client);
        const GoalScope scope = GoalScope::agent(ada);
        const qsizetype before = runTask(goals.list(scope, 50)).size();
        runTask(goals.saveFirstGoal(scope, QStringLiteral("  Answer every inquiry within an hour\n")));
        runTask(goals.saveFirstGoal(scope, QStringLiteral("Book five demos a week")));
        const QList<GoalListItem> listed = runTask(goals.list(scope, 50));
        QCOMPARE(listed.size(), before + 1);
        QCOMPARE(listed.first().label(), QStringLiteral("Book five demos a week"));
        QCOMPARE(listed.first().definitionOfDone, std::optional<QString>(QStringLiteral("Book five demos a week")));
        QCOMPARE(listed.first().target, std::optional<double>(1));
    }

    void refusesWhatIsNoGoal_data()
    {
        QTest::addColumn<QString>("drop"); // the member of a sound body left out
        QTest::newRow("objective") << "objective";
        QTest::newRow("metric") << "metric";
        QTest::newRow("limits") << "limits";
        QTest::newRow("cadence") << "cadence_minutes";
    }
    void refusesWhatIsNoGoal()
    {
        QFETCH(QString, drop);
        JSONObject body = GoalService::firstGoalBody(QStringLiteral("Grow"));
        body.remove(drop);
        bool refused = false;
        try {
            runTask(f->client->putJSONRaw(GoalScope::agent(ada).base() + QStringLiteral("/goal"), body));
        } catch (const APIError& error) {
            refused = error.status() == 400;
        }
        QVERIFY(refused);
    }
};

QTEST_GUILESS_MAIN(tst_StandInFirstGoal)
#include "tst_StandInFirstGoal.moc"
