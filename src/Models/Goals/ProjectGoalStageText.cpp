/*
 * Derives the heading, label, tone and explanatory lines of a goal's plan stages. Label and tone
 * test the states in the same order, dropped before running, so a stage's word and its colour stay
 * in step.
 */
#include "Models/Goals/ProjectGoalStageText.h"

namespace ProjectGoalStageText {

QString heading(qsizetype count)
{
    return QStringLiteral("PLAN \u00B7 ") + QString::number(count)
        + (count == 1 ? QStringLiteral(" STAGE") : QStringLiteral(" STAGES"));
}

bool isDropped(const GoalPlanStage& stage)
{
    return stage.state == QLatin1String("dropped");
}

QString stateLabel(const GoalPlanStage& stage)
{
    if (isDropped(stage))
        return QStringLiteral("DROPPED");
    if (stage.state == QLatin1String("running"))
        return QStringLiteral("RUNNING");
    // Reached only by stages neither dropped nor running. Wave 0 gives "NEXT" and wave 1 gives
    // "WAVE 2", so "WAVE 1" does not appear.
    if (stage.wave < 1)
        return QStringLiteral("NEXT");
    // Waves count from 0 on the service and from 1 on screen; the largest wave cannot overflow.
    return QStringLiteral("WAVE ") + QString::number(quint64(stage.wave) + 1);
}

GoalTone tone(const GoalPlanStage& stage)
{
    if (isDropped(stage))
        return GoalTone::faint;
    if (stage.state == QLatin1String("running"))
        return GoalTone::success;
    return GoalTone::accent;
}

std::optional<QString> explanation(const GoalPlanStage& stage)
{
    // A dropped stage without a reason, or with an empty one, falls through to its `why`, the same
    // text an active stage shows.
    if (isDropped(stage) && stage.droppedReason && !stage.droppedReason->isEmpty())
        return QStringLiteral("Dropped: ") + *stage.droppedReason;
    if (!stage.why.isEmpty())
        return stage.why;
    return std::nullopt;
}

std::optional<QString> accessLine(const GoalPlanStage& stage)
{
    if (!stage.needsAccess || stage.needsAccess->isEmpty())
        return std::nullopt;
    return QStringLiteral("Needs access: ") + *stage.needsAccess;
}

} // namespace ProjectGoalStageText
