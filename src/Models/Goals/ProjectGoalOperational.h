#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The running work of a goal and its subgoals: counts of subgoals and failures, the
// sign-in walls it hit, the measured effect and whether it needs the owner. Read
// strictly: a required member (or a required field inside one) that is missing, null or
// of another type fails the record and the goal that holds it.
struct ProjectGoalOperational {
    // Counts over the goal's subgoals, all required.
    struct Children {
        qint64 total = 0;
        qint64 reached = 0;
        qint64 live = 0;
        qint64 paused = 0;
        qint64 failed = 0;
        qint64 awaitingReview = 0; // "awaiting_review"
        qint64 counted = 0;        // what the progress line counts against; below 1: `total`

        static Children fromJson(const QJsonValue& value);
        QJsonObject toJson() const;
        bool operator==(const Children&) const = default;
    };

    // Failures recorded under the goal, all required.
    struct Failures {
        qint64 total = 0;
        qint64 open = 0;
        qint64 ownerRequired = 0;      // "owner_required"
        qint64 replacementRunning = 0; // "replacement_running"
        qint64 waived = 0;
        qint64 resolved = 0;

        static Failures fromJson(const QJsonValue& value);
        QJsonObject toJson() const;
        bool operator==(const Failures&) const = default;
    };

    // One sign-in wall; every member optional.
    struct AccessBlocker {
        std::optional<QString> goalId; // "goal_id"
        std::optional<QString> agent;
        std::optional<QString> service;
        std::optional<QString> host;
        std::optional<QString> reason;

        static AccessBlocker fromJson(const QJsonValue& value);
        QJsonObject toJson() const;
        bool operator==(const AccessBlocker&) const = default;
    };

    struct Access {
        qint64 blockedChildren = 0; // "blocked_children"
        QList<AccessBlocker> blockers;

        static Access fromJson(const QJsonValue& value);
        QJsonObject toJson() const;
        bool operator==(const Access&) const = default;
    };

    // The measured effect: "caused", "correlated", "no_effect", "no_action" or another verdict.
    struct Effect {
        QString verdict;
        std::optional<QString> metricKey;  // "metric_key"
        std::optional<QString> measuredAt; // "measured_at"

        static Effect fromJson(const QJsonValue& value);
        QJsonObject toJson() const;
        bool operator==(const Effect&) const = default;
    };

    struct Attention {
        bool required = false;
        QString kind;
        QStringList reasons;

        static Attention fromJson(const QJsonValue& value);
        QJsonObject toJson() const;
        bool operator==(const Attention&) const = default;
    };

    Children children;
    Failures failures;
    Access access;
    std::optional<Effect> effect;
    Attention attention;
    bool staffingOpen = false; // "staffing_open"

    // Throws DecodeError.
    static ProjectGoalOperational fromJson(const QJsonValue& value);
    // Each record writes its keys in the order it reads them; absent members are left out.
    QJsonObject toJson() const;

    bool operator==(const ProjectGoalOperational&) const = default;
};

size_t qHash(const ProjectGoalOperational::Children& children, size_t seed = 0);
size_t qHash(const ProjectGoalOperational::Failures& failures, size_t seed = 0);
size_t qHash(const ProjectGoalOperational::AccessBlocker& blocker, size_t seed = 0);
size_t qHash(const ProjectGoalOperational::Access& access, size_t seed = 0);
size_t qHash(const ProjectGoalOperational::Effect& effect, size_t seed = 0);
size_t qHash(const ProjectGoalOperational::Attention& attention, size_t seed = 0);
size_t qHash(const ProjectGoalOperational& operational, size_t seed = 0);
