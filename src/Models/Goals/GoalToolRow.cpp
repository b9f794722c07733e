/*
 * Turns listed goals into display rows. The list function drops finished goals and passes the
 * others to the single-goal function, which picks the title, then a progress or cadence line, then
 * a status with its tone. Statuses are lowercased before every comparison, and an absent one
 * counts as active in both functions.
 */
#include "Models/Goals/GoalToolRow.h"

#include "Models/Text/TextTrim.h"

#include <cmath>
#include <limits>

namespace {

// A goal's value as a whole number, the fraction dropped; values beyond the 64-bit
// range stop at its ends, and one that is not a number reads 0.
qint64 wholeOf(double value)
{
    // NaN fails every comparison below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    const double cut = std::trunc(value);
    // The bound is 2^63, which a double holds exactly, unlike the largest qint64. It is already
    // out of range, hence "at or above"; the lower end, -2^63, still fits and is let through.
    if (cut >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (cut < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(cut);
}

// Expects a lowercased status.
bool isOver(const QString& status)
{
    return status == QLatin1String("completed") || status == QLatin1String("stopped")
        || status == QLatin1String("archived") || status == QLatin1String("failed");
}

} // namespace

GoalToolRow GoalToolRow::fromGoal(const GoalListItem& goal)
{
    GoalToolRow row;
    row.id = goal.id;
    row.title = goal.objective && !goal.objective->isEmpty() ? *goal.objective : QStringLiteral("Untitled goal");
    // Without a positive target there is no progress to show, so the cadence is used. With current
    // 12.9, target 50 and unit "leads" the line reads "12 of 50 leads".
    if (goal.target && *goal.target > 0) {
        row.detail = QString::number(wholeOf(goal.current.value_or(0))) + QStringLiteral(" of ")
            + QString::number(wholeOf(*goal.target));
        const QString unit = TextTrim::spacesAndTabs(goal.unit.value_or(QString()));
        if (!unit.isEmpty())
            row.detail += QLatin1Char(' ') + unit;
    } else {
        const QString mode = goal.executionMode.value_or(QString()).toLower();
        // An absent or unknown mode reads "Until done".
        row.detail = mode == QLatin1String("recurring") ? QStringLiteral("Recurring")
            : mode == QLatin1String("once")             ? QStringLiteral("One-time")
                                                        : QStringLiteral("Until done");
    }
    const QString status = goal.status.value_or(QStringLiteral("active")).toLower();
    if (status == QLatin1String("awaiting_review")) {
        row.status = QStringLiteral("Needs review");
        row.tone = Tone::Attention;
    } else if (status == QLatin1String("paused")) {
        row.status = QStringLiteral("Paused");
        row.tone = Tone::Attention;
    } else if (status == QLatin1String("running") || status == QLatin1String("validating")) {
        row.status = QStringLiteral("Working");
        row.tone = Tone::Working;
    } else {
        // Catches every other status, finished ones included, so a direct caller of this function
        // must filter those beforehand.
        row.status = QStringLiteral("Active");
        row.tone = Tone::Active;
    }
    return row;
}

QList<GoalToolRow> GoalToolRow::fromGoals(const QList<GoalListItem>& goals)
{
    QList<GoalToolRow> rows;
    for (const GoalListItem& goal : goals)
        if (!isOver(goal.status.value_or(QStringLiteral("active")).toLower()))
            rows.append(fromGoal(goal));
    return rows;
}
