#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A question that a goal's running work puts to the owner, with its answers. Read
// strictly: a required member that is missing or null, or any member of another type,
// fails the decision and the goal that holds it.
struct GoalOwnerDecision {
    // One answer; identified by `id`.
    struct Option {
        QString id;
        QString label;
        std::optional<QString> state;
        std::optional<qint64> reach;      // how many people the option can reach
        std::optional<bool> marketFit;    // "market_fit"
        std::optional<QString> next;      // "sign_in": the owner signs in first
        std::optional<QString> hint;      // "ready", "signin", "no_contacts", "no_list", …
        std::optional<QString> service;
        std::optional<QStringList> hosts;
        std::optional<bool> chosen;

        static Option fromJson(const QJsonValue& value);
        QJsonObject toJson() const;
        bool operator==(const Option&) const = default;
    };

    QString kind;
    QString code;
    QList<Option> options;
    std::optional<QString> chosenId; // "chosen_id": absent while the question is open

    // Throws DecodeError.
    static GoalOwnerDecision fromJson(const QJsonValue& value);
    // The keys in the order they are read; absent members are left out.
    QJsonObject toJson() const;

    bool operator==(const GoalOwnerDecision&) const = default;
};

size_t qHash(const GoalOwnerDecision::Option& option, size_t seed = 0);
size_t qHash(const GoalOwnerDecision& decision, size_t seed = 0);
