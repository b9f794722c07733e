/*
 * Checks the figures a project's dashboard shows: distinct employees, open tasks, goals and items
 * needing attention, plus the goal headline and a goal's progress text. The counts come from
 * constructing ProjectDashboardSummary with members, tasks, goals and a moment, while the texts
 * come from static functions that need no instance. Small builders supply the input, and the fixed
 * now is tied to the deadline they put on waiting goals, so the two have to be changed together.
 */
#include "Models/Projects/ProjectDashboardSummary.h"
#include "ProjectMemberFixtures.h"

#include <QTest>
#include <QTimeZone>

namespace {

// Twelve hours before the deadline that goal() gives a waiting goal, so those reviews are still
// open at this moment and closed one day later.
const QDateTime now(QDate(2025, 3, 14), QTime(12, 0), QTimeZone::utc());

using ProjectMemberFixtures::employee;

// A team whose people are named after their identifiers, in capitals.
ProjectMember team(const QString& slug, const QStringList& ids, bool stale = false)
{
    QList<ProjectMemberFixtures::Person> people;
    for (const QString& id : ids)
        people.append({id, id.toUpper()});
    return ProjectMemberFixtures::team(slug, people, stale);
}

// The id equals the status, and the task has an agent as its assignee unless told otherwise, so it
// adds nothing to the unassigned backlog by default.
ProjectTask task(const QString& status, const QString& assigneeKind = QStringLiteral("agent"))
{
    ProjectTask t;
    t.id = status;
    t.text = status;
    t.status = status;
    t.assigneeKind = assigneeKind;
    t.assigneeLabel = QStringLiteral("Ada");
    return t;
}

ProjectGoal goal(bool waiting)
{
    ProjectGoal g;
    g.id = QStringLiteral("g");
    g.objective = QStringLiteral("Sell 40 mugs");
    g.status = waiting ? QStringLiteral("awaiting_review") : QStringLiteral("active");
    // The acceptance is left unset, which counts as pending. Together with the run id and a
    // deadline still ahead, this makes the goal wait for review at now.
    if (waiting)
        g.pendingReview = GoalPendingReviewRef{QStringLiteral("run_1"), std::nullopt, QStringLiteral("2025-03-15T00:00:00Z"), std::nullopt};
    return g;
}

// The first goals of the list are the waiting ones: goals(3, 2) gives waiting, waiting, active.
// All of them share the same id, so the counts below are per entry.
QList<ProjectGoal> goals(int total, int waiting)
{
    QList<ProjectGoal> out;
    for (int i = 0; i < total; ++i)
        out.append(goal(i < waiting));
    return out;
}

// An unset number and 0 mean different things here: unset falls back to counting the list, while 0
// is an answer in itself.
ProjectGoalsSummary summary(std::optional<qint64> total, std::optional<qint64> attention)
{
    ProjectGoalsSummary s;
    s.total = total;
    s.attentionRequired = attention;
    return s;
}

} // namespace

// These column types must be known to QVariant before addColumn and QFETCH can carry them.
Q_DECLARE_METATYPE(QList<ProjectMember>)
Q_DECLARE_METATYPE(QList<ProjectGoal>)
Q_DECLARE_METATYPE(std::optional<ProjectGoalsSummary>)

