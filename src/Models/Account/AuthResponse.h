#pragma once

#include "Models/Account/User.h"

// The reply of the three sign-in endpoints ("api/v2/auth/login", "api/v2/auth/signup",
// "api/v2/auth/google/native"): {"user": User}. Nothing else of it is read; a reply
// without a decodable "user" fails, also when the user's members stand at the top.
struct AuthResponse {
    User user;

    // Throws DecodeError.
    static AuthResponse fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const AuthResponse&) const = default;
};
