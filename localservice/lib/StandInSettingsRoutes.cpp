/*
 * Serves an account's settings: mandates, calls, connected apps, payment accounts, plan, keys and
 * company profile. Installing the routes fills an in-memory store from the seed, and the handlers
 * then read and change that store, so changes are never written back to the seed. All handlers but
 * the plain dashboard page go through one wrapper, which takes the state's lock, checks the
 * sign-in and passes in the account's own settings. Writes check the whole request before changing
 * anything; malformed requests get 400 and well-formed but refused values 422.
 */
#include "StandInSettingsRoutes.h"

#include "LocalServer.h"
#include "StandInProjectRoutes.h"
#include "StandInState.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

// What one account's settings pages read and change, guarded by the state's mutex.
struct AccountSettings {
    // An employee without an entry has no mandate, which is answered as null; clearing a mandate
    // therefore erases the entry.
    std::map<std::string, QJsonObject> mandates; // employee id → mandate
    std::map<std::string, QJsonArray> calls;     // employee id → calls, newest first
    // An entry without "agent_id" belongs to the account as a whole and is listed for each
    // employee.
    QJsonArray connectedAccounts;                // with "agent_id" for an employee's
    QJsonArray connectors;
    QJsonArray paymentAccounts;
    QJsonObject plan;
    QJsonArray apiKeys;
    QJsonArray externalCatalog; // outside APIs that take a key
    QJsonArray externalKeys;    // the keys stored for them, without the secret
    QJsonObject profile; // "company_name", "company_website"
};

// A std::map keeps references to its elements valid while others are added, so the settings
// reference given to a handler stays good when another account's entry is created.
struct SettingsStore {
    std::map<std::string, AccountSettings> byAccount; // account id → its settings
};

// A missing member and one that is not a text both come back as an empty text. Where that
// difference matters, the callers test contains() or isString() first.
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// Copies the seeded settings into the store, matched to accounts by e-mail address. It takes the
// state's mutex itself, because it looks accounts up in the shared state.
void seedSettings(StandInState& state, SettingsStore& store)
{
    std::lock_guard lock(state.mutex);
    const auto accounts =
        StandInProjects::seededAccounts(state.seed, QLatin1String("employee_settings"), "seed-settings.json");
    for (const auto& value : accounts) {
        const QJsonObject entry = value.toObject();
        // The address is lower-cased before the lookup, so its spelling in the seed may differ in
        // case. An entry that matches no account is skipped without an error.
        const auto account = state.accounts.find(StandInState::lower(str(entry, "email").toStdString()));
        if (account == state.accounts.end())
            continue;
        const QJsonObject seeded = entry.value(QLatin1String("employee_settings")).toObject();
        // Filed under the account's id, since that is what the request handlers look up. If two
        // entries name the same account, mandates and calls are merged employee by employee, while
        // the lists below are replaced by the later entry.
        AccountSettings& s = store.byAccount[account->second.id];
        const QJsonObject mandates = seeded.value(QLatin1String("mandates")).toObject();
        for (auto it = mandates.begin(); it != mandates.end(); ++it)
            s.mandates[it.key().toStdString()] = it.value().toObject();
        const QJsonObject calls = seeded.value(QLatin1String("calls")).toObject();
        for (auto it = calls.begin(); it != calls.end(); ++it)
            s.calls[it.key().toStdString()] = it.value().toArray();
        // A member missing from the seed reads as an empty array or object, so a partial entry is
        // enough and its other pages are simply empty.
        s.connectedAccounts = seeded.value(QLatin1String("connected_accounts")).toArray();
        s.connectors = seeded.value(QLatin1String("connectors")).toArray();
        s.paymentAccounts = seeded.value(QLatin1String("payment_accounts")).toArray();
        s.plan = seeded.value(QLatin1String("plan")).toObject();
        s.apiKeys = seeded.value(QLatin1String("api_keys")).toArray();
        s.externalCatalog = seeded.value(QLatin1String("external_api_catalog")).toArray();
        s.externalKeys = seeded.value(QLatin1String("external_api_keys")).toArray();
        s.profile = seeded.value(QLatin1String("profile")).toObject();
    }
}