class TestProjectDashboardSummary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void employeeCount_data()
    {
        QTest::addColumn<QList<ProjectMember>>("members");
        QTest::addColumn<qint64>("count");
        QTest::newRow("nobody") << QList<ProjectMember>() << qint64(0);
        // Ada is met twice, directly and through the team, but counts once; with Vera that makes
        // 2.
        QTest::newRow("a direct employee who is also in a member team")
            << QList<ProjectMember>{employee(QStringLiteral("ada"), QStringLiteral("Ada")),
                                    team(QStringLiteral("content"), {QStringLiteral("ada"), QStringLiteral("vera")})}
            << qint64(2);
        // Three memberships but two people: Vera is in both teams, Olof in one.
        QTest::newRow("one person in two teams")
            << QList<ProjectMember>{team(QStringLiteral("content"), {QStringLiteral("vera")}),
                                    team(QStringLiteral("sales"), {QStringLiteral("vera"), QStringLiteral("olof")})}
            << qint64(2);
        // The people of a stale team are skipped although they are still listed in it, which
        // leaves Ada alone.
        QTest::newRow("a stale team adds nobody")
            << QList<ProjectMember>{employee(QStringLiteral("ada"), QStringLiteral("Ada")),
                                    team(QStringLiteral("gone"), {QStringLiteral("vera"), QStringLiteral("olof")}, true)}
            << qint64(1);
        // Staleness works differently for a direct member: the employee is still counted.
        QTest::newRow("a stale employee still counts")
            << QList<ProjectMember>{employee(QStringLiteral("ada"), QStringLiteral("Ada"), true)} << qint64(1);
    }
    void employeeCount()
    {
        QFETCH(QList<ProjectMember>, members);
        QFETCH(qint64, count);
        QCOMPARE(ProjectDashboardSummary(members, {}, {}, now).employeeCount, count);
    }

    // Open tasks leave out only "done" and "cancelled", exactly; attention adds the waiting
    // goals to the backlog nobody has.
    void taskAndAttentionCounts()
    {
        // "done" and "cancelled" drop out, leaving 4 open. "archived" stays in because it is not
        // one of the two closed statuses, and "Done" because its capital makes it a different
        // word.
        const QList<ProjectTask> tasks{task(QStringLiteral("done")),    task(QStringLiteral("cancelled")),
                                       task(QStringLiteral("archived")), task(QStringLiteral("Done")),
                                       task(QStringLiteral("backlog"), QStringLiteral("none")),
                                       task(QStringLiteral("pending"), QStringLiteral("none"))};
        const ProjectDashboardSummary counts({}, tasks, goals(3, 2), now);
        QCOMPARE(counts.openTaskCount, 4);
        QCOMPARE(counts.goalCount, 3);
        // Two waiting goals and one unassigned backlog task make 3. The unassigned pending task is
        // open but does not need attention. A day later just the backlog task is left, hence the 1
        // below.
        QCOMPARE(counts.attentionCount, 3);
        // A day later both reviews have expired.
        QCOMPARE(ProjectDashboardSummary({}, tasks, goals(3, 2), now.addDays(1)).attentionCount, 1);
    }

    void goalCountLabel_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("label");
        QTest::newRow("none") << qint64(0) << QStringLiteral("0");
        QTest::newRow("99") << qint64(99) << QStringLiteral("99");
        // The cap starts at 100 itself: 99 is the last count shown exactly.
        QTest::newRow("100") << qint64(100) << QStringLiteral("100+");
        QTest::newRow("250") << qint64(250) << QStringLiteral("100+");
    }
    void goalCountLabel()
    {
        QFETCH(qint64, count);
        QFETCH(QString, label);
        QCOMPARE(ProjectDashboardSummary::goalCountLabel(count), label);
    }

    // The service's summary gives each number where it carries it; otherwise the list counts.
    void headline_data()
    {
        QTest::addColumn<QList<ProjectGoal>>("goals");
        QTest::addColumn<std::optional<ProjectGoalsSummary>>("summary");
        QTest::addColumn<QString>("headline");
        const std::optional<ProjectGoalsSummary> none;
        QTest::newRow("one goal, nobody needed") << goals(1, 0) << none << QStringLiteral("1 goals");
        QTest::newRow("seven goals, two waiting") << goals(7, 2) << none << QStringLiteral("7 goals \u00B7 2 need you");
        // The total is unset, so the list gives 3. The attention number is present as 0, so the
        // one waiting goal is not counted and the "need you" part is left out.
        QTest::newRow("the summary's 0 wins over a waiting goal")
            << goals(3, 1) << std::optional(summary(std::nullopt, 0)) << QStringLiteral("3 goals");
        // The two numbers are chosen independently: 12 comes from the summary and 1 from the list,
        // in the same headline.
        QTest::newRow("a summary without attention counts the list")
            << goals(3, 1) << std::optional(summary(12, std::nullopt)) << QStringLiteral("12 goals \u00B7 1 need you");
        // The list would give 5 and nobody needed; neither shows once the summary carries both.
        QTest::newRow("both from the summary") << goals(5, 0) << std::optional(summary(40, 6))
                                               << QStringLiteral("40 goals \u00B7 6 need you");
    }
    void headline()
    {
        QFETCH(QList<ProjectGoal>, goals);
        QFETCH(std::optional<ProjectGoalsSummary>, summary);
        QFETCH(QString, headline);
        QCOMPARE(ProjectDashboardSummary::goalsHeadline(goals, summary, now), headline);
    }

    void progress_data()
    {
        QTest::addColumn<std::optional<double>>("current");
        QTest::addColumn<std::optional<double>>("target");
        QTest::addColumn<std::optional<QString>>("unit");
        QTest::addColumn<QString>("text");
        const std::optional<double> absent;
        QTest::newRow("3 of 10 leads") << std::optional(3.0) << std::optional(10.0) << std::optional(QStringLiteral("leads"))
                                       << QStringLiteral("3 \u2192 10 leads");
        // A missing current value reads as 0. The blank after the target is written even without a
        // unit, so the expected text ends in one.
        QTest::newRow("no current") << absent << std::optional(12.0) << std::optional<QString>() << QStringLiteral("0 \u2192 12 ");
        // Fractions are cut, not rounded: 2.9 shows as 2 and 7.5 as 7.
        QTest::newRow("fractions show their whole part")
            << std::optional(2.9) << std::optional(7.5) << std::optional(QStringLiteral("kg")) << QStringLiteral("2 \u2192 7 kg");
        // Progress needs a target other than zero; with 0 or none the whole text is empty,
        // whatever the current value and unit are.
        QTest::newRow("a target of 0") << std::optional(3.0) << std::optional(0.0) << std::optional(QStringLiteral("x")) << QString();
        QTest::newRow("no target") << std::optional(3.0) << absent << std::optional(QStringLiteral("x")) << QString();
        // The value is held at the largest qint64. Converting a double outside that range directly
        // is undefined behaviour in C++, so the limit has to be applied before the conversion.
        QTest::newRow("a current past the whole-number range")
            << std::optional(1e300) << std::optional(5.0) << std::optional<QString>() << QStringLiteral("9223372036854775807 \u2192 5 ");
    }
    void progress()
    {
        QFETCH(std::optional<double>, current);
        QFETCH(std::optional<double>, target);
        QFETCH(std::optional<QString>, unit);
        QFETCH(QString, text);
        // Status and review are irrelevant here, so a plain active goal is used and its three
        // progress fields are overwritten.
        ProjectGoal g = goal(false);
        g.current = current;
        g.target = target;
        g.unit = unit;
        QCOMPARE(ProjectDashboardSummary::goalProgressText(g), text);
    }
};

QTEST_GUILESS_MAIN(TestProjectDashboardSummary)
#include "tst_ProjectDashboardSummary.moc"
