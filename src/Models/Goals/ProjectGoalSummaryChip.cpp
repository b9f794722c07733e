#include "Models/Goals/ProjectGoalSummaryChip.h"

QList<ProjectGoalSummaryChip> ProjectGoalSummaryChip::of(const std::optional<ProjectGoalsSummary>& summary,
                                                         qsizetype goalCount)
{
    const qint64 total = summary && summary->total ? *summary->total : qint64(goalCount);
    QList<ProjectGoalSummaryChip> chips{{QStringLiteral("scope"), QString::number(total), QStringLiteral("goals"),
                                         GoalTone::primary}};
    if (!summary)
        return chips;
    const struct {
        std::optional<qint64> ProjectGoalsSummary::*count;
        const char* symbol;
        const char* label;
        GoalTone tone;
    } counted[] = {
        {&ProjectGoalsSummary::attentionRequired, "exclamationmark.circle", "need you", GoalTone::warning},
        {&ProjectGoalsSummary::awaitingReview, "checkmark.seal", "awaiting review", GoalTone::warning},
        {&ProjectGoalsSummary::liveChildren, "play.circle", "subgoals running", GoalTone::primary},
        {&ProjectGoalsSummary::pausedChildren, "pause.circle", "subgoals paused", GoalTone::warning},
        {&ProjectGoalsSummary::accessBlocked, "lock", "blocked on sign-in", GoalTone::danger},
    };
    for (const auto& chip : counted) {
        const std::optional<qint64>& count = (*summary).*chip.count;
        if (count && *count >= 1)
            chips.append({QLatin1String(chip.symbol), QString::number(*count), QLatin1String(chip.label), chip.tone});
    }
    return chips;
}
