#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// An owner's stored key for an outside programming interface, as the employee apps page
// lists it; the key itself is never part of it. Decoded strictly.
struct ExternalApiKey {
    QString id;
    QString slug;
    std::optional<QString> label;
    std::optional<bool> isValid;
    std::optional<QString> suggestionId;
    std::optional<QString> baseUrl;
    std::optional<QString> lastUsedAt;
    std::optional<QString> createdAt;

    static ExternalApiKey fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const ExternalApiKey&) const = default;
};