// JSON doesn't tell 3 from 3.0, so both count as whole, while 2.5 and the text "3" do not.
bool isWhole(const QJsonValue& v)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // The finite test comes first because infinity equals its own truncation and would otherwise
    // pass as whole.
    return std::isfinite(d) && d == std::trunc(d);
}

bool isTexts(const QJsonValue& v)
{
    if (!v.isArray())
        return false;
    // The array is kept in a variable so that begin() and end() belong to the same object; two
    // toArray() calls would give iterators of two different temporaries. An empty list passes, as
    // all_of() holds for no items.
    const QJsonArray items = v.toArray();
    return std::all_of(items.begin(), items.end(), [](const QJsonValue& item) { return item.isString(); });
}

// What is wrong with a mandate as a save sends it; nothing when it is whole.
std::optional<std::string> mandateProblem(const QJsonObject& m)
{
    // The checks run in a fixed order and the first failure is the one reported. The range of
    // "af_level" is left to the PUT handler, which answers it with another status.
    for (const char* key : {"version", "af_level"}) {
        if (!m.contains(QLatin1String(key)))
            return std::string("\"") + key + "\" is required";
        if (!isWhole(m.value(QLatin1String(key))))
            return std::string("\"") + key + "\" must be a whole number";
    }
    const QJsonValue financial = m.value(QLatin1String("financial_authority"));
    // A missing member reads as undefined, which is no object either, so absent and wrongly typed
    // share this message.
    if (!financial.isObject())
        return "\"financial_authority\" must be an object";
    // Each limit has to be present but may be null, so contains() is asked before the value is
    // looked at: a member left out is an error, an explicit null is not. 0 passes, -1 is refused.
    for (const char* key : {"max_standard_quote_usd", "max_discount_pct"}) {
        const QJsonObject f = financial.toObject();
        if (!f.contains(QLatin1String(key)))
            return std::string("\"financial_authority.") + key + "\" is required";
        const QJsonValue limit = f.value(QLatin1String(key));
        if (!limit.isNull() && !limit.isDouble())
            return std::string("\"financial_authority.") + key + "\" must be a number or null";
        if (limit.isDouble() && limit.toDouble() < 0)
            return std::string("\"financial_authority.") + key + "\" must not be negative";
    }
    const QJsonValue communication = m.value(QLatin1String("communication_authority"));
    if (!communication.isObject())
        return "\"communication_authority\" must be an object";
    const QJsonObject c = communication.toObject();
    if (!c.contains(QLatin1String("allowed_channels")))
        return "\"communication_authority.allowed_channels\" is required";
    const QJsonValue channels = c.value(QLatin1String("allowed_channels"));
    // Null is accepted here, unlike for "stop_conditions" below, which must be a list even when it
    // is empty.
    if (!channels.isNull() && !isTexts(channels))
        return "\"communication_authority.allowed_channels\" must be a list of texts or null";
    if (!m.contains(QLatin1String("stop_conditions")))
        return "\"stop_conditions\" is required";
    if (!isTexts(m.value(QLatin1String("stop_conditions"))))
        return "\"stop_conditions\" must be a list of texts";
    // Members not named above are not looked at, and the caller stores them as they were sent.
    return std::nullopt;
}

// Whether the outside service would refuse this key (trimmed): a short one, or one that says so.
bool refusedKey(const QString& key)
{
    // Eleven characters are refused and twelve accepted. The prefix is compared case-sensitively,
    // so "Invalid" at the start does not count. The caller has to trim first, or blanks would add
    // to the length.
    return key.size() < 12 || key.startsWith(QLatin1String("invalid"));
}

