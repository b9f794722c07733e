// The goal tool's rows: which goals are live, and how each reads.

#include "Models/Goals/GoalToolRow.h"

#include <QTest>

// Lets a whole GoalListItem travel through a table column, so each row hands over a ready goal
// instead of JSON.
Q_DECLARE_METATYPE(GoalListItem)

namespace {

// Sets nothing but the id, so each test states just the members it is about and the rest stay at
// their defaults.
GoalListItem goal(const QString& id)
{
    GoalListItem g;
    g.id = id;
    return g;
}

} // namespace

// Goals are built in memory and passed to GoalToolRow, one by one through fromGoal() for the texts
// and as a list through fromGoals() for the filter. No JSON is read, so a failure here points at
// the row logic and not at decoding.
class tst_GoalToolRow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void row_data()
    {
        QTest::addColumn<GoalListItem>("goal");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("status");
        // The tone is kept as an int, which Qt Test can store and print without a declared
        // metatype for the enum.
        QTest::addColumn<int>("tone");

        GoalListItem plain = goal(QStringLiteral("g1"));
        // Fixes the fallbacks in one place: no objective, no target, no mode and no status still
        // give a row with text in each part.
        QTest::newRow("nothing but an id") << plain << QStringLiteral("Untitled goal") << QStringLiteral("Until done")
                                           << QStringLiteral("Active") << int(GoalToolRow::Tone::Active);
        GoalListItem progress = goal(QStringLiteral("g2"));
        progress.objective = QStringLiteral("Bring 20 leads");
        // Both numbers are cut and not rounded: 7.6 of 20.9 reads "7 of 20", so progress is not
        // shown as further along than it is.
        progress.target = 20.9;
        progress.current = 7.6;
        progress.unit = QStringLiteral("  leads ");
        progress.status = QStringLiteral("RUNNING");
        QTest::newRow("progress drops fractions and trims the unit")
            << progress << QStringLiteral("Bring 20 leads") << QStringLiteral("7 of 20 leads") << QStringLiteral("Working")
            << int(GoalToolRow::Tone::Working);
        // A target without a current value counts from 0. The blank unit adds nothing, not even a
        // trailing blank, and an objective that is set but empty is titled like a missing one.
        GoalListItem noCurrent = goal(QStringLiteral("g3"));
        noCurrent.objective = QString();
        noCurrent.target = 5;
        noCurrent.unit = QStringLiteral("   ");
        noCurrent.status = QStringLiteral("awaiting_review");
        QTest::newRow("no current value, a blank unit") << noCurrent << QStringLiteral("Untitled goal")
                                                        << QStringLiteral("0 of 5") << QStringLiteral("Needs review")
                                                        << int(GoalToolRow::Tone::Attention);
        GoalListItem recurring = goal(QStringLiteral("g4"));
        // A target of 0 is no goal to count towards, so the detail falls back to the execution
        // mode instead of reading "0 of 0".
        recurring.target = 0;
        recurring.executionMode = QStringLiteral("recurring");
        recurring.status = QStringLiteral("paused");
        QTest::newRow("a target of 0 reads the cadence")
            << recurring << QStringLiteral("Untitled goal") << QStringLiteral("Recurring") << QStringLiteral("Paused")
            << int(GoalToolRow::Tone::Attention);
        GoalListItem shouted = goal(QStringLiteral("g7"));
        shouted.target = 0;
        shouted.executionMode = QStringLiteral("RECURRING");
        QTest::newRow("the cadence in any letter case")
            << shouted << QStringLiteral("Untitled goal") << QStringLiteral("Recurring") << QStringLiteral("Active")
            << int(GoalToolRow::Tone::Active);
        GoalListItem once = goal(QStringLiteral("g5"));
        once.executionMode = QStringLiteral("once");
        // "validating" shares its label and tone with "running": several service states fold into
        // one for the owner.
        once.status = QStringLiteral("validating");
        QTest::newRow("once") << once << QStringLiteral("Untitled goal") << QStringLiteral("One-time")
                              << QStringLiteral("Working") << int(GoalToolRow::Tone::Working);
        GoalListItem huge = goal(QStringLiteral("g6"));
        // 1e30 does not fit into a signed 64-bit integer, and in C++ converting such a double is
        // undefined. The value therefore has to be limited before the conversion, which gives
        // 9223372036854775807.
        huge.target = 1e30;
        QTest::newRow("a target beyond 64 bits stops at the largest")
            << huge << QStringLiteral("Untitled goal") << QStringLiteral("0 of 9223372036854775807")
            << QStringLiteral("Active") << int(GoalToolRow::Tone::Active);
    }
    void row()
    {
        QFETCH(GoalListItem, goal);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        QFETCH(QString, status);
        QFETCH(int, tone);
        // From here on "goal" is the fetched item, which hides the helper of the same name.
        const GoalToolRow row = GoalToolRow::fromGoal(goal);
        QCOMPARE(row.id, goal.id);
        QCOMPARE(row.title, title);
        QCOMPARE(row.detail, detail);
        QCOMPARE(row.status, status);
        QCOMPARE(int(row.tone), tone);
    }

    // Goals that are over are left out, whatever the case of their status; the rest keep
    // the service's order.
    void liveGoalsOnly()
    {
        QList<GoalListItem> goals;
        // The position in this list becomes the goal's id, so the ids expected at the end are
        // indexes into it; a status put in the middle shifts them.
        const QStringList statuses{QStringLiteral("active"), QStringLiteral("Completed"), QStringLiteral("stopped"),
                                   QStringLiteral("running"), QStringLiteral("ARCHIVED"), QStringLiteral("failed"),
                                   QString()};
        for (int i = 0; i < statuses.size(); ++i) {
            GoalListItem g = goal(QString::number(i));
            // The last entry leaves the status unset instead of setting it to empty text, so goal
            // 6 stands for one whose status was not sent.
            if (!statuses[i].isEmpty())
                g.status = statuses[i];
            goals.append(g);
        }
        QStringList ids;
        for (const GoalToolRow& row : GoalToolRow::fromGoals(goals))
            ids.append(row.id);
        // 0 is active, 3 is running and 6 has no status, which counts as live. The others are
        // over, "Completed" and "ARCHIVED" in spite of their capitals.
        QCOMPARE(ids, (QStringList{QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("6")}));
    }
};

QTEST_GUILESS_MAIN(tst_GoalToolRow)
#include "tst_GoalToolRow.moc"
