/*
 * Checks the short texts of a goal card: the value against its target, the percentage, the subgoal
 * counts, the spending, the status pill and the owner's symbol. Most tests fill an otherwise plain
 * goal with the optional fields of one table row and compare the finished text. An absent field
 * and a zero are often treated differently, so the tables use optionals to tell them apart. The
 * default locale is US English during the run, because token amounts are grouped by it.
 */
#include "Models/Goals/ProjectGoalRowText.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The goal has no owner, outcome, usage or numbers. Each test adds just the fields it is about, so
// nothing else can affect the text.
ProjectGoal goal(const QString& status = QStringLiteral("active"))
{
    ProjectGoal g;
    g.id = QStringLiteral("g");
    g.objective = QStringLiteral("Sell 40 mugs");
    g.status = status;
    return g;
}

using OptDouble = std::optional<double>;
using OptInt = std::optional<qint64>;
using OptText = std::optional<QString>;

} // namespace

// QTest needs these declarations to store the optionals and the tone in its tables, and they must
// precede the first addColumn that uses them.
Q_DECLARE_METATYPE(OptDouble)
Q_DECLARE_METATYPE(OptInt)
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(GoalTone)

// The lines of a goal card's header and progress rows.
class TestProjectGoalRowText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this once before the first test. The default locale belongs to the whole
    // process, so cleanupTestCase sets it to C at the end.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void numberLine_data()
    {
        QTest::addColumn<OptDouble>("current");
        QTest::addColumn<OptDouble>("target");
        QTest::addColumn<OptText>("unit");
        QTest::addColumn<QString>("line");
        // 12.4 rounds to 12, and the blanks around the unit are removed so that one space
        // separates it from the target.
        QTest::newRow("a unit with blanks around it") << OptDouble(12.4) << OptDouble(50) << OptText(QStringLiteral(" leads "))
                                                      << QStringLiteral("12 \u2192 50 leads");
        QTest::newRow("no unit") << OptDouble(12.4) << OptDouble(50) << OptText() << QStringLiteral("12 \u2192 50");
        // Once its blanks and tabs are removed the unit is empty, and the line must then end
        // without a trailing space.
        QTest::newRow("a unit of blanks and tabs") << OptDouble(3) << OptDouble(9) << OptText(QStringLiteral(" \t "))
                                                   << QStringLiteral("3 \u2192 9");
        // Only blanks and tabs are stripped. QString::trimmed() would also remove the line break
        // and fail this row.
        QTest::newRow("a line break in the unit stays") << OptDouble(3) << OptDouble(9) << OptText(QStringLiteral("\tkg\n"))
                                                        << QStringLiteral("3 \u2192 9 kg\n");
        // A missing current value is treated as 0, so progress can be shown before the first
        // measurement.
        QTest::newRow("no current value reads 0") << OptDouble() << OptDouble(50) << OptText() << QStringLiteral("0 \u2192 50");
        // 2.5 becomes 3 and -2.5 becomes -3; rounding halves to even would give 2 and -2.
        QTest::newRow("halves round away from zero") << OptDouble(2.5) << OptDouble(-2.5) << OptText()
                                                     << QStringLiteral("3 \u2192 -3");
        // -0.4 rounds to negative zero, which some number formatting prints as "-0"; the sign has
        // to be dropped.
        QTest::newRow("a small negative value reads 0, not -0") << OptDouble(-0.4) << OptDouble(1) << OptText()
                                                                << QStringLiteral("0 \u2192 1");
        // The US locale set above would put commas in, so this line must not be formatted through
        // it.
        QTest::newRow("no grouping in large numbers") << OptDouble(1234567) << OptDouble(2e6) << OptText()
                                                      << QStringLiteral("1234567 \u2192 2000000");
        // NaN and infinity have no whole-number form. Each is replaced by a dash on its own side
        // of the arrow.
        QTest::newRow("a value that is not a number")
            << OptDouble(std::numeric_limits<double>::quiet_NaN()) << OptDouble(HUGE_VAL) << OptText()
            << QStringLiteral("\u2014 \u2192 \u2014");
    }
    void numberLine()
    {
        QFETCH(OptDouble, current);
        QFETCH(OptDouble, target);
        QFETCH(OptText, unit);
        QFETCH(QString, line);
        ProjectGoal g = goal();
        g.current = current;
        g.target = target;
        g.unit = unit;
        QCOMPARE(ProjectGoalRowText::numberLine(g), line);
    }

    void percent_data()
    {
        QTest::addColumn<OptDouble>("baseline");
        QTest::addColumn<OptDouble>("current");
        QTest::addColumn<OptDouble>("target");
        QTest::addColumn<OptText>("percent");
        // Without a baseline the count starts from 0: 10 of 40 is 25%.
        QTest::newRow("a quarter") << OptDouble() << OptDouble(10) << OptDouble(40) << OptText(QStringLiteral("25%"));
        // 1 of 200 is 0.5%, which rounds up to 1%.
        QTest::newRow("a half rounds up") << OptDouble() << OptDouble(1) << OptDouble(200) << OptText(QStringLiteral("1%"));
        // 90 of 40 would be 225%; the result is capped.
        QTest::newRow("past the target stops at 100") << OptDouble() << OptDouble(90) << OptDouble(40)
                                                      << OptText(QStringLiteral("100%"));
        // The distance from baseline to target is 0, so a division would have no meaning. The
        // result is empty, not 100%, although the target is met.
        QTest::newRow("a baseline equal to the target") << OptDouble(40) << OptDouble(40) << OptDouble(40) << OptText();
        QTest::newRow("no target") << OptDouble() << OptDouble(3) << OptDouble() << OptText();
    }
    void percent()
    {
        QFETCH(OptDouble, baseline);
        QFETCH(OptDouble, current);
        QFETCH(OptDouble, target);
        QFETCH(OptText, percent);
        ProjectGoal g = goal();
        g.baseline = baseline;
        g.current = current;
        g.target = target;
        QCOMPARE(ProjectGoalRowText::percent(g), percent);
    }

    void childrenLine_data()
    {
        QTest::addColumn<QList<qint64>>("counts"); // total, reached, live, paused, failed, awaiting review, counted
        QTest::addColumn<QString>("line");
        // The counted figure, 5, is used after "of" in place of the total, 6. Parts with a zero
        // count are left out.
        QTest::newRow("done and running against the counted") << QList<qint64>{6, 2, 1, 0, 0, 0, 5}
                                                               << QStringLiteral("2 done \u00B7 1 running of 5");
        // With counted at 0 the total takes its place, and with no part to list the line names the
        // subgoals themselves.
        QTest::newRow("no count above 0") << QList<qint64>{3, 0, 0, 0, 0, 0, 0} << QStringLiteral("3 subgoals of 3");
        // The distinct numbers reveal a swap. Awaiting review (5) is shown before failed (4),
        // although the list and the assignments below have them the other way round.
        QTest::newRow("every part, in order") << QList<qint64>{9, 1, 2, 3, 4, 5, 0}
                                              << QStringLiteral("1 done \u00B7 2 running \u00B7 3 paused \u00B7 5 awaiting "
                                                                "review \u00B7 4 failed of 9");
    }
    void childrenLine()
    {
        QFETCH(QList<qint64>, counts);
        QFETCH(QString, line);
        ProjectGoalOperational::Children c;
        // The positions must match the order given at the column's declaration, and each row needs
        // all seven numbers because they are read by index.
        c.total = counts[0];
        c.reached = counts[1];
        c.live = counts[2];
        c.paused = counts[3];
        c.failed = counts[4];
        c.awaitingReview = counts[5];
        c.counted = counts[6];
        QCOMPARE(ProjectGoalRowText::childrenLine(c), line);
    }

    void spendLine_data()
    {
        QTest::addColumn<bool>("hasUsage");
        QTest::addColumn<OptDouble>("spent");
        QTest::addColumn<OptDouble>("ceiling");
        QTest::addColumn<OptInt>("cycles");
        QTest::addColumn<OptInt>("maxCycles");
        QTest::addColumn<OptText>("line");
        // Money shows as tokens at 2,000 per dollar: 1.5 becomes 3,000 and 10 becomes 20,000. Each
        // part carries its own ceiling.
        QTest::newRow("money and cycles against their ceilings")
            << true << OptDouble(1.5) << OptDouble(10) << OptInt(3) << OptInt(30)
            << OptText(QStringLiteral("\u25C6 3,000 of \u25C6 20,000 \u00B7 3 of 30 cycles"));
        QTest::newRow("no usage") << false << OptDouble() << OptDouble() << OptInt() << OptInt() << OptText();
        // A zero hides its part even when a ceiling is known. With both parts hidden the result is
        // an empty optional, not an empty text.
        QTest::newRow("nothing spent and no cycles") << true << OptDouble(0) << OptDouble(10) << OptInt(0) << OptInt(5)
                                                     << OptText();
        // Zero spending drops the money part together with its separator, and a missing ceiling
        // drops the "of".
        QTest::newRow("cycles without a ceiling") << true << OptDouble(0) << OptDouble() << OptInt(4) << OptInt()
                                                  << OptText(QStringLiteral("4 cycles"));
        QTest::newRow("one cycle is still plural") << true << OptDouble() << OptDouble() << OptInt(1) << OptInt()
                                                   << OptText(QStringLiteral("1 cycles"));
        // 0.25 × 2,000 = 500; absent cycles leave no separator behind.
        QTest::newRow("money without a ceiling") << true << OptDouble(0.25) << OptDouble() << OptInt() << OptInt()
                                                 << OptText(QStringLiteral("\u25C6 500"));
    }
    void spendLine()
    {
        QFETCH(bool, hasUsage);
        QFETCH(OptDouble, spent);
        QFETCH(OptDouble, ceiling);
        QFETCH(OptInt, cycles);
        QFETCH(OptInt, maxCycles);
        QFETCH(OptText, line);
        ProjectGoal g = goal();
        // A goal without usage differs from one whose usage has empty fields, so the record is
        // created only when the row asks for it.
        if (hasUsage) {
            g.usage = GoalUsageStats();
            g.usage->costSpentUsd = spent;
            g.usage->maxCostUsd = ceiling;
            g.usage->actionCycles = cycles;
            g.usage->maxActionCycles = maxCycles;
        }
        QCOMPARE(ProjectGoalRowText::spendLine(g), line);
    }

    // The pill: a settled outcome overrides the status unless its reason is "still_running";
    // only the status is lower-cased.
    void statusPill_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<OptText>("verdict");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("text");
        QTest::addColumn<GoalTone>("tone");
        QTest::newRow("achieved") << "active" << OptText(QStringLiteral("achieved")) << "metric_target_met"
                                  << "Goal achieved" << GoalTone::success;
        // The outcome wins over the status: "reached" alone would not give a failure text in the
        // danger tone.
        QTest::newRow("not achieved, though reached") << "reached" << OptText(QStringLiteral("missed")) << "metric_short"
                                                      << "Goal not achieved" << GoalTone::danger;
        // Any verdict other than the exact "achieved" counts as not achieved, including one that
        // differs only in its capital letter.
        QTest::newRow("a verdict compares exactly") << "active" << OptText(QStringLiteral("Achieved")) << "x"
                                                    << "Goal not achieved" << GoalTone::danger;
        // The reason "still_running" cancels the verdict, so both text and tone come from the
        // paused status.
        QTest::newRow("still running is ignored") << "paused" << OptText(QStringLiteral("achieved")) << "still_running"
                                                  << "Paused" << GoalTone::warning;
        QTest::newRow("a status differing only in case") << "PAUSED" << OptText() << "" << "Paused" << GoalTone::warning;
        QTest::newRow("awaiting review") << "awaiting_review" << OptText() << "" << "Awaiting review" << GoalTone::warning;
        QTest::newRow("completed") << "Completed" << OptText() << "" << "Completed" << GoalTone::success;
        // The status is spelled with one l and the label with two, so the text cannot be made from
        // the status itself.
        QTest::newRow("canceled") << "canceled" << OptText() << "" << "Cancelled" << GoalTone::danger;
        QTest::newRow("running") << "active" << OptText() << "" << "Running" << GoalTone::secondary;
        // An unknown status is still readable: underscores become spaces and each word gets a
        // capital, in the neutral tone.
        QTest::newRow("a status nobody knows") << "on_hold" << OptText() << "" << "On Hold" << GoalTone::secondary;
    }
    void statusPill()
    {
        QFETCH(QString, status);
        QFETCH(OptText, verdict);
        QFETCH(QString, reason);
        QFETCH(QString, text);
        QFETCH(GoalTone, tone);
        ProjectGoal g = goal(status);
        // Without a verdict the goal gets no outcome at all, which makes the status the only
        // source of the pill.
        if (verdict)
            g.outcome = GoalOutcome{*verdict, reason, {}, {}};
        QCOMPARE(ProjectGoalRowText::statusText(g), text);
        QCOMPARE(ProjectGoalRowText::statusTone(g), tone);
        // settledOutcome returns a null pointer unless the outcome counts. Checking it here ties
        // the text and the tone to the same rule.
        QCOMPARE(ProjectGoalRowText::settledOutcome(g) != nullptr, verdict && reason != QLatin1String("still_running"));
    }

    void headerTexts()
    {
        ProjectGoal g = goal();
        g.objective.clear();
        // An empty objective is replaced by a placeholder so that the card keeps a title.
        QCOMPARE(ProjectGoalRowText::objective(g), QStringLiteral("Untitled goal"));
        QCOMPARE(ProjectGoalRowText::subgoalCount(1), QStringLiteral("1 subgoal"));
        QCOMPARE(ProjectGoalRowText::subgoalCount(2), QStringLiteral("2 subgoals"));
        // A goal without an owner gets the same symbol as an employee.
        QCOMPARE(ProjectGoalRowText::ownerSymbol(g), QStringLiteral("person.fill"));
        g.owner = ProjectGoal::Owner{QStringLiteral("team"), {}, {}, {}, {}};
        QCOMPARE(ProjectGoalRowText::ownerSymbol(g), QStringLiteral("person.2.fill"));
        // Only the kind changes from here on, so the remaining checks show that the symbol depends
        // on nothing else.
        g.owner->kind = QStringLiteral("project");
        QCOMPARE(ProjectGoalRowText::ownerSymbol(g), QStringLiteral("folder.fill"));
        g.owner->kind = QStringLiteral("Team"); // kinds compare exactly: an employee
        QCOMPARE(ProjectGoalRowText::ownerSymbol(g), QStringLiteral("person.fill"));
    }
};

QTEST_GUILESS_MAIN(TestProjectGoalRowText)
#include "tst_ProjectGoalRowText.moc"
