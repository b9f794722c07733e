#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The plan of work the service proposes for a goal of a project, and what the work-plan
// endpoint says of it. All three records read member by member: a member that is missing,
// null or of another type takes its default; a record fails only when it is not an object.

// One step: what is to be done, why, and who would do it.
struct GoalWorkPlanItem {
    QString objective;
    QString rationale;
    // "agent" (an employee, by its label), "team", "hire", "playbook" (a specialist hired
    // from the catalogue), "build" (a specialist built anew); any other text reads as "agent".
    QString assigneeKind = QStringLiteral("agent"); // "assignee_kind"
    QString assigneeLabel;                          // "assignee_label"
    std::optional<QString> metricKey;               // "metric_key"
    std::optional<double> metricTarget;             // "metric_target", also from numeric text; finite

    static GoalWorkPlanItem fromJson(const QJsonValue& value); // throws DecodeError
    QJsonObject toJson() const;

    // Who does the step, in words: "team Sales", "hire someone from the catalogue" …
    QString assigneeLine() const;
    // Whether the step brings somebody new on board, which costs tokens.
    bool bringsSomebodyNew() const;

    bool operator==(const GoalWorkPlanItem&) const = default;
};

struct GoalWorkPlan {
    QString status = QStringLiteral("waiting"); // "proposed" is the one the owner answers
    std::optional<QString> updatedAt;           // "updated_at", as sent
    std::optional<QString> cooldownUntil;       // "cooldown_until", as sent
    // Read whole: one element that is not an object empties the list.
    QList<GoalWorkPlanItem> items;

    static GoalWorkPlan fromJson(const QJsonValue& value); // throws DecodeError
    QJsonObject toJson() const;

    // The steps that bring somebody new on board.
    qsizetype payingItems() const;
    // A proposal the owner can answer: proposed, with at least one step.
    bool isOpenProposal() const;

    bool operator==(const GoalWorkPlan&) const = default;
};

struct GoalWorkPlanState {
    std::optional<QString> decisionMode; // "decision_mode", stored only
    std::optional<GoalWorkPlan> plan;    // absent also when "plan" is not an object
    bool cooling = false;                // the service waits after a plan was sent back

    static GoalWorkPlanState fromJson(const QJsonValue& value); // throws DecodeError
    QJsonObject toJson() const;

    bool operator==(const GoalWorkPlanState&) const = default;
};

size_t qHash(const GoalWorkPlanItem& item, size_t seed = 0);
size_t qHash(const GoalWorkPlan& plan, size_t seed = 0);
size_t qHash(const GoalWorkPlanState& state, size_t seed = 0);
