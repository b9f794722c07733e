#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The service's one-glance summary of a project: goals in flight and reached, open and
// stuck tasks, spend against the ceiling and the latest delivered result. Every part reads
// on its own: a part whose value is missing, null or not an object is absent and the others
// still read. Inside a part nothing fails: counts and amounts go through LooseNumber (a
// number, a fraction where a count is wanted, or numeric text; 0 when unreadable), and the
// flags count only as JSON booleans.
struct ProjectHealth {
    struct Goals {
        qint64 active = 0;
        qint64 achieved = 0;
        bool operator==(const Goals&) const = default;
    };
    struct Tasks {
        qint64 open = 0;
        qint64 stuck = 0;
        bool operator==(const Tasks&) const = default;
    };
    // US dollars.
    struct Spend {
        double spentUsd = 0;  // "spent_usd"
        double budgetUsd = 0; // "budget_usd": 0 or less means no ceiling
        double ratio = 0;
        bool warn = false;     // near the ceiling
        bool exceeded = false; // over it
        bool blocked = false;  // work paused on money
        bool operator==(const Spend&) const = default;
    };
    struct LastResult {
        std::optional<QString> taskID;      // "task_id"
        QString text;
        std::optional<QString> deliveredAt; // "delivered_at", ISO-8601 as sent
        bool operator==(const LastResult&) const = default;
    };

    std::optional<Goals> goals;
    std::optional<Tasks> tasks;
    std::optional<Spend> spend;
    std::optional<LastResult> lastResult; // "last_result"
    std::optional<QString> asOf;          // "as_of", ISO-8601 as sent

    // Throws DecodeError only when the value is not an object.
    static ProjectHealth fromJson(const QJsonValue& value);
    // The same keys; absent parts and members are left out.
    QJsonObject toJson() const;

    bool operator==(const ProjectHealth&) const = default;
};

size_t qHash(const ProjectHealth::Goals& goals, size_t seed = 0);
size_t qHash(const ProjectHealth::Tasks& tasks, size_t seed = 0);
size_t qHash(const ProjectHealth::Spend& spend, size_t seed = 0);
size_t qHash(const ProjectHealth::LastResult& result, size_t seed = 0);
size_t qHash(const ProjectHealth& health, size_t seed = 0);
