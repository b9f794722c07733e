#pragma once

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

// The answer to undoing an import: how many contacts of the batch were archived.
struct ContactImportUndoResult {
    std::optional<qint64> archived;

    static ContactImportUndoResult fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const ContactImportUndoResult&) const = default;
};
