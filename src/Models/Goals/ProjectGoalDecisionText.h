#pragma once

#include "Models/Goals/GoalOwnerDecision.h"

#include <QString>

// The texts of the card that puts a goal's question to the owner. Codes compare exactly.
namespace ProjectGoalDecisionText {

inline const QString heading = QStringLiteral("THE RUN NEEDS YOUR ANSWER");
inline const QString question = QStringLiteral("Which channel should this work use?");

// "1 person reachable", "12 people reachable"; empty without a reach.
QString reach(const GoalOwnerDecision::Option& option);
// How ready the option is, by its hint code: "ready" says so with the reach, "signin",
// "no_contacts" and "no_list" have a sentence each, any other code gives the reach alone.
QString hint(const GoalOwnerDecision::Option& option);
// Picking the option means the owner signs in first: its `next` is "sign_in" (not to be
// confused with the hint code "signin").
bool signsIn(const GoalOwnerDecision::Option& option);

} // namespace ProjectGoalDecisionText
