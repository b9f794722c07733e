// Google sign-in for local runs and the tests (StandInGoogleRoutes.h): Google's
// authorization and token endpoints as an installed application meets them, and the
// service's native Google sign-in that takes the ID token they issue.

#include "StandInGoogleRoutes.h"

#include "LocalServer.h"
#include "StandInState.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include <map>
#include <memory>
#include <mutex>

namespace {

// Plays both sides of an installed-application OAuth sign-in with a proof key. The authorization
// route stores a Grant under a fresh code, the token route trades that code for an ID token, and
// the native route trades the token for a session in the shared state. The three handlers share
// one StandInGoogle through a shared_ptr, so a caller has to pass through them in that order. The
// two maps have their own mutex, which is released before the state's mutex is taken, so the two
// are not held together.
const QString clientDomain = QStringLiteral(".apps.googleusercontent.com");

// What the stand-in Google remembers between its two endpoints and the service.
struct StandInGoogle {
    // What the authorization request fixed and the later steps are held to: the token route
    // compares the client, the address and the challenge, while the e-mail and nonce go into the
    // ID token.
    struct Grant {
        std::string clientID;
        std::string redirectURI;
        std::string challenge;
        std::string email;
        std::string nonce;
    };
    // Guards both maps, as the server may run handlers on several threads. The handlers copy what
    // they need out of a map and release the lock before they write a successful answer.
    std::mutex mutex;
    std::map<std::string, Grant> codes;         // authorization code → grant (used once)
    std::map<std::string, std::string> tokens;  // ID token → e-mail
};

// The padding is dropped because both JWT parts and S256 challenges are defined without it: a
// 32-byte SHA-256 digest gives 43 characters instead of 44.
QString base64url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// A form body (application/x-www-form-urlencoded) as name → first value.
std::map<std::string, std::string> formFields(const std::string& body)
{
    QString text = QString::fromStdString(body);
    // QUrlQuery leaves a plus sign alone, while form encoding uses it for a space. The replacement
    // has to come before decoding: a real plus arrives as %2B and is still encoded here, so it
    // survives.
    text.replace(QLatin1Char('+'), QLatin1String("%20"));
    const QUrlQuery query(text);
    std::map<std::string, std::string> fields;
    const auto items = query.queryItems(QUrl::FullyDecoded);
    // emplace does not overwrite, so "a=1&a=2" yields "1" for a.
    for (const auto& [name, value] : items)
        fields.emplace(name.toStdString(), value.toStdString());
    return fields;
}

// A missing field reads as an empty string, so the token route needs no separate presence checks:
// an empty code matches no stored code, and an empty client_id differs from the non-empty one in
// the grant.
std::string field(const std::map<std::string, std::string>& fields, const std::string& name)
{
    const auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
}

// Google accepts loopback redirect addresses for desktop clients, at any port.
bool isLoopbackRedirect(const QUrl& url)
{
    const QString host = url.host();
    return url.isValid() && url.scheme() == u"http" && url.port() > 0
        && (host == u"127.0.0.1" || host == u"localhost" || host == u"::1") && url.userInfo().isEmpty()
        && !url.hasFragment();
}

// The text goes into the markup unescaped, so pass fixed wording and not request data, as both
// callers do.
void page(httplib::Response& res, int status, const std::string& text)
{
    res.status = status;
    res.set_content("<!doctype html><html><body><p>" + text + "</p></body></html>", "text/html; charset=utf-8");
}

void redirect(httplib::Response& res, QUrl target, const std::vector<std::pair<QString, QString>>& items)
{
    // Starting from the target's own query keeps parameters the application already put into its
    // redirect address.
    QUrlQuery query(target);
    // Values are percent-encoded first because addQueryItem expects encoded input; a "&" or "%"
    // inside the caller's state would otherwise be read as query syntax.
    for (const auto& [name, value] : items)
        query.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    target.setQuery(query);
    res.status = 302;
    res.set_header("Location", target.toString(QUrl::FullyEncoded).toStdString());
    res.set_header("Cache-Control", "no-store");
}

void googleError(httplib::Response& res, int status, const char* error, const char* description)
{
    QJsonObject body;
    body.insert(QStringLiteral("error"), QString::fromLatin1(error));
    body.insert(QStringLiteral("error_description"), QString::fromLatin1(description));
    StandInHttp::json(res, status, body);
}

// An ID token in Google's shape (header, claims, signature); the stand-in recognises its
// own tokens by keeping them, not by checking the signature.
std::string idToken(const StandInGoogle::Grant& grant)
{
    QJsonObject header{{QStringLiteral("alg"), QStringLiteral("RS256")}, {QStringLiteral("typ"), QStringLiteral("JWT")}};
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // "sub" is the first 21 hex digits of the e-mail's SHA-256, so one address keeps the same
    // subject across sign-ins without anything being stored. "exp" is one hour after "iat".
    QJsonObject claims{{QStringLiteral("iss"), QStringLiteral("https://accounts.google.com")},
                       {QStringLiteral("aud"), QString::fromStdString(grant.clientID)},
                       {QStringLiteral("sub"), QString::fromLatin1(QCryptographicHash::hash(QByteArray::fromStdString(grant.email),
                                                                                           QCryptographicHash::Sha256)
                                                                      .toHex()
                                                                      .left(21))},
                       {QStringLiteral("email"), QString::fromStdString(grant.email)},
                       {QStringLiteral("email_verified"), true},
                       {QStringLiteral("nonce"), QString::fromStdString(grant.nonce)},
                       {QStringLiteral("iat"), now},
                       {QStringLiteral("exp"), now + 3600}};
    return (base64url(QJsonDocument(header).toJson(QJsonDocument::Compact)) + QLatin1Char('.')
            + base64url(QJsonDocument(claims).toJson(QJsonDocument::Compact)) + QLatin1Char('.')
            + base64url(QByteArray::fromHex(QByteArray::fromStdString(StandInState::randomToken()))))
        .toStdString();
}

} // namespace

void installGoogleRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    auto google = std::make_shared<StandInGoogle>();

    server.route("GET", "/google/o/oauth2/v2/auth", [statePtr, google](const httplib::Request& req, httplib::Response& res) {
        const QString clientID = QString::fromStdString(req.get_param_value("client_id"));
        // The second test refuses an identifier that is nothing but the suffix.
        if (!clientID.endsWith(clientDomain) || clientID.size() == clientDomain.size())
            return page(res, 401, "Error 401: invalid_client. The OAuth client was not found.");
        const QUrl redirectURI(QString::fromStdString(req.get_param_value("redirect_uri")), QUrl::StrictMode);
        // Faults found up to here are shown as a page, because there is no accepted address to
        // redirect to yet. Later faults go through fail.
        if (!isLoopbackRedirect(redirectURI))
            return page(res, 400, "Error 400: redirect_uri_mismatch.");
        const QString state = QString::fromStdString(req.get_param_value("state"));
        // State is echoed only when the request had one, so the application can match an error to
        // its own request.
        const auto fail = [&](const char* error) {
            std::vector<std::pair<QString, QString>> items{{QStringLiteral("error"), QString::fromLatin1(error)}};
            if (!state.isEmpty())
                items.emplace_back(QStringLiteral("state"), state);
            redirect(res, redirectURI, items);
        };
        // Splitting gives whole-word matching: "openid email" contains the scope, "openidx" does
        // not.
        const QStringList scopes = QString::fromStdString(req.get_param_value("scope")).split(QLatin1Char(' '));
        // 43 is the exact length of an unpadded base64url SHA-256 digest, so a challenge of
        // another length could not match a verifier later.
        if (req.get_param_value("response_type") != "code" || !scopes.contains(QStringLiteral("openid"))
            || req.get_param_value("code_challenge_method") != "S256" || req.get_param_value("code_challenge").size() != 43)
            return fail("invalid_request");

        // Lower-cased because the native route later uses this address unchanged as the key into
        // the accounts.
        std::string email = StandInState::lower(req.get_param_value("login_hint"));
        if (email.empty()) {
            const auto accounts = statePtr->seed.value(QLatin1String("accounts")).toArray();
            if (!accounts.isEmpty())
                email = StandInState::lower(accounts.first().toObject().value(QLatin1String("email")).toString().toStdString());
        }
        // Reached when there is no hint and no seeded account with an e-mail. Refusing here also
        // keeps empty addresses out of the grants, which the native route relies on.
        if (email.empty())
            return fail("access_denied");

        const std::string code = "4/" + StandInState::randomToken();
        {
            std::lock_guard lock(google->mutex);
            // The redirect address is kept as the raw request text, not as the parsed QUrl,
            // because the token route compares strings and a normalised form could differ from
            // what the client sends again.
            google->codes[code] = {clientID.toStdString(), req.get_param_value("redirect_uri"),
                                   req.get_param_value("code_challenge"), email, req.get_param_value("nonce")};
        }
        redirect(res, redirectURI,
                 {{QStringLiteral("state"), state},
                  {QStringLiteral("code"), QString::fromStdString(code)},
                  {QStringLiteral("scope"), QStringLiteral("email profile openid")}});
    });

    server.route("POST", "/google/token", [google](const httplib::Request& req, httplib::Response& res) {
        const auto fields = formFields(req.body);
        if (field(fields, "grant_type") != "authorization_code")
            return googleError(res, 400, "unsupported_grant_type", "Invalid grant_type.");
        StandInGoogle::Grant grant;
        {
            std::lock_guard lock(google->mutex);
            const auto it = google->codes.find(field(fields, "code"));
            if (it == google->codes.end())
                return googleError(res, 400, "invalid_grant", "Malformed auth code.");
            // Copied before the erase, which invalidates the iterator; the checks below then work
            // on the copy without the lock.
            grant = it->second;
            google->codes.erase(it); // a code is good for one exchange, right or wrong
        }
        if (field(fields, "client_id") != grant.clientID)
            return googleError(res, 401, "invalid_client", "The OAuth client was not found.");
        if (field(fields, "redirect_uri") != grant.redirectURI)
            return googleError(res, 400, "redirect_uri_mismatch", "Bad Request");
        const QByteArray verifier = QByteArray::fromStdString(field(fields, "code_verifier"));
        // 43 to 128 characters is the range PKCE (RFC 7636) gives a verifier. Hashing it and
        // encoding the digest must reproduce the challenge stored with the code.
        if (verifier.size() < 43 || verifier.size() > 128
            || base64url(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)).toStdString() != grant.challenge)
            return googleError(res, 400, "invalid_grant", "Invalid code verifier.");

        const std::string token = idToken(grant);
        {
            std::lock_guard lock(google->mutex);
            // Recorded before the reply is written, so a client that signs in as soon as it has
            // the token finds it known.
            google->tokens[token] = grant.email;
        }
        QJsonObject reply;
        reply.insert(QStringLiteral("access_token"), QString::fromStdString("ya29." + StandInState::randomToken()));
        reply.insert(QStringLiteral("expires_in"), 3599);
        reply.insert(QStringLiteral("scope"), QStringLiteral("openid https://www.googleapis.com/auth/userinfo.email "
                                                             "https://www.googleapis.com/auth/userinfo.profile"));
        reply.insert(QStringLiteral("token_type"), QStringLiteral("Bearer"));
        reply.insert(QStringLiteral("id_token"), QString::fromStdString(token));
        StandInHttp::json(res, 200, reply);
    });

    server.route("POST", "/api/v2/auth/google/native", [statePtr, google](const httplib::Request& req, httplib::Response& res) {
        const auto body = StandInHttp::body(req);
        const std::string token = body ? StandInHttp::text(*body, "id_token") : std::string();
        if (token.empty())
            return StandInHttp::error(res, 400, "id_token is required.");
        // An empty address stands for an unknown token, which works because grants do not carry
        // empty addresses.
        std::string email;
        {
            std::lock_guard lock(google->mutex);
            const auto it = google->tokens.find(token);
            if (it != google->tokens.end())
                email = it->second;
        }
        if (email.empty())
            return StandInHttp::error(res, 401, "Invalid Google token.");

        StandInState& state = *statePtr;
        std::lock_guard lock(state.mutex);
        auto it = state.accounts.find(email);
        if (it == state.accounts.end()) {
            StandInAccount account;
            account.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
            account.user.insert(QStringLiteral("id"), QString::fromStdString(account.id));
            account.user.insert(QStringLiteral("email"), QString::fromStdString(email));
            account.user.insert(QStringLiteral("email_verified"), true);
            account.user.insert(QStringLiteral("auth_provider"), QStringLiteral("google"));
            // This must come before the account is moved into the map on the next line, since
            // account.id may be empty after the move.
            state.directory[account.id] = StandInDirectory{};
            // The iterator is pointed at the new entry, so the session and reply below serve new
            // and existing accounts alike.
            it = state.accounts.emplace(email, std::move(account)).first;
        }
        const std::string session = state.openSession(it->second.id);
        res.set_header("Set-Cookie", StandInState::setSessionCookie(session));
        QJsonObject reply;
        reply.insert(QStringLiteral("user"), it->second.user);
        StandInHttp::json(res, 200, reply);
    });
}
