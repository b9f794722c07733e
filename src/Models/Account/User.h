#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The signed-in account as the service describes it. "api/v2/auth/me" answers with a
// bare User; the sign-in endpoints wrap it in an AuthResponse.
//
// Decoding is strict: "id" and "email" must be strings, and an optional member that
// is present and not null must have its own type, or the whole record fails.
struct User {
    QString id;
    QString email;
    std::optional<QString> fullName;     // "full_name"
    std::optional<QString> avatarUrl;    // "avatar_url": absolute or a path on the service
    std::optional<bool> emailVerified;   // "email_verified"
    std::optional<QString> authProvider; // "auth_provider"

    // Throws DecodeError.
    static User fromJson(const QJsonValue& value);
    // Optional members are written only when present.
    QJsonObject toJson() const;

    // All six fields; an absent flag differs from false.
    bool operator==(const User&) const = default;
};
