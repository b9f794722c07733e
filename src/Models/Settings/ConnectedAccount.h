#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One outside account connected for the user or an employee; identified by `id`. Read
// strictly: "id" is a required text, the others may be missing or null, and a member of
// another type fails the record.
struct ConnectedAccount {
    QString id;
    std::optional<QString> connectorSlug;   // "connector_slug"
    std::optional<QString> provider;
    std::optional<QString> authKind;        // "auth_kind"
    std::optional<QString> status;
    std::optional<QString> displayName;     // "display_name"
    std::optional<QString> lastValidatedAt; // "last_validated_at"
    std::optional<QString> errorMessage;    // "error_message"

    // Works: its status (taken as "active" when absent), in any letter case, is "active" or
    // "connected", and it holds no error text.
    bool healthy() const;

    // Throws DecodeError.
    static ConnectedAccount fromJson(const QJsonValue& value);

    bool operator==(const ConnectedAccount&) const = default;
};