// Why a secret for the connector is refused, with its status; nothing when it is taken.
std::optional<std::pair<int, std::string>> secretProblem(const QJsonObject& body, const QJsonObject& connector)
{
    // Sorts the request into a key or a login, then checks that this suits the connector. A wrong
    // shape or kind gives 400; a credential that the outside service is taken to refuse gives 422.
    const bool hasKey = body.contains(QLatin1String("api_key"));
    const bool hasLogin = body.contains(QLatin1String("username")) || body.contains(QLatin1String("password"));
    // Equal flags mean that both kinds or neither were sent. One of "username" and "password" is
    // enough to count as a login, so a request with just one gets the more exact message further
    // down.
    if (hasKey == hasLogin)
        return std::make_pair(400, std::string("Send either \"api_key\" or \"username\" and \"password\""));
    // "nango_auth_type" wins whenever it is present, even if it is empty; "auth_type" is the
    // fallback. Upper-casing makes the searches below ignore case, so "ApiKey" is found as
    // "APIKEY".
    const QString type = (connector.contains(QLatin1String("nango_auth_type")) ? str(connector, "nango_auth_type")
                                                                                : str(connector, "auth_type"))
                             .toUpper();
    const bool basic = type.contains(QLatin1String("BASIC"));
    // `basic` is included so that such connectors pass the next check; the branches after it tell
    // the two kinds apart. A type such as "OAUTH2" matches neither and is sent to the website.
    const bool key = basic || type.contains(QLatin1String("API_KEY")) || type.contains(QLatin1String("APIKEY"));
    if (!key)
        return std::make_pair(400, std::string("This app is connected on the website"));
    if (hasLogin) {
        if (!basic)
            return std::make_pair(400, std::string("This app takes an API key"));
        // A user name of blanks counts as missing and gives 400.
        if (!body.value(QLatin1String("username")).isString() || !body.value(QLatin1String("password")).isString()
            || str(body, "username").trimmed().isEmpty())
            return std::make_pair(400, std::string("\"username\" and \"password\" are required"));
        // An empty password is present and is a text, so it passes the shape check and stands for
        // a login the service turned down. It is not trimmed: a password of spaces is taken.
        if (str(body, "password").isEmpty())
            return std::make_pair(422, connector.value(QLatin1String("name")).toString().toStdString()
                                           + " did not accept this user name and password.");
        return std::nullopt;
    }
    // A login has returned by now, so the body carries "api_key", the wrong kind for a basic
    // connector.
    if (basic)
        return std::make_pair(400, std::string("This app takes a user name and a password"));
    if (!body.value(QLatin1String("api_key")).isString())
        return std::make_pair(400, std::string("\"api_key\" must be a text"));
    if (refusedKey(str(body, "api_key").trimmed()))
        return std::make_pair(422,
                              connector.value(QLatin1String("name")).toString().toStdString() + " did not accept this API key.");
    return std::nullopt;
}

// Joins the seeded payment accounts with the providers connected elsewhere in the shared state. It
// reads that state without locking, so the caller must hold the mutex, as the signed-in wrapper
// does.
QJsonArray paymentAccounts(const StandInState& state, const AccountSettings& s, const std::string& accountId)
{
    // Works on a copy: appending to the stored list would add the same providers again on each
    // read.
    QJsonArray out = s.paymentAccounts;
    const auto connected = state.paymentProviders.find(accountId);
    if (connected == state.paymentProviders.end())
        return out;
    // Each connected provider becomes one valid entry whose id is the prefix plus the provider's
    // key, so the id stays the same from one read to the next.
    for (auto it = connected->second.begin(); it != connected->second.end(); ++it)
        out.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("pa_card_") + it.key()},
                               {QStringLiteral("provider"), it.key()},
                               {QStringLiteral("is_valid"), true}});
    return out;
}

// The company profile as the service answers it: both members, empty texts when not set.
QJsonObject profileOf(const AccountSettings& s)
{
    // Reading through str() turns an unset member into an empty text, so both keys are in the
    // answer even for an account that has no profile.
    return {{QStringLiteral("company_name"), str(s.profile, "company_name")},
            {QStringLiteral("company_website"), str(s.profile, "company_website")}};
}

} // namespace

