#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// How the service handles one failed step of a project goal: the step that failed, the
// step it runs in its place while there is one, and how far the matter is settled. Only
// "id" is required (DecodeError); every other member is read on its own and takes its
// fallback when missing, null or of another type.
struct GoalFailureResolution {
    // A goal named inside a resolution; all three texts are required (DecodeError).
    struct GoalRef {
        QString id;
        QString objective;
        QString status;

        static GoalRef fromJson(const QJsonValue& value);
        QJsonObject toJson() const;
        bool operator==(const GoalRef&) const = default;
    };

    QString id;
    QString failedChildGoalID;                // "failed_child_goal_id"; a drop names the step by it
    std::optional<GoalRef> failedChild;       // "failed_child"; absent when it does not read
    std::optional<QString> replacementGoalID; // "replacement_goal_id"
    std::optional<GoalRef> replacementGoal;   // "replacement_goal"
    QString status = openStatus;              // a resolution without a status is open
    std::optional<QString> reason;
    std::optional<QString> createdAt;         // "created_at", as the service writes it

    static inline const QString openStatus = QStringLiteral("open");

    static GoalFailureResolution fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    // Not settled yet (the status is exactly "open"); a replacement may be under way.
    bool isOpen() const { return status == openStatus; }

    bool operator==(const GoalFailureResolution&) const = default;
};

size_t qHash(const GoalFailureResolution::GoalRef& ref, size_t seed = 0);
size_t qHash(const GoalFailureResolution& resolution, size_t seed = 0);
