#pragma once

#include "Models/Goals/GoalPendingReviewRef.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One goal of an employee's or team's list. Read strictly: "id" is a required text and
// every other member, when present and not null, must have its type ("target" a number,
// "version" a whole number, "pending_review" a readable review); otherwise the goal
// cannot be read and the list drops it.
struct GoalListItem {
    QString id;
    std::optional<QString> objective;
    std::optional<QString> status;
    std::optional<double> target;
    std::optional<double> current;
    std::optional<QString> unit;
    std::optional<QString> executionMode; // "execution_mode"
    std::optional<QString> title;
    std::optional<QString> summary;
    std::optional<QString> name;
    std::optional<qint64> version;
    std::optional<QString> definitionOfDone;            // "definition_of_done"
    std::optional<GoalPendingReviewRef> pendingReview; // "pending_review"

    // Throws DecodeError.
    static GoalListItem fromJson(const QJsonValue& value);
    // The same keys, only the optional members that are present.
    QJsonObject toJson() const;

    // What the goal is called: the first of title, objective, summary and name that is
    // more than spaces and tabs, trimmed of them (line breaks stay, so a line break alone
    // counts as text); the empty text when none is.
    QString label() const;

    bool operator==(const GoalListItem&) const = default;
};
