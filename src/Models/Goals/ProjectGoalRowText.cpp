/*
 * Derives the texts and tones of a goal's header and progress rows from the goal record, without
 * changing it or keeping state. The status text and the status tone both ask first for a settled
 * outcome and only then look at the status, so the two agree. Lines made of several parts collect
 * only the parts that have something to show and join them with a middle dot.
 */
#include "Models/Goals/ProjectGoalRowText.h"

#include "Models/Billing/TokenDisplay.h"
#include "Models/Billing/TokenFormat.h"
#include "Models/Goals/GoalCopy.h"
#include "Models/Text/PlainNumber.h"
#include "Models/Text/TextTrim.h"

#include <QStringList>

#include <cmath>

namespace ProjectGoalRowText {

namespace {

QString wholeNumber(double value)
{
    // NaN and the infinities have no whole number to show, so they are caught before rounding.
    if (!std::isfinite(value))
        return QStringLiteral("\u2014");
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    double rounded = std::round(value);
    // A value such as -0.4 rounds to negative zero, which compares equal to 0; assigning 0 drops
    // the sign.
    if (rounded == 0)
        rounded = 0; // no "-0"
    return PlainNumber::whole(rounded);
}

} // namespace

QString objective(const ProjectGoal& goal)
{
    return goal.objective.isEmpty() ? QStringLiteral("Untitled goal") : goal.objective;
}

QString ownerSymbol(const ProjectGoal& goal)
{
    if (goal.owner && goal.owner->kind == QLatin1String("team"))
        return QStringLiteral("person.2.fill");
    if (goal.owner && goal.owner->kind == QLatin1String("project"))
        return QStringLiteral("folder.fill");
    return QStringLiteral("person.fill");
}

QString activePhase(const ProjectGoal& goal)
{
    return GoalCopy::phaseActive(goal.phase) ? GoalCopy::phaseLabel(goal.phase) : QString();
}

QString subgoalCount(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 subgoal") : QString::number(count) + QStringLiteral(" subgoals");
}

// Returns a pointer into the goal, not a copy. It holds only while that goal lives and its outcome
// is not replaced, so do not call this on a temporary and keep the result.
const GoalOutcome* settledOutcome(const ProjectGoal& goal)
{
    return goal.outcome && goal.outcome->reason != QLatin1String("still_running") ? &*goal.outcome : nullptr;
}

QString statusText(const ProjectGoal& goal)
{
    if (const GoalOutcome* outcome = settledOutcome(goal))
        return outcome->verdict == QLatin1String("achieved") ? QStringLiteral("Goal achieved")
                                                              : QStringLiteral("Goal not achieved");
    return GoalCopy::statusLabel(goal.status);
}

GoalTone statusTone(const ProjectGoal& goal)
{
    // Any settled verdict other than "achieved" counts as not achieved. The outcome wins over the
    // status: a goal with status "paused" and a settled, achieved outcome shows success, not
    // warning.
    if (const GoalOutcome* outcome = settledOutcome(goal))
        return outcome->verdict == QLatin1String("achieved") ? GoalTone::success : GoalTone::danger;
    // Statuses compare without regard to case here, unlike the outcome's verdict and reason. A
    // status not listed below gets the neutral tone.
    const QString status = goal.status.toLower();
    if (status == QLatin1String("awaiting_review") || status == QLatin1String("paused")
        || status == QLatin1String("pausing"))
        return GoalTone::warning;
    if (status == QLatin1String("reached") || status == QLatin1String("completed"))
        return GoalTone::success;
    if (status == QLatin1String("failed") || status == QLatin1String("stopped") || status == QLatin1String("cancelled")
        || status == QLatin1String("canceled"))
        return GoalTone::danger;
    return GoalTone::secondary;
}

QString numberLine(const ProjectGoal& goal)
{
    QString line = wholeNumber(goal.current.value_or(0)) + QStringLiteral(" \u2192 ") + wholeNumber(goal.target.value_or(0));
    // A unit of nothing but spaces and tabs trims to empty and adds no trailing blank to the line.
    const QString unit = TextTrim::spacesAndTabs(goal.unit.value_or(QString()));
    if (!unit.isEmpty())
        line += QLatin1Char(' ') + unit;
    return line;
}

std::optional<QString> percent(const ProjectGoal& goal)
{
    const std::optional<double> fraction = goal.progressFraction();
    if (!fraction)
        return std::nullopt;
    // The fraction is scaled before rounding: 0.424 gives 42.4 and then "42%". Rounding it first
    // would leave only whole hundreds.
    return QString::number(qint64(std::round(*fraction * 100))) + QLatin1Char('%');
}

QString childrenLine(const ProjectGoalOperational::Children& children)
{
    QStringList parts;
    // Counts below 1 are skipped, so only the states that occur are named, in the fixed order of
    // the calls below.
    const auto add = [&parts](qint64 count, const char* word) {
        if (count >= 1)
            parts.append(QString::number(count) + QLatin1Char(' ') + QLatin1String(word));
    };
    add(children.reached, "done");
    add(children.live, "running");
    add(children.paused, "paused");
    add(children.awaitingReview, "awaiting review");
    add(children.failed, "failed");
    const QString head = parts.isEmpty() ? QString::number(children.total) + QStringLiteral(" subgoals")
                                         : parts.join(QStringLiteral(" \u00B7 "));
    // With 2 reached, 1 live, `counted` 5 and `total` 6 this gives "2 done · 1 running of 5"; with
    // `counted` 0 it ends in "of 6".
    return head + QStringLiteral(" of ") + QString::number(children.counted >= 1 ? children.counted : children.total);
}

std::optional<QString> spendLine(const ProjectGoal& goal)
{
    if (!goal.usage)
        return std::nullopt;
    const GoalUsageStats& usage = *goal.usage;
    QStringList parts;
    // A ceiling alone shows nothing: the money part needs a spend above 0. For example, 1.5
    // dollars at 2000 tokens to the dollar is formatted as 3000 tokens, and a ceiling of 10
    // dollars as 20000.
    if (usage.costSpentUsd && *usage.costSpentUsd > 0) {
        QString money = TokenDisplay::format(*usage.costSpentUsd * TokenFormat::tokensPerDollar);
        if (usage.maxCostUsd)
            money += QStringLiteral(" of ") + TokenDisplay::format(*usage.maxCostUsd * TokenFormat::tokensPerDollar);
        parts.append(money);
    }
    // Same rule as for the money: at least one cycle must have been used before the count and its
    // ceiling appear.
    if (usage.actionCycles && *usage.actionCycles >= 1) {
        QString cycles = QString::number(*usage.actionCycles);
        if (usage.maxActionCycles)
            cycles += QStringLiteral(" of ") + QString::number(*usage.maxActionCycles);
        parts.append(cycles + QStringLiteral(" cycles"));
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" \u00B7 "));
}

} // namespace ProjectGoalRowText
