#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One key the user holds with a language-model provider, as the service lists it; never the
// key itself. Identified by `id`. Read strictly: "id" and "provider_slug" are required texts,
// the others may be missing or null, and a member of another type fails the record.
struct LlmApiKey {
    QString id;
    QString providerSlug;             // "provider_slug", as the service spells it
    std::optional<QString> keyLabel;  // "key_label"
    std::optional<bool> isValid;      // "is_valid": only false marks a key that does not work
    std::optional<QString> createdAt; // "created_at", the service's text

    // Throws DecodeError.
    static LlmApiKey fromJson(const QJsonValue& value);
    // The optional members only when present.
    QJsonObject toJson() const;

    bool operator==(const LlmApiKey&) const = default;
};
