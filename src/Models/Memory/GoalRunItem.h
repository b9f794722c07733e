#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One run of an employee's goal, as the goal's run history lists it. Read strictly: every
// member is optional; a present member of another type fails the run ("sequence" takes
// only a whole JSON number, "3" as text fails).
struct GoalRunItem {
    std::optional<QString> id;
    std::optional<QString> deliveryContent; // "delivery_content", Markdown
    std::optional<QString> actionSummary;   // "action_summary"
    std::optional<QString> deliveryKind;    // "delivery_kind"; "goal_reached" for the run that reached it
    std::optional<qint64> sequence;         // the run's number within its goal
    std::optional<QString> finishedAt;      // "finished_at"
    std::optional<QString> deliveredAt;     // "delivered_at"
    std::optional<QString> createdAt;       // "created_at"

    // Throws DecodeError.
    static GoalRunItem fromJson(const QJsonValue& value);
    // The members under the keys they are read from; an absent member is left out.
    QJsonObject toJson() const;

    bool operator==(const GoalRunItem&) const = default;
};
