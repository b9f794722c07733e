// A project goal and the replies of the goal actions, read as the service's replies are
// read: any body either decodes or fails as a decoding error (nothing else escapes,
// nothing crashes or hangs). Whatever decodes writes itself back as an equal record, whose
// text reads back as that record again, and the goal's words (status, phase, pause, door,
// effect, outcome) and the replies' lines are made from it without a failure.
#include "FuzzInput.h"
#include "FuzzJson.h"
#include "Models/Goals/GoalCopy.h"
#include "Models/Goals/ProjectGoal.h"
#include "Models/Goals/ProjectGoalBudgetRaise.h"
#include "Models/Goals/ProjectGoalEnvelope.h"
#include "Models/Goals/ProjectGoalRevision.h"
#include "Models/Json/JsonDecode.h"

#include <QJsonDocument>

#include <type_traits>

using FuzzInput::require;

namespace {

// decode → encode → decode gives the record it started from, written the same way, and
// so does its text on the wire.
template <class T>
std::optional<T> roundTrip(const QJsonValue& value)
{
    const std::optional<T> first = FuzzJson::decoded<T>(value);
    if (!first)
        return first;
    const QJsonObject encoded = first->toJson();
    const T second = T::fromJson(encoded);
    require(second == *first);
    if constexpr (std::is_same_v<T, ProjectGoal>)
        require(qHash(second) == qHash(*first));
    require(second.toJson() == encoded);
    const QByteArray wire = QJsonDocument(encoded).toJson(QJsonDocument::Compact);
    require(T::fromJson(Json::parseDocument(wire)) == *first);
    return first;
}

void words(const ProjectGoal& goal)
{
    (void)GoalCopy::statusLabel(goal.status);
    (void)GoalCopy::phaseLabel(goal.phase);
    (void)GoalCopy::phaseActive(goal.phase);
    (void)GoalCopy::pauseLabel(goal.pauseReason);
    if (goal.unblock) {
        (void)GoalCopy::doorControl(goal.unblock->door, goal.owner ? goal.owner->kind : QString());
        (void)GoalCopy::doorHint(goal.unblock->door, goal.unblock->resumeRepeatsAction);
        (void)GoalCopy::resumeErrorText(goal.unblock->code, {});
        (void)GoalCopy::reviseErrorText(goal.unblock->code, goal.unblock->door);
    }
    if (goal.operational && goal.operational->effect)
        (void)GoalCopy::effectLabel(goal.operational->effect->verdict);
    if (goal.outcome) {
        const QString reason = GoalCopy::outcomeReason(*goal.outcome, goal);
        require(!reason.isEmpty() || goal.outcome->reason.isEmpty());
        const QStringList facts = GoalCopy::outcomeFacts(*goal.outcome);
        require(facts.size() <= goal.outcome->proof.value_or(QList<GoalOutcome::Item>()).size()
                                    + goal.outcome->gaps.value_or(QList<GoalOutcome::Item>()).size());
    }
    (void)goal.ownerLabel();
    (void)goal.needsReview();
    const std::optional<double> fraction = goal.progressFraction();
    require(!fraction || (*fraction >= 0 && *fraction <= 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QJsonValue> parsed = FuzzJson::document(data, size);
    if (!parsed)
        return 0;
    const QJsonValue& document = *parsed;
    if (const auto goal = roundTrip<ProjectGoal>(document))
        words(*goal);
    if (const auto envelope = roundTrip<ProjectGoalEnvelope>(document); envelope && envelope->goal)
        words(*envelope->goal);
    if (const auto raise = roundTrip<ProjectGoalBudgetRaise>(document))
        (void)raise->summary();
    if (const auto revision = roundTrip<ProjectGoalRevision>(document))
        require(!revision->outcomeLine().isEmpty());
    return 0;
}
