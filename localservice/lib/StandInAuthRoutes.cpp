// The account endpoints: e-mail sign-in and sign-up, the session check and sign-out.
// The session is the cookie "qx-v2-session", set at sign-in and checked by every
// route that needs a signed-in user.

#include "LocalServer.h"
#include "StandInRoutes.h"
#include "StandInState.h"

#include <QDateTime>
#include <QUuid>

namespace {

// Ends both sign-in and sign-up: opens a session, hands its token over as a cookie and sends the
// user record. Both callers hold state.mutex, which has to stay so because the session is added to
// the shared state and the account lives in it.
void signedIn(httplib::Response& res, StandInState& state, const StandInAccount& account)
{
    const std::string token = state.openSession(account.id);
    res.set_header("Set-Cookie", StandInState::setSessionCookie(token));
    QJsonObject reply;
    reply.insert(QStringLiteral("user"), account.user);
    StandInHttp::json(res, 200, reply);
}

} // namespace

void installAuthRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    server.route("POST", "/api/v2/auth/login", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        const auto body = StandInHttp::body(req);
        // A body that could not be read leaves both texts empty and so gets the same 400 as
        // missing fields.
        const std::string email = body ? StandInState::lower(StandInHttp::text(*body, "email")) : std::string();
        const std::string password = body ? StandInHttp::text(*body, "password") : std::string();
        if (email.empty() || password.empty())
            return StandInHttp::error(res, 400, "Email and password are required.");
        std::lock_guard lock(state.mutex);
        // An unknown e-mail, an account without a password and a wrong password share one reply,
        // so the client cannot tell them apart. The empty hash is tested before any hashing is
        // done.
        auto it = state.accounts.find(email);
        if (it == state.accounts.end() || it->second.passwordHash.isEmpty()
            || StandInState::hashPassword(it->second.salt, password) != it->second.passwordHash)
            return StandInHttp::error(res, 401, "Invalid email or password.");
        signedIn(res, state, it->second);
    });

    server.route("POST", "/api/v2/auth/signup", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        const auto body = StandInHttp::body(req);
        if (!body)
            return StandInHttp::error(res, 400, "Email and password are required.");
        const std::string email = StandInHttp::text(*body, "email");
        const std::string password = StandInHttp::text(*body, "password");
        if (email.empty() || password.empty())
            return StandInHttp::error(res, 400, "Email and password are required.");
        const auto at = email.find('@');
        // Needs an "@" with something on both sides and no space: "a@b" passes, "@b" and "a@" do
        // not.
        if (at == std::string::npos || at == 0 || at + 1 >= email.size() || email.find(' ') != std::string::npos)
            return StandInHttp::error(res, 400, "Enter a valid e-mail address.");
        // The size counts bytes, so a letter outside ASCII counts more than once in UTF-8.
        if (password.size() < 8)
            return StandInHttp::error(res, 400, "Password must be at least 8 characters.");
        // Held from the duplicate check to the insertion; otherwise two sign-ups for one address
        // could both find it free.
        std::lock_guard lock(state.mutex);
        const std::string key = StandInState::lower(email);
        if (state.accounts.count(key))
            return StandInHttp::error(res, 409, "An account with this e-mail already exists.");

        StandInAccount account;
        account.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        account.user.insert(QStringLiteral("id"), QString::fromStdString(account.id));
        // The record keeps the spelling the user typed; only the key is lower-cased.
        account.user.insert(QStringLiteral("email"), QString::fromStdString(email));
        // A missing or non-text name reads as empty, and the key is then left out.
        const QString fullName = body->value(QLatin1String("full_name")).toString();
        if (!fullName.isEmpty())
            account.user.insert(QStringLiteral("full_name"), fullName);
        account.user.insert(QStringLiteral("email_verified"), false);
        account.user.insert(QStringLiteral("auth_provider"), QStringLiteral("email"));
        account.salt = StandInState::newSalt();
        account.passwordHash = StandInState::hashPassword(account.salt, password);
        // Has to come before the account is moved into the map, as its id is still read here.
        state.directory[account.id] = StandInDirectory{};
        const auto inserted = state.accounts.emplace(key, std::move(account)).first;
        // Uses the stored account, because the local one has been moved from.
        signedIn(res, state, inserted->second);
    });

    server.route("GET", "/api/v2/auth/me", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        std::lock_guard lock(state.mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
        if (!account)
            return;
        StandInHttp::json(res, 200, account->user);
    });

    server.route("POST", "/api/v2/auth/logout", [statePtr](const httplib::Request& req, httplib::Response& res) {
        StandInState& state = *statePtr;
        {
            std::lock_guard lock(state.mutex);
            // Erasing a token that is not there does nothing, so signing out twice, or without a
            // session, still succeeds and clears the cookie.
            state.sessions.erase(StandInState::cookie(req, StandInState::sessionCookie));
        }
        res.set_header("Set-Cookie", StandInState::clearSessionCookie());
        StandInHttp::ok(res);
    });
}
