#pragma once

#include "Models/Creation/ClarifyOption.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One clarifying question of a generation round. Keys: "key", "question", "options",
// "multiSelect" (camelCase, as the service writes it).
struct ClarifyQuestion {
    std::optional<QString> key;      // the service's name for the question; sent back with the answer
    std::optional<QString> question; // the question as shown
    std::optional<QList<ClarifyOption>> options;
    std::optional<bool> multiSelect; // several options may be picked

    // The question's identity: `key`, else `question`, else the empty text (so two
    // questions with neither share one identity).
    QString id() const;

    // Strict: a member of another JSON type, or one option that fails, fails the
    // question. Throws DecodeError.
    static ClarifyQuestion fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const ClarifyQuestion&) const = default;
};
