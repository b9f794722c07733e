#pragma once

#include "Models/Artifacts/ChatTableColumn.h"

#include <QList>
#include <QString>

#include <optional>

// A workspace table's definition: its title, an optional description and its columns in
// display order. "description" may be missing or null; everything else is required.
struct ChatTableDefinition {
    QString id;
    QString name;
    std::optional<QString> description;
    QList<ChatTableColumn> columns;

    // Throws DecodeError.
    static ChatTableDefinition fromJson(const QJsonValue& value);
    // Under the same keys; an absent description is not written.
    QJsonValue toJson() const;

    bool operator==(const ChatTableDefinition&) const = default;
};
