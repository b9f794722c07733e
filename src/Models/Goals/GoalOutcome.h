#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The verdict of a finished goal, with the facts that support it and those that fell
// short. Read strictly, like the goal that holds it.
struct GoalOutcome {
    // One fact: its kind, how many there were and the individual entries.
    struct Item {
        QString kind;
        std::optional<qint64> count;
        std::optional<QStringList> items;

        static Item fromJson(const QJsonValue& value);
        QJsonObject toJson() const;
        bool operator==(const Item&) const = default;
    };

    QString verdict;
    QString reason;
    std::optional<QList<Item>> proof;
    std::optional<QList<Item>> gaps;

    // Throws DecodeError.
    static GoalOutcome fromJson(const QJsonValue& value);
    // The keys in the order they are read; absent members are left out.
    QJsonObject toJson() const;

    bool operator==(const GoalOutcome&) const = default;
};

size_t qHash(const GoalOutcome::Item& item, size_t seed = 0);
size_t qHash(const GoalOutcome& outcome, size_t seed = 0);
