#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Models/Goals/GoalPlanStage.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// What the owner changed on the remaining path of a goal, as the plan-outline request
// carries it: one entry per pending stage that was reworded or dropped, in the goal's
// stage order, and at most one new step.
struct GoalPlanOutlineChanges {
    // {"key", "title"?, "drop": true?, "dropped_reason": "owner_removed"?}
    QList<JSONObject> edits;
    // {"title"}
    QList<JSONObject> adds;

    bool isEmpty() const { return edits.isEmpty() && adds.isEmpty(); }

    // The stages that can still change: those exactly "pending", in the goal's order.
    static bool isEditable(const GoalPlanStage& stage);

    // From the goal's stages as received, the typed titles and the drop marks (both by
    // stage key, so they follow their stage when the list changes) and the typed new step.
    // A title counts once trimmed, when it differs from the stage's current title; marks on
    // a stage that is no longer pending are left out.
    static GoalPlanOutlineChanges build(const QList<GoalPlanStage>& stages, const QHash<QString, QString>& titles,
                                        const QSet<QString>& dropped, const QString& newTitle);

    bool operator==(const GoalPlanOutlineChanges&) const = default;
};
