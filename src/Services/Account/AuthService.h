#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Account/User.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The client side of the service's account endpoints. The session is the cookie
// "qx-v2-session" that the service sets at sign-in and the client's cookie store keeps;
// this service never reads or sets it, and deletes it only at sign-out.
//
// The sign-in operations throw the client's APIError unchanged; nothing is validated,
// retried or translated here. Holds the client and nothing else.
class AuthService {
public:
    explicit AuthService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    static inline const QString sessionCookieName = QStringLiteral("qx-v2-session");

    // POST "api/v2/auth/login" with {"email": trimmed, "password": as typed}.
    QCoro::Task<User> login(QString email, QString password, CancellationToken cancel = {}) const;

    // POST "api/v2/auth/signup" with "email" (trimmed), "password", "time_zone", and
    // "full_name" only when given and not empty (sent unchanged otherwise).
    QCoro::Task<User> signup(QString email, QString password, std::optional<QString> fullName,
                             CancellationToken cancel = {}) const;

    // POST "api/v2/auth/google/native" with {"id_token", "time_zone"}.
    QCoro::Task<User> loginWithGoogle(QString idToken, CancellationToken cancel = {}) const;

    // POST "api/v2/auth/logout" with {}, whatever its outcome (offline included), then
    // deletes every "qx-v2-session" cookie the store holds for the service (any path).
    // Never throws.
    QCoro::Task<void> logout(CancellationToken cancel = {}) const;
    // Only the request of logout(): tells the service, ignores the outcome, leaves the
    // cookies alone. Never throws. For a caller that decides afterwards whether the
    // session it meant to end is still the one in the store.
    QCoro::Task<void> sendLogout(CancellationToken cancel = {}) const;

    // GET "api/v2/auth/me": who the session cookie signs in (a bare User).
    QCoro::Task<User> me(CancellationToken cancel = {}) const;

    // Removes the session cookies stored for the service's host, on any path; other
    // cookies and other hosts' cookies stay.
    // Returns how many were removed.
    static int deleteSessionCookies(APIClient& api);
    int deleteSessionCookies() const { return deleteSessionCookies(*m_api); }

    // The e-mail as sent: white space and line breaks removed at both ends, case kept.
    static QString trimmedEmail(const QString& email);
    // The IANA name of the device's current time zone.
    static QString currentTimeZone();

private:
    APIClient* m_api;
};
