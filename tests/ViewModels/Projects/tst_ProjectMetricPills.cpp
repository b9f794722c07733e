// The project header's metrics strip: which pills stand, their figures, the singular and
// plural labels, the goal cap at 100, and the spend pill's budget text and colour.

#include "ViewModels/Projects/ProjectMetricPills.h"

#include <QLocale>
#include <QTest>

// Checks the pills ProjectMetricPills::of builds from a summary of counts and an optional usage,
// with no widget involved. Two data-driven tests split the work: one passes no usage and reads the
// counting pills, the other holds the counts fixed and varies the usage to read the pill at the
// end. Small builders make the inputs for the rows. The metatype declarations let these types
// travel through Qt Test's data tables, from addColumn to QFETCH.
Q_DECLARE_METATYPE(ProjectMetricPill::Tone)
Q_DECLARE_METATYPE(ProjectDashboardSummary)
Q_DECLARE_METATYPE(ProjectUsage)

namespace {

// Four arguments of one type: the compiler won't notice two swapped, so keep the order people,
// open tasks, goals, attention.
ProjectDashboardSummary summaryOf(qint64 people, qint64 open, qint64 goals, qint64 attention)
{
    ProjectDashboardSummary summary;
    summary.employeeCount = people;
    summary.openTaskCount = open;
    summary.goalCount = goals;
    summary.attentionCount = attention;
    return summary;
}

// The flags are set as given, not worked out from the amounts: usageOf(12, 10) alone leaves both
// false, so a row wanting a colour must pass them.
ProjectUsage usageOf(double spent, double budget, bool exceeded = false, bool warn = false)
{
    ProjectUsage usage;
    usage.spentUsd = spent;
    usage.budgetUsd = budget;
    usage.exceeded = exceeded;
    usage.warn = warn;
    return usage;
}

QString line(const ProjectMetricPill& pill)
{
    return pill.value + QLatin1Char(' ') + pill.label;
}

} // namespace

// Both tests compare the texts exactly, so a changed wording, order or number format fails a row.
class TestProjectMetricPills : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the rows. The spend figures are expected with US grouping, as in 2,469,
    // whatever locale the machine has.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The three counting pills, read as value and label together.
    void counts_data()
    {
        QTest::addColumn<ProjectDashboardSummary>("summary");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("nobody, nothing") << summaryOf(0, 0, 0, 0) << QStringList{"0 employees", "0 open tasks", "0 goals"};
        QTest::newRow("one of each: only people and goals go singular")
            << summaryOf(1, 1, 1, 0) << QStringList{"1 employee", "1 open tasks", "1 goal"};
        QTest::newRow("99 goals") << summaryOf(2, 3, 99, 0) << QStringList{"2 employees", "3 open tasks", "99 goals"};
        // With the 99 row this pins the edge of the cap: 99 is still written out, 100 already
        // becomes "100+".
        QTest::newRow("100 goals cap") << summaryOf(2, 3, 100, 0) << QStringList{"2 employees", "3 open tasks", "100+ goals"};
        QTest::newRow("counts are not grouped")
            << summaryOf(1200, 4500, 7, 0) << QStringList{"1200 employees", "4500 open tasks", "7 goals"};
        QTest::newRow("attention from one on, in the warning colour")
            << summaryOf(2, 3, 4, 1) << QStringList{"2 employees", "3 open tasks", "4 goals", "1 need attention"};
    }
    void counts()
    {
        QFETCH(ProjectDashboardSummary, summary);
        QFETCH(QStringList, lines);
        const QList<ProjectMetricPill> pills = ProjectMetricPills::of(summary, std::nullopt);
        QStringList got;
        for (const ProjectMetricPill& pill : pills)
            got.append(line(pill));
        // A mismatch returns from the test here, and every row expects at least three lines, so
        // the at(i) calls below stay in range.
        QCOMPARE(got, lines);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(pills.at(i).tone, ProjectMetricPill::Tone::Primary);
        // No usage was passed, so a fourth pill can only be the attention one.
        if (pills.size() == 4) {
            QCOMPARE(pills.at(3).tone, ProjectMetricPill::Tone::Warning);
            QCOMPARE(pills.at(3).icon, QStringLiteral("exclamationmark.circle"));
        }
    }

    // The spend pill: tokens at 2000 a dollar, "of <budget> this month" only for a budget
    // above 0, and the colour of exceeded before warned.
    void spend_data()
    {
        QTest::addColumn<ProjectUsage>("usage");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<ProjectMetricPill::Tone>("tone");
        // 1.2345 × 2000 = 2,469 and 50 × 2000 = 100,000.
        QTest::newRow("within budget") << usageOf(1.2345, 50) << QStringLiteral("\u25c6 2,469")
                                       << QStringLiteral("of \u25c6 100,000 this month") << ProjectMetricPill::Tone::Primary;
        QTest::newRow("no budget") << usageOf(3, 0) << QStringLiteral("\u25c6 6,000") << QStringLiteral("this month")
                                   << ProjectMetricPill::Tone::Primary;
        QTest::newRow("a negative budget") << usageOf(3, -5) << QStringLiteral("\u25c6 6,000") << QStringLiteral("this month")
                                           << ProjectMetricPill::Tone::Primary;
        // The spend is floored at 0 rather than shown as -4,000; the budget text is unaffected.
        QTest::newRow("a negative spend") << usageOf(-2, 10) << QStringLiteral("\u25c6 0")
                                          << QStringLiteral("of \u25c6 20,000 this month") << ProjectMetricPill::Tone::Primary;
        QTest::newRow("warned") << usageOf(9, 10, false, true) << QStringLiteral("\u25c6 18,000")
                                << QStringLiteral("of \u25c6 20,000 this month") << ProjectMetricPill::Tone::Warning;
        QTest::newRow("exceeded and warned") << usageOf(12, 10, true, true) << QStringLiteral("\u25c6 24,000")
                                             << QStringLiteral("of \u25c6 20,000 this month") << ProjectMetricPill::Tone::Danger;
    }
    void spend()
    {
        QFETCH(ProjectUsage, usage);
        QFETCH(QString, value);
        QFETCH(QString, label);
        QFETCH(ProjectMetricPill::Tone, tone);
        // Attention is 0 here, so the fourth and last pill is the spend one.
        const QList<ProjectMetricPill> pills = ProjectMetricPills::of(summaryOf(1, 1, 1, 0), usage);
        QCOMPARE(pills.size(), 4);
        // Compares whole pills, so the empty first string is checked along with the texts and
        // tone.
        QCOMPARE(pills.last(), (ProjectMetricPill{QString(), value, label, tone}));
    }
};

QTEST_GUILESS_MAIN(TestProjectMetricPills)
#include "tst_ProjectMetricPills.moc"