// Creates one store per call and shares it among the handlers registered here, so installing on
// another server starts again from the seed instead of sharing changes. The store lives as long as
// a handler holds it.
void installSettingsRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    auto store = std::make_shared<SettingsStore>();
    // Seeding comes before the first route is registered, so no request can find a half-filled
    // store.
    seedSettings(*statePtr, *store);

    // Runs `handle` with the signed-in account's settings under the state's lock.
    const auto signedIn = [statePtr, store](auto handle) {
        // Wraps a settings handler into one the server can call. The inner lambda is not mutable,
        // so its copy of `handle` is const and the wrapped handlers can't be mutable lambdas
        // either; what they change has to sit in the state or the settings.
        return [statePtr, store, handle](const httplib::Request& req, httplib::Response& res) {
            StandInState& state = *statePtr;
            // Held until the handler has returned, so handlers change the settings and use the
            // account without a lock of their own, and each request sees the result of the one
            // before it as a whole.
            std::lock_guard lock(state.mutex);
            const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
            if (!account)
                return;
            // Indexing creates empty settings for an account that the seed does not mention, so
            // its pages answer empty lists instead of failing.
            handle(state, *account, store->byAccount[account->id], req, res);
        };
    };

    // One string serves both as the route and for taking the id out of the path, so the two can't
    // drift apart. The handlers capture it by value because this local is gone when they run. The
    // group matches a single path segment.
    const std::string mandatePattern = "/api/v2/custom-agents/([^/]+)/mandate";
    server.route("GET", mandatePattern,
                 signedIn([mandatePattern](StandInState& state, const StandInAccount& account, AccountSettings& s,
                                           const httplib::Request& req, httplib::Response& res) {
                     const std::string agentId = StandInHttp::capture(req, mandatePattern);
                     // The lookup is made within the signed-in account, so another account's
                     // employee is answered like an unknown one.
                     if (!state.agentOf(account.id, agentId))
                         return StandInHttp::error(res, 404, "No such employee");
                     // Uses find() and not the index operator, which would add an empty mandate
                     // that later reads would answer as an object instead of null.
                     const auto found = s.mandates.find(agentId);
                     StandInHttp::json(res, 200,
                                       {{QStringLiteral("mandate"),
                                         found == s.mandates.end() ? QJsonValue(QJsonValue::Null) : found->second}});
                 }));
    server.route("PUT", mandatePattern,
                 signedIn([mandatePattern](StandInState& state, const StandInAccount& account, AccountSettings& s,
                                           const httplib::Request& req, httplib::Response& res) {
                     const std::string agentId = StandInHttp::capture(req, mandatePattern);
                     if (!state.agentOf(account.id, agentId))
                         return StandInHttp::error(res, 404, "No such employee");
                     const auto body = StandInHttp::body(req);
                     if (!body)
                         return StandInHttp::error(res, 400, "Expected a JSON object");
                     // A missing member and null must be told apart: null clears the mandate, so
                     // leaving the member out by mistake must not do the same.
                     if (!body->contains(QLatin1String("mandate")))
                         return StandInHttp::error(res, 400, "\"mandate\" is required");
                     const QJsonValue mandate = body->value(QLatin1String("mandate"));
                     if (mandate.isNull()) {
                         // Erasing an absent entry does nothing, so clearing twice succeeds both
                         // times.
                         s.mandates.erase(agentId);
                         return StandInHttp::json(res, 200, {{QStringLiteral("mandate"), QJsonValue(QJsonValue::Null)}});
                     }
                     if (!mandate.isObject())
                         return StandInHttp::error(res, 400, "\"mandate\" must be an object or null");
                     if (const auto problem = mandateProblem(mandate.toObject()))
                         return StandInHttp::error(res, 400, *problem);
                     const double level = mandate.toObject().value(QLatin1String("af_level")).toDouble();
                     // The check above has already made sure that this is a whole number. 0 to 5
                     // pass; 6 is well formed but out of range, hence 422 and not 400.
                     if (level < 0 || level > 5)
                         return StandInHttp::error(res, 422, "Autonomy level must be between AF0 and AF5.");
                     // Replaces the stored mandate as a whole, so members left out of the request
                     // are not carried over. Each refusal returns before this line and leaves the
                     // earlier mandate in place.
                     s.mandates[agentId] = mandate.toObject();
                     StandInHttp::json(res, 200, {{QStringLiteral("mandate"), mandate}});
                 }));

    server.route("GET", "/api/v2/voice/calls",
                 signedIn([](StandInState& state, const StandInAccount& account, AccountSettings& s,
                             const httplib::Request& req, httplib::Response& res) {
                     const std::string agentId = req.get_param_value("agent_id");
                     if (agentId.empty())
                         return StandInHttp::error(res, 400, "\"agent_id\" is required");
                     if (!state.agentOf(account.id, agentId))
                         return StandInHttp::error(res, 404, "No such employee");
                     qsizetype limit = 20;
                     // The default of 20 holds only when the parameter is absent. An empty
                     // "limit=", "2.5" or a number too large for an int fails the conversion and
                     // is refused.
                     if (req.has_param("limit")) {
                         bool whole = false;
                         limit = QString::fromStdString(req.get_param_value("limit")).toInt(&whole);
                         if (!whole || limit < 1)
                             return StandInHttp::error(res, 400, "\"limit\" must be a positive whole number");
                     }
                     const QJsonArray all = s.calls[agentId];
                     QJsonArray calls;
                     // The list is stored newest first, so counting from the front keeps the
                     // latest calls: of 25 calls, the default limit answers the first 20. An
                     // employee without calls gets an empty list.
                     for (qsizetype i = 0; i < all.size() && i < limit; ++i)
                         calls.append(all.at(i));
                     StandInHttp::json(res, 200, {{QStringLiteral("calls"), calls}});
                 }));

    server.route("GET", "/api/v2/connected-accounts",
                 signedIn([](StandInState& state, const StandInAccount& account, AccountSettings& s,
                             const httplib::Request& req, httplib::Response& res) {
                     // Optional here: without it the employee check is skipped, and the comparison
                     // below then lets through just the connections that name no employee.
                     const QString agentId = QString::fromStdString(req.get_param_value("agent_id"));
                     if (!agentId.isEmpty() && !state.agentOf(account.id, agentId.toStdString()))
                         return StandInHttp::error(res, 404, "No such employee");
                     // An account-wide connection (one made with a key names no employee)
                     // serves every employee, so it lists under each.
                     QJsonArray out;
                     for (const auto& value : s.connectedAccounts) {
                         const QString owner = str(value.toObject(), "agent_id");
                         if (owner == agentId || owner.isEmpty())
                             out.append(value);
                     }
                     StandInHttp::json(res, 200, {{QStringLiteral("connected_accounts"), out}});
                 }));
    server.route("DELETE", "/api/v2/connected-accounts",
                 signedIn([](StandInState&, const StandInAccount&, AccountSettings& s, const httplib::Request& req,
                             httplib::Response& res) {
                     const QString id = QString::fromStdString(req.get_param_value("id"));
                     if (id.isEmpty())
                         return StandInHttp::error(res, 400, "\"id\" is required");
                     for (qsizetype i = 0; i < s.connectedAccounts.size(); ++i) {
                         // Returns right after the removal, because removing an item shifts the
                         // indexes that the loop relies on. The search covers the whole account,
                         // whichever employee the connection belongs to.
                         if (str(s.connectedAccounts.at(i).toObject(), "id") == id) {
                             s.connectedAccounts.removeAt(i);
                             return StandInHttp::ok(res);
                         }
                     }
                     StandInHttp::error(res, 404, "No such connected account");
                 }));
    server.route("POST", "/api/v2/connected-accounts/nango-api-key",
                 signedIn([](StandInState&, const StandInAccount&, AccountSettings& s, const httplib::Request& req,
                             httplib::Response& res) {
                     const auto body = StandInHttp::body(req);
                     if (!body)
                         return StandInHttp::error(res, 400, "Expected a JSON object");
                     const QString slug = str(*body, "connector_slug");
                     const auto connector = std::find_if(s.connectors.begin(), s.connectors.end(),
                                                         [&slug](const QJsonValue& c) { return str(c.toObject(), "slug") == slug; });
                     // The empty slug is tested separately because str() also gives an empty text
                     // for a connector without a slug, and the two would match. Both tests come
                     // before the iterator is dereferenced.
                     if (slug.isEmpty() || connector == s.connectors.end())
                         return StandInHttp::error(res, 400, "Unknown connector");
                     const QJsonObject app = connector->toObject();
                     if (const auto problem = secretProblem(*body, app))
                         return StandInHttp::error(res, problem->first, problem->second);
                     // The Id128 form is 32 hexadecimal digits without dashes or braces; the first
                     // 12 of them follow the prefix, which makes ids of 15 characters.
                     const QString id = QStringLiteral("ca_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
                     // No "agent_id" is written, which makes the connection account-wide, and the
                     // secret is left out. secretProblem() has let through exactly one kind of
                     // credential, so the presence of "username" is enough to tell which.
                     // Connecting the same app again adds a second entry with its own id.
                     QJsonObject account{{QStringLiteral("id"), id},
                                         {QStringLiteral("connector_slug"), slug},
                                         {QStringLiteral("provider"), slug},
                                         {QStringLiteral("auth_kind"), body->contains(QLatin1String("username"))
                                                                           ? QStringLiteral("basic")
                                                                           : QStringLiteral("api_key")},
                                         {QStringLiteral("status"), QStringLiteral("active")},
                                         {QStringLiteral("display_name"), app.value(QLatin1String("name"))}};
                     s.connectedAccounts.append(account);
                     StandInHttp::json(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("connected_account"), account}});
                 }));

    server.route("GET", "/api/v2/connectors",
                 signedIn([](StandInState&, const StandInAccount&, AccountSettings& s, const httplib::Request&,
                             httplib::Response& res) {
                     StandInHttp::json(res, 200, {{QStringLiteral("connectors"), s.connectors}});
                 }));
    server.route("GET", "/api/v2/user/payment-accounts",
                 signedIn([](StandInState& state, const StandInAccount& account, AccountSettings& s,
                             const httplib::Request&, httplib::Response& res) {
                     StandInHttp::json(res, 200,
                                       {{QStringLiteral("payment_accounts"), paymentAccounts(state, s, account.id)}});
                 }));
    // The plan is the whole answer and is not wrapped in a named member as the lists are; an
    // account without a seeded plan gets an empty object.
    server.route("GET", "/api/v2/user/plan",
                 signedIn([](StandInState&, const StandInAccount&, AccountSettings& s, const httplib::Request&,
                             httplib::Response& res) { StandInHttp::json(res, 200, s.plan); }));
    server.route("GET", "/api/v2/user/api-keys",
                 signedIn([](StandInState&, const StandInAccount&, AccountSettings& s, const httplib::Request&,
                             httplib::Response& res) {
                     StandInHttp::json(res, 200, {{QStringLiteral("api_keys"), s.apiKeys}});
                 }));

    server.route("GET", "/api/v2/user/external-api-keys/catalog",
                 signedIn([](StandInState&, const StandInAccount&, AccountSettings& s, const httplib::Request&,
                             httplib::Response& res) {
                     StandInHttp::json(res, 200, {{QStringLiteral("entries"), s.externalCatalog}});
                 }));
    server.route("GET", "/api/v2/user/external-api-keys",
                 signedIn([](StandInState&, const StandInAccount&, AccountSettings& s, const httplib::Request&,
                             httplib::Response& res) {
                     StandInHttp::json(res, 200, {{QStringLiteral("external_api_keys"), s.externalKeys}});
                 }));
    server.route("POST", "/api/v2/user/external-api-keys",
                 signedIn([](StandInState&, const StandInAccount&, AccountSettings& s, const httplib::Request& req,
                             httplib::Response& res) {
                     // The key itself is checked and dropped here: the stand-in keeps and logs no secret.
                     const auto body = StandInHttp::body(req);
                     if (!body)
                         return StandInHttp::error(res, 400, "Expected a JSON object");
                     const QJsonValue slugValue = body->value(QLatin1String("suggestion_id"));
                     const QJsonValue keyValue = body->value(QLatin1String("key"));
                     // A missing member is no text either, so this one check covers absent and
                     // wrongly typed values.
                     if (!slugValue.isString() || !keyValue.isString())
                         return StandInHttp::error(res, 400, "\"suggestion_id\" and \"key\" must be texts");
                     const QString slug = slugValue.toString();
                     const auto entry = std::find_if(s.externalCatalog.begin(), s.externalCatalog.end(),
                                                     [&slug](const QJsonValue& e) { return str(e.toObject(), "slug") == slug; });
                     if (entry == s.externalCatalog.end())
                         return StandInHttp::error(res, 400, "Unknown service");
                     const QString key = keyValue.toString().trimmed();
                     // Tested before refusedKey(), which would also turn an empty key down, so
                     // that blanks are reported as a bad request (400) and not as the service's
                     // refusal (422).
                     if (key.isEmpty())
                         return StandInHttp::error(res, 400, "\"key\" must not be blank");
                     // One key per service and account: a stored key has to be deleted before
                     // another is accepted. This comes before the key is judged, so a service that
                     // already has one answers 409 even when the new key is bad.
                     for (const auto& stored : s.externalKeys)
                         if (str(stored.toObject(), "slug") == slug)
                             return StandInHttp::error(res, 409, "A key for this service is stored already");
                     if (refusedKey(key))
                         return StandInHttp::error(res, 422, "The service did not accept this key");
                     const QJsonObject app = entry->toObject();
                     // Holds what the list shows and nothing of the key. The slug is written
                     // twice, as "slug" for the duplicate check above and as "suggestion_id", the
                     // name the request uses.
                     const QJsonObject stored{
                         {QStringLiteral("id"), QStringLiteral("xk_") + QUuid::createUuid().toString(QUuid::Id128).left(12)},
                         {QStringLiteral("slug"), slug},
                         {QStringLiteral("label"), app.value(QLatin1String("label"))},
                         {QStringLiteral("is_valid"), true},
                         {QStringLiteral("suggestion_id"), slug},
                         {QStringLiteral("base_url"), app.value(QLatin1String("base_url"))},
                         {QStringLiteral("created_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
                     s.externalKeys.append(stored);
                     StandInHttp::json(res, 200, {{QStringLiteral("external_api_key"), stored}});
                 }));
    const std::string keyPattern = "/api/v2/user/external-api-keys/([^/]+)";
    server.route("DELETE", keyPattern,
                 signedIn([keyPattern](StandInState&, const StandInAccount&, AccountSettings& s,
                                       const httplib::Request& req, httplib::Response& res) {
                     const QString id = QString::fromStdString(StandInHttp::capture(req, keyPattern));
                     // The search stays within the signed-in account's keys, so an id from another
                     // account ends in the 404. Once an entry is gone, the duplicate check of the
                     // POST accepts a new key for that service.
                     for (qsizetype i = 0; i < s.externalKeys.size(); ++i) {
                         if (str(s.externalKeys.at(i).toObject(), "id") == id) {
                             s.externalKeys.removeAt(i);
                             return StandInHttp::ok(res);
                         }
                     }
                     StandInHttp::error(res, 404, "No such key");
                 }));
    // The service's web page where payouts and the connectors that sign in there are set up.
    server.route("GET", "/vesk-dashboard", [](const httplib::Request&, httplib::Response& res) {
        // Not wrapped in signedIn: the page is fixed text, so it opens without a sign-in and takes
        // no lock.
        res.status = 200;
        res.set_content("<!doctype html><html><head><meta charset=\"utf-8\"><title>Varnel dashboard</title></head>"
                        "<body><h1>Payouts and connections</h1><p>This stand-in page stands for the service's "
                        "dashboard, where payout stores and sign-in connectors are set up.</p></body></html>",
                        "text/html; charset=utf-8");
    });

    server.route("GET", "/api/v2/user/profile",
                 signedIn([](StandInState&, const StandInAccount&, AccountSettings& s, const httplib::Request&,
                             httplib::Response& res) { StandInHttp::json(res, 200, profileOf(s)); }));
    server.route("PATCH", "/api/v2/user/profile",
                 signedIn([](StandInState&, const StandInAccount&, AccountSettings& s, const httplib::Request& req,
                             httplib::Response& res) {
                     const auto body = StandInHttp::body(req);
                     if (!body)
                         return StandInHttp::error(res, 400, "Expected a JSON object.");
                     // Both members are checked before either is written. In a single loop, a good
                     // name followed by a bad website would be refused with the name already
                     // changed.
                     for (const char* key : {"company_name", "company_website"})
                         if (body->contains(QLatin1String(key)) && !body->value(QLatin1String(key)).isString())
                             return StandInHttp::error(res, 400, std::string("\"") + key + "\" must be a text");
                     // Only members that were sent are touched: one left out keeps its value, an
                     // empty text clears it, and an empty object changes nothing and still answers
                     // the current profile. Other members of the body are ignored.
                     for (const char* key : {"company_name", "company_website"})
                         if (body->contains(QLatin1String(key)))
                             s.profile.insert(QLatin1String(key), body->value(QLatin1String(key)));
                     StandInHttp::json(res, 200, profileOf(s));
                 }));
}
