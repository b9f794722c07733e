#pragma once

#include "Models/Goals/GoalPlanStage.h"
#include "Models/Goals/GoalTone.h"

#include <QString>

#include <optional>

// The texts and tones of a goal's stage map. States compare exactly as sent.
namespace ProjectGoalStageText {

// "PLAN · 1 STAGE", "PLAN · 3 STAGES".
QString heading(qsizetype count);
// "DROPPED", "RUNNING", "NEXT" for wave 0 (or below), else "WAVE " and the wave counted from 1.
QString stateLabel(const GoalPlanStage& stage);
// `faint` for a dropped stage, `success` for a running one, `accent` for every other state.
GoalTone tone(const GoalPlanStage& stage);
bool isDropped(const GoalPlanStage& stage);
// "Dropped: " and the reason for a dropped stage that gives one, else the `why`; absent
// when that is empty too.
std::optional<QString> explanation(const GoalPlanStage& stage);
// "Needs access: " and what the stage needs; absent when it needs nothing.
std::optional<QString> accessLine(const GoalPlanStage& stage);

} // namespace ProjectGoalStageText
