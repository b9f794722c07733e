#include "Services/Account/AuthService.h"

#include "Models/Account/AuthResponse.h"
#include "Net/Http/PersistentCookieJar.h"

#include <QTimeZone>

namespace {

QCoro::Task<User> userOf(QCoro::Task<AuthResponse> reply)
{
    const AuthResponse response = co_await reply;
    co_return response.user;
}

} // namespace

QString AuthService::trimmedEmail(const QString& email)
{
    // QChar::isSpace covers the Unicode spaces and line and paragraph separators.
    return email.trimmed();
}

QString AuthService::currentTimeZone()
{
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

QCoro::Task<User> AuthService::login(QString email, QString password, CancellationToken cancel) const
{
    JSONObject body;
    body.insert(QStringLiteral("email"), trimmedEmail(email));
    body.insert(QStringLiteral("password"), password);
    return userOf(m_api->postJSON<AuthResponse>(QStringLiteral("api/v2/auth/login"), std::move(body), std::nullopt,
                                                std::move(cancel)));
}

QCoro::Task<User> AuthService::signup(QString email, QString password, std::optional<QString> fullName,
                                      CancellationToken cancel) const
{
    JSONObject body;
    body.insert(QStringLiteral("email"), trimmedEmail(email));
    body.insert(QStringLiteral("password"), password);
    body.insert(QStringLiteral("time_zone"), currentTimeZone());
    if (fullName && !fullName->isEmpty())
        body.insert(QStringLiteral("full_name"), *fullName);
    return userOf(m_api->postJSON<AuthResponse>(QStringLiteral("api/v2/auth/signup"), std::move(body), std::nullopt,
                                                std::move(cancel)));
}

QCoro::Task<User> AuthService::loginWithGoogle(QString idToken, CancellationToken cancel) const
{
    JSONObject body;
    body.insert(QStringLiteral("id_token"), idToken);
    body.insert(QStringLiteral("time_zone"), currentTimeZone());
    return userOf(m_api->postJSON<AuthResponse>(QStringLiteral("api/v2/auth/google/native"), std::move(body),
                                                std::nullopt, std::move(cancel)));
}

QCoro::Task<void> AuthService::logout(CancellationToken cancel) const
{
    APIClient* api = m_api; // the cookies are removed after the await (see APIClient)
    auto request = sendLogout(std::move(cancel));
    co_await request;
    deleteSessionCookies(*api);
}

QCoro::Task<void> AuthService::sendLogout(CancellationToken cancel) const
{
    try {
        // Sent while the session cookie is still in the store.
        co_await m_api->postJSONRaw(QStringLiteral("api/v2/auth/logout"), {}, cancel);
    } catch (...) {
        // Any outcome leads to the local sign-out alike.
    }
}

QCoro::Task<User> AuthService::me(CancellationToken cancel) const
{
    return m_api->get<User>(QStringLiteral("api/v2/auth/me"), {}, std::move(cancel));
}

int AuthService::deleteSessionCookies(APIClient& api)
{
    PersistentCookieJar& jar = api.cookieJar();
    const QByteArray name = sessionCookieName.toUtf8();
    int removed = 0;
    for (const QNetworkCookie& cookie : jar.cookies()) {
        if (cookie.name() != name)
            continue;
        // Every path of the service counts: a session cookie scoped below the root would
        // still go with the requests under it. The store decides what matches the host.
        QUrl url = api.baseURL();
        url.setPath(cookie.path().isEmpty() ? QStringLiteral("/") : cookie.path());
        if (jar.cookiesForUrl(url).contains(cookie) && jar.deleteCookie(cookie))
            ++removed;
    }
    return removed;
}
