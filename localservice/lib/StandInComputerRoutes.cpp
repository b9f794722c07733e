// An employee's cloud computer (StandInRoutes.h): its state, browse trail, engine and
// browser sessions, with the live viewer page the sessions point at.

#include "StandInRoutes.h"
#include "StandInState.h"

#include "LocalServer.h"

#include <QDateTime>
#include <QTimeZone>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include <map>
#include <memory>
#include <string>

namespace {

// The stand-in's remote-screen viewer (installComputerRoutes).
std::string liveViewerPage(const std::string& session)
{
    // The session goes into the markup as it stands; the route that calls this takes only letters,
    // digits and hyphens. On load the script posts the malformed reports first. Without "frame" it
    // then calls report() directly. With "frame" it waits for the inner page's 'forged-done', so
    // the forged reports arrive before the genuine ones. "signed" counts as yes unless it is "no",
    // and an "expire" that is no number means no delay. The 50 ms before "away" leaves time for
    // the sign-in report to be delivered before the page is left.
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>Live view</title></head>"
           "<body style=\"margin:0;background:#111;color:#ccc;font:14px sans-serif\">"
           "<p style=\"padding:16px\">Cloud browser, session " + session + "</p><script>\n"
           "(function () {\n"
           "  var q = new URLSearchParams(location.search);\n"
           "  var other = location.protocol + '//' + (location.hostname === 'localhost' ? '127.0.0.1' : 'localhost')\n"
           "      + ':' + location.port;\n"
           "  function send(m) { window.postMessage(m, '*'); }\n"
           "  function report() {\n"
           "    if (q.has('auth'))\n"
           "      send({type: 'qx-live-auth-state', hostname: q.get('auth'), authenticated: q.get('signed') !== 'no'});\n"
           "    if (q.has('expire'))\n"
           "      setTimeout(function () { send({type: 'qx-live-expired', reason: q.get('reason') || undefined}); },\n"
           "                 Number(q.get('expire')) || 0);\n"
           "    if (q.has('away'))\n"
           "      setTimeout(function () { location.href = other + '/live/forged.html'; }, 50);\n"
           "  }\n"
           "  window.addEventListener('load', function () {\n"
           "    if (q.has('malformed')) {\n"
           "      send({type: 'qx-live-auth-state', hostname: 'malformed.example', authenticated: 'true'});\n"
           "      send({type: 'qx-live-auth-state', hostname: 7, authenticated: true});\n"
           "      send({type: 'qx-live-auth-state', authenticated: true});\n"
           "      send({type: 'qx-live-other', hostname: 'malformed.example', authenticated: true});\n"
           "      send('qx-live-expired');\n"
           "      send(null);\n"
           "    }\n"
           "    if (!q.has('frame'))\n"
           "      return report();\n"
           "    window.addEventListener('message', function (e) { if (e.data === 'forged-done') report(); });\n"
           "    var frame = document.createElement('iframe');\n"
           "    frame.src = other + '/live/forged.html?to=parent';\n"
           "    document.body.appendChild(frame);\n"
           "  });\n"
           "})();\n"
           "</script></body></html>";
}

// Served from the other loopback origin, so a listener can tell these reports from the viewer's
// own only by their origin or source, as they have the same shape. 'forged-done' must stay last:
// messages to one window arrive in the order posted, and the viewer starts its own reports on that
// one. Opened without "to=parent", the page posts to itself and the viewer is not involved.
std::string forgedReportPage()
{
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>Another site</title></head><body><script>\n"
           "(function () {\n"
           "  var to = new URLSearchParams(location.search).get('to') === 'parent' ? window.parent : window;\n"
           "  to.postMessage({type: 'qx-live-auth-state', hostname: 'forged.example', authenticated: true}, '*');\n"
           "  to.postMessage({type: 'qx-live-expired', reason: 'forged'}, '*');\n"
           "  to.postMessage('forged-done', '*');\n"
           "  document.title = 'Forged reports sent';\n"
           "})();\n"
           "</script></body></html>";
}

// One employee's computer; guarded by the state's mutex.
struct Computer {
    // One of providerIds; "set-provider" refuses anything else.
    QString provider = QStringLiteral("cloud");
    // Counts the sessions ever started and never goes down, so a session opened after a provider
    // switch gets a new id: "sess-1", then "sess-2".
    int sessions = 0;
    // Empty means that no session is running. liveViewUrl and expiresAt have a meaning only while
    // this is set.
    QString sessionId;
    QString liveViewUrl;
    QString expiresAt;
    // Raised before the state is built, so the first read already sees 1.
    int reads = 0; // state reads so far
};

// The seeded employee who is browsing when the stand-in starts (vera-content): two live
// sessions of hers, the second with the later expiry, for her first few state reads; then
// they end.
const std::string browsingAgent = "91d4a7e0-3c58-4b2f-9e6a-c8f02b5d1e37";
// Reads 1 to 5 show the seeded sessions; the sixth no longer does.
constexpr int browsingReads = 5;

using Computers = std::map<std::string, Computer>; // account id + "/" + employee id

// The ids that "set-provider" accepts. They must match the ids in providers(), or a client would
// be offered an engine that is then refused.
const QStringList providerIds{QStringLiteral("cloud"), QStringLiteral("selfhosted")};

// The engines offered in each state answer. "residentialProxy" is given for the cloud engine only,
// so a reader has to cope with its absence.
QJsonArray providers()
{
    return {QJsonObject{{QStringLiteral("id"), QStringLiteral("cloud")},
                        {QStringLiteral("label"), QStringLiteral("Cloud browser")},
                        {QStringLiteral("configured"), true},
                        {QStringLiteral("residentialProxy"), false}},
            QJsonObject{{QStringLiteral("id"), QStringLiteral("selfhosted")},
                        {QStringLiteral("label"), QStringLiteral("Self-hosted browser")},
                        {QStringLiteral("configured"), true}}};
}

// The employee of a read: "agent_id" and "workspace_scope"="agent" are required.
std::string scopedAgent(const httplib::Request& req, httplib::Response& res)
{
    const std::string agent = req.get_param_value("agent_id");
    if (agent.empty()) {
        // The empty result tells the caller that the error answer is already written and that it
        // has only to return.
        StandInHttp::error(res, 400, "agent_id is required");
        return {};
    }
    if (req.get_param_value("workspace_scope") != "agent") {
        StandInHttp::error(res, 400, "workspace_scope must be \"agent\"");
        return {};
    }
    return agent;
}

// Builds the "computer" object of a state answer. The caller holds the state's mutex and has
// already counted this read. host is the request's own Host header, from which the seeded
// sessions' addresses are made.
QJsonObject stateOf(const Computer& computer, const std::string& agent, const std::string& host)
{
    // "status" and "session_active" both follow from sessionId, so they can't disagree.
    // "has_profile" depends on the engine alone: switching to "selfhosted" turns it on and
    // switching back turns it off. The second hand-off site has no "at", so a site without a time
    // is covered too.
    QJsonObject o{{QStringLiteral("status"), computer.sessionId.isEmpty() ? QStringLiteral("idle")
                                                                          : QStringLiteral("running")},
                  {QStringLiteral("provider"), computer.provider},
                  {QStringLiteral("has_profile"), computer.provider == QLatin1String("selfhosted")},
                  {QStringLiteral("session_active"), !computer.sessionId.isEmpty()},
                  {QStringLiteral("byok"), false},
                  {QStringLiteral("providers"), providers()},
                  {QStringLiteral("use_proxy"), false},
                  {QStringLiteral("last_login_at"), QStringLiteral("2025-03-06T16:02:11Z")},
                  {QStringLiteral("handoff_sites"),
                   QJsonArray{QJsonObject{{QStringLiteral("hostname"), QStringLiteral("mail.google.com")},
                                          {QStringLiteral("at"), QStringLiteral("2025-03-06T16:02:11Z")}},
                              QJsonObject{{QStringLiteral("hostname"), QStringLiteral("www.linkedin.com")}},
                              QJsonObject{{QStringLiteral("hostname"), QStringLiteral("www.instagram.com")},
                                          {QStringLiteral("at"), QStringLiteral("2025-03-07T09:12:40Z")}}}}};
    // Holds up to three entries: the computer's own open session first, then the two seeded ones.
    QJsonArray sessions;
    // While the computer is idle these fields are left out altogether, not sent empty. The session
    // appears twice, in the top-level fields and as an entry of "agent_sessions", and both take
    // their values from the same members.
    if (!computer.sessionId.isEmpty()) {
        o.insert(QStringLiteral("live_view_url"), computer.liveViewUrl);
        o.insert(QStringLiteral("session_id"), computer.sessionId);
        o.insert(QStringLiteral("session_expires_at"), computer.expiresAt);
        o.insert(QStringLiteral("target_id"), QStringLiteral("target-") + computer.sessionId);
        sessions.append(QJsonObject{{QStringLiteral("agent_id"), QString::fromStdString(agent)},
                                    {QStringLiteral("live_view_url"), computer.liveViewUrl},
                                    {QStringLiteral("session_kind"), QStringLiteral("browse")},
                                    {QStringLiteral("session_id"), computer.sessionId},
                                    {QStringLiteral("expires_at"), computer.expiresAt}});
    }
    // Independent of sessionId: the seeded sessions are listed even while "status" says "idle".
    // Since reads belongs to one account and employee, each account sees them for its own first
    // five reads.
    if (agent == browsingAgent && computer.reads <= browsingReads) {
        const QString base = QStringLiteral("http://") + QString::fromStdString(host) + QStringLiteral("/live/");
        const auto session = [&](const QString& id, const QString& kind, const QString& expiresAt) {
            return QJsonObject{{QStringLiteral("agent_id"), QString::fromStdString(agent)},
                               {QStringLiteral("agent_name"), QStringLiteral("vera-content")},
                               {QStringLiteral("live_view_url"), base + id + QStringLiteral("/vnc.html")},
                               {QStringLiteral("session_kind"), kind},
                               {QStringLiteral("session_id"), id},
                               {QStringLiteral("expires_at"), expiresAt}};
        };
        sessions.append(session(QStringLiteral("sess-vera-1"), QStringLiteral("goal"), QStringLiteral("2025-03-07T09:45:00Z")));
        sessions.append(session(QStringLiteral("sess-vera-2"), QStringLiteral("browse"), QStringLiteral("2025-03-07T10:15:00Z")));
    }
    // Present even when there is no session, as an empty array.
    o.insert(QStringLiteral("agent_sessions"), sessions);
    return o;
}

// Thirty visited pages, newest first. As the service's own trail does now and then, one
// id comes as a number, one is missing and one page has no address.
QJsonArray history(const std::string& agent)
{
    static const char* const sites[] = {"https://www.example.com/pricing", "https://news.ycombinator.com/",
                                        "https://docs.example.org/guide/start", "https://www.wikipedia.org/",
                                        "https://mail.google.com/mail/u/0/", "https://github.com/orgs/acme"};
    // A fixed time, so the trail is the same on every run. Pages lie 300 seconds apart: entry 0 is
    // at 09:30 and entry 29, 8700 seconds earlier, at 07:05.
    const QDateTime newest(QDate(2025, 3, 7), QTime(9, 30), QTimeZone::utc());
    QJsonArray out;
    for (int i = 0; i < 30; ++i) {
        QJsonObject item{{QStringLiteral("agent_id"), QString::fromStdString(agent)},
                         {QStringLiteral("visited_at"), newest.addSecs(-300 * i).toString(Qt::ISODate)}};
        // Entry 3 gets the number, entry 7 gets no id, and the others get text counted from one,
        // so entry 0 is "visit-1".
        if (i == 3)
            item.insert(QStringLiteral("id"), 4003);
        else if (i != 7)
            item.insert(QStringLiteral("id"), QStringLiteral("visit-%1").arg(i + 1));
        // The six sites repeat, and the fragment keeps the addresses distinct: entry 6 is the
        // pricing page again, but ends in "#6" where entry 0 ends in "#0".
        if (i != 11)
            item.insert(QStringLiteral("url"), QString::fromLatin1(sites[i % 6]) + QStringLiteral("#%1").arg(i));
        // Every fourth entry from entry 1 on (1, 5, 9 and so on up to 29) has no title, eight in
        // all.
        if (i % 4 != 1)
            item.insert(QStringLiteral("title"), QStringLiteral("Visited page %1").arg(i + 1));
        out.append(item);
    }
    return out;
}

// True if every key holds a non-empty string. A missing key reads as an undefined value, which is
// no string, so it fails just like a number or null.
bool allStrings(const QJsonObject& body, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        if (!body.value(QLatin1String(key)).isString() || body.value(QLatin1String(key)).toString().isEmpty())
            return false;
    return true;
}

} // namespace

void installComputerRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    // Both "/api/v2/user/computer" handlers hold this pointer, so the map outlives this function
    // and a POST's changes show in the next GET. They touch it only while holding the state's
    // mutex. It starts empty with each installation of the routes.
    auto computers = std::make_shared<Computers>();

    server.route("GET", "/api/v2/user/computer", [statePtr, computers](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(statePtr->mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
        if (!account)
            return;
        const std::string agent = scopedAgent(req, res);
        if (agent.empty())
            return;
        // The first request for an employee creates an idle cloud computer here. The account id in
        // the key keeps two accounts apart even if they name the same employee. The reference
        // stays valid while the map grows, as std::map doesn't move its elements.
        Computer& computer = (*computers)[account->id + "/" + agent];
        // Only this route counts reads; the history and the POST actions don't use up the seeded
        // sessions' five.
        ++computer.reads;
        StandInHttp::json(res, 200, {{QStringLiteral("ok"), true},
                                     {QStringLiteral("computer"), stateOf(computer, agent, req.get_header_value("Host"))}});
    });

    server.route("GET", "/api/v2/user/computer/history", [statePtr](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(statePtr->mutex);
        if (!StandInHttp::signedInAccount(*statePtr, req, res))
            return;
        const std::string agent = scopedAgent(req, res);
        if (agent.empty())
            return;
        // Made afresh from the employee id alone, so nothing done on the computer changes the
        // trail.
        StandInHttp::json(res, 200, {{QStringLiteral("history"), history(agent)}});
    });

    server.route("POST", "/api/v2/user/computer", [statePtr, computers](const httplib::Request& req, httplib::Response& res) {
        // Parsed before the lock is taken, which keeps the mutex free meanwhile. The result is
        // judged only after the sign-in check, so a request that is not signed in is turned away
        // for that reason even if its body is bad too.
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(statePtr->mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
        if (!account)
            return;
        // The test for a missing body must come first, as allStrings dereferences it. Later steps
        // rely on agent_id being a non-empty string, since it becomes part of the map key.
        if (!body || !allStrings(*body, {"action", "agent_id", "workspace_scope"}))
            return StandInHttp::error(res, 400, "action, agent_id and workspace_scope are required");
        if (body->value(QStringLiteral("workspace_scope")).toString() != QLatin1String("agent"))
            return StandInHttp::error(res, 400, "workspace_scope must be \"agent\"");
        Computer& computer = (*computers)[account->id + "/" + StandInHttp::text(*body, "agent_id")];
        const QString action = body->value(QStringLiteral("action")).toString();
        if (action == QLatin1String("set-provider")) {
            if (!allStrings(*body, {"provider"}))
                return StandInHttp::error(res, 400, "provider is required");
            const QString provider = body->value(QStringLiteral("provider")).toString();
            if (!providerIds.contains(provider))
                return StandInHttp::error(res, 400, "Unknown browser provider: " + provider.toStdString());
            // Choosing the engine already in use is answered with success and leaves a running
            // session alone.
            if (provider != computer.provider) {
                // Switching clears the engine's profile and its running session.
                computer.provider = provider;
                // Clearing the id is enough to end the session. liveViewUrl and expiresAt keep
                // their old text, but stateOf reads them only while an id is set, and the next
                // "open" writes both anew.
                computer.sessionId.clear();
            }
            return StandInHttp::ok(res);
        }
        if (action == QLatin1String("open")) {
            const QString start = body->value(QStringLiteral("start_url")).toString();
            const QUrl startURL(start, QUrl::StrictMode);
            if ((!start.startsWith(QLatin1String("https://")) && !start.startsWith(QLatin1String("http://")))
                || !startURL.isValid() || startURL.host().isEmpty())
                return StandInHttp::error(res, 400, "start_url must be a web address");
            // Has to be read before the next step fills in sessionId, or every answer would say
            // "reused". A second "open" keeps the id of the first and says true; after a provider
            // switch it starts a new session and says false.
            const bool reused = !computer.sessionId.isEmpty();
            if (!reused)
                computer.sessionId = QStringLiteral("sess-%1").arg(++computer.sessions);
            // The session's viewer, which reports the start page's site as signed in once it
            // has loaded, as the service's viewer does when the owner has signed in there.
            const std::string host = req.get_header_value("Host");
            computer.liveViewUrl = QStringLiteral("http://") + QString::fromStdString(host) + QStringLiteral("/live/")
                                   + computer.sessionId + QStringLiteral("/vnc.html?auth=")
                                   + QString::fromLatin1(QUrl::toPercentEncoding(startURL.host()));
            // Fifteen minutes from now in UTC, so opening again extends a running session as well.
            computer.expiresAt = QDateTime::currentDateTimeUtc().addSecs(15 * 60).toString(Qt::ISODate);
            StandInHttp::json(res, 200,
                              {{QStringLiteral("ok"), true},
                               {QStringLiteral("live_view_url"), computer.liveViewUrl},
                               {QStringLiteral("session_id"), computer.sessionId},
                               {QStringLiteral("target_id"), QStringLiteral("target-") + computer.sessionId},
                               {QStringLiteral("expires_at"), computer.expiresAt},
                               {QStringLiteral("reused"), reused}});
            return;
        }
        // Reached only when no action matched, as each branch above returns on its own.
        StandInHttp::error(res, 400, "Unknown action: " + action.toStdString());
    });

    // The viewer of a seeded session ("/live/<session>/vnc.html"). By its query it posts to
    // its own window what the service's viewer posts: "auth=<host>" a sign-in state for the
    // host ("signed=no": signed out), "expire=<ms>" the session's expiry after that delay
    // ("reason=" its reason), "malformed" first a few reports of the wrong shape. "frame"
    // first shows a frame of the other loopback origin (localhost for 127.0.0.1 and back)
    // that posts a forged report to this window; "away" goes on to a page of that origin
    // that posts forged reports to its own.
    server.route("GET", "/live/([A-Za-z0-9-]+)/vnc.html", [](const httplib::Request& req, httplib::Response& res) {
        // The same pattern as the route's, with the id in its group. The id is not looked up among
        // the computers, so the page is served for the seeded sessions, for opened ones and for
        // any other id of this form. It needs neither the sign-in nor the lock.
        const std::string session = StandInHttp::capture(req, "/live/([A-Za-z0-9-]+)/vnc.html");
        res.set_content(liveViewerPage(session), "text/html");
    });
    // What another origin's page posts: a forged sign-in state and expiry, to the window
    // above it ("to=parent") or to its own; then its title says so.
    server.route("GET", "/live/forged.html", [](const httplib::Request&, httplib::Response& res) {
        // The page is the same for every request; its script reads "to" from the address in the
        // browser.
        res.set_content(forgedReportPage(), "text/html");
    });

    // The remote-screen viewer the live view addresses name.
    server.route("GET", "/live/vnc.html", [](const httplib::Request& req, httplib::Response& res) {
        // Here the session comes from the query, which no route pattern limits, so it is checked
        // before it enters the markup. Only lower-case letters, digits and hyphens pass: "sess-1"
        // is shown, while "Sess 1" leaves the place blank, as a missing parameter does. The page
        // itself is served either way, and it has no script, so it reports nothing.
        const std::string session = req.get_param_value("session");
        res.set_content("<!doctype html><html><head><meta charset=\"utf-8\"><title>Live view</title></head>"
                        "<body style=\"margin:0;background:#111;color:#ccc;font:14px sans-serif\">"
                        "<p style=\"padding:16px\">Cloud browser, session " +
                            std::string(session.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") ==
                                                std::string::npos
                                            ? session
                                            : "") +
                            "</p></body></html>",
                        "text/html");
    });
}
