// A project's metrics as the service computes them:
//
//   GET   /api/v2/projects/<slug>/metrics?window=1|7|30|90   the document over that window
//                                          ({"currency"?, "overall_status"?, "pinned",
//                                          "metrics", "proposals", "sites", "financials"?,
//                                          "revenue_source"?, "breakdowns"?}); another window
//                                          or none is 400. A project without seeded metrics
//                                          answers empty lists.
//   PUT   .../metrics/<metric>/value       {"value": finite number, "effective_date"?: text}:
//                                          the document; 404 "metric_not_found"; 409 when
//                                          the metric is measured, not recorded.
//   PATCH .../metrics/<metric>             {"pinned_rank": 1 | null}: the metric goes first
//                                          among the pinned, or leaves them; 409 "pin_limit"
//                                          with five pinned already.
//   POST  .../metrics/proposals/<id>       {"action": "accept" | "dismiss"}: {"ok": true};
//                                          accepting adds the proposed metric. A proposal
//                                          answered before is 409 "proposal_decided".
//   POST  .../metrics/revenue-source/sync  {}: the document, the revenue read now (its
//                                          "last_sync_at" set); 409 without a connected provider.
//   PUT   .../metrics/tracker              {"name": text, "origins": [http(s) address]}: the
//                                          document with a new "pending" site, its key and
//                                          snippet; 400 for an empty name or another address.
//   POST  .../metrics/tracker/rotate       {"site_id"}: the document, the site with a new key
//                                          and snippet; 404 "site_not_found".
//   POST  .../metrics/manual               {"label": text, "definition": text, "unit": count |
//                                          currency | percent | ratio, "direction": higher |
//                                          lower, "target"?: finite number}: the document with
//                                          the owner's new metric last, waiting for its first
//                                          value; 409 "metric_exists" for a label the project
//                                          has (letter case aside).
//   PUT   .../metrics/financials           {"month": "2026-08", "currency": the project's, "values":
//                                          {known key: number or null}}: the document with the
//                                          month's figures (null clears one; profit and runway
//                                          follow); 400 for another month text, currency or key.
//   PUT   .../metrics/revenue-source       {"provider": one of the five, "api_key": text,
//                                          "product_id"?: text}: the document, connected; 422
//                                          with a message for a key the provider refuses (the
//                                          seed's "refused_api_key"). The key is never kept.
//
// Every route needs a session (401) and the account's project (404 "Project not found"). The
// document after a write is over the window the project's metrics were last read for (30 days
// before any read). A body that is not what the route takes is 400. Seeds: seed-metrics.json,
// "project_metrics" by slug; a metric's "by_window" gives its figures for other windows, a
// proposal's "metric" is the metric accepting adds; a site's "last_event_minutes_ago" is its
// last hit that many minutes before the stand-in starts (never before that day's midnight, so
// a hit seeded as today stays today); the breakdowns are the project data's.

#include "LocalServer.h"
#include "Models/Metrics/ProjectFinancialMonth.h"
#include "StandInProjectRoutes.h"
#include "StandInRoutes.h"
#include "StandInState.h"

#include <QDateTime>
#include <QTimeZone>
#include <QUrl>
#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <regex>

using namespace StandInProjects;

namespace {

// One project's state, kept in its stored shape rather than its sent shape. Routes change document
// in place, and document() derives each full answer from it, so extras such as "by_window", a
// proposal's "metric" or "refused_api_key" can sit here without reaching the client.
struct ProjectMetrics {
    QJsonObject document; // as seeded: "metrics" with "by_window", "proposals" with "metric"
    int window = 30;      // the window of the last read
};

// Holds the metrics for as long as the routes exist. The account id is part of the key, so two
// accounts may use the same slug without sharing figures.
struct MetricsStore {
    // (account id, slug) → the project's metrics.
    std::map<std::pair<std::string, QString>, ProjectMetrics> byProject;
};

// A missing member or one that is not a string gives an empty text. Callers that must tell a wrong
// type from an empty text check isString() themselves.
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// Built from the key for each answer and not stored, so a rotated key shows up in the snippet
// without a second update.
QString snippetFor(const QString& publicKey)
{
    return QStringLiteral("<script defer src=\"https://t.varnel.example/v1.js\" data-key=\"") + publicKey
        + QStringLiteral("\"></script>");
}

// A seeded site's hit given in minutes before now, as the timestamp the service sends.
QJsonObject seededSite(QJsonObject site, const QDateTime& now)
{
    // take() removes the seed-only member as it reads it, so it is not sent with the site. A site
    // without it goes through unchanged and gets no "last_event_at" here.
    const QJsonValue minutes = site.take(QLatin1String("last_event_minutes_ago"));
    if (minutes.isDouble()) {
        // Midnight is taken in the zone of now, that is the local day, before the result is turned
        // into UTC.
        const QDateTime midnight(now.date(), QTime(0, 0), now.timeZone());
        // The later of the two times wins. With 90 minutes seeded and a start at 00:30, the plain
        // result would be 23:00 the day before, so midnight is used; with a start at 10:00 it is
        // 08:30.
        const QDateTime at = std::max(now.addSecs(-60 * qint64(minutes.toDouble())), midnight);
        site.insert(QStringLiteral("last_event_at"), at.toUTC().toString(Qt::ISODate));
    }
    return site;
}

// Turns the relative times of a seeded document into real ones, once, when the store is filled.
// The other members pass through as they are.
QJsonObject seededDocument(QJsonObject document)
{
    // The clock is read once for the whole document, so its sites are measured from the same
    // moment and the same midnight even if the day changes during the loop.
    const QDateTime now = QDateTime::currentDateTime();
    QJsonArray sites;
    for (const QJsonValue& site : document.value(QLatin1String("sites")).toArray())
        sites.append(seededSite(site.toObject(), now));
    // The converted list goes back only where the seed had one, so a document without sites does
    // not gain an empty member.
    if (document.contains(QLatin1String("sites")))
        document.insert(QStringLiteral("sites"), sites);
    return document;
}

// Fills the store from the seed file, matching entries to accounts by email. It needs the accounts
// to be in the state already, because an entry whose account is not found is skipped.
void seedMetrics(StandInState& state, MetricsStore& store)
{
    // The accounts are read under the state's mutex for the whole loop.
    std::lock_guard lock(state.mutex);
    for (const auto& value : seededAccounts(state.seed, QLatin1String("project_metrics"), "seed-metrics.json")) {
        const QJsonObject entry = value.toObject();
        // The lookup uses the lower-case form of the email, so the letter case in the seed file
        // does not matter.
        const auto account = state.accounts.find(StandInState::lower(str(entry, "email").toStdString()));
        if (account == state.accounts.end())
            continue;
        const QJsonObject bySlug = entry.value(QLatin1String("project_metrics")).toObject();
        // The slug is not checked against the account's projects here. If the same account and
        // slug come twice, the later document replaces the earlier one.
        for (auto it = bySlug.begin(); it != bySlug.end(); ++it)
            store.byProject[{account->second.id, it.key()}].document = seededDocument(it.value().toObject());
    }
}

// Finds the project's metrics, or creates them: operator[] adds an empty document with a 30-day
// window for a project without a seed. That is why routes need no "no metrics" case and such a
// project answers empty lists. The reference stays valid when other projects are added, since
// std::map does not move its elements.
ProjectMetrics& metricsOf(MetricsStore& store, const RequestedProject& p)
{
    return store.byProject[{p.account->id, str(p.project->record, "slug")}];
}

// A metric as sent over a window: its figures for that window, without what is kept back.
QJsonObject sentMetric(QJsonObject metric, int window)
{
    // "by_window" is taken out whether or not it has figures for this window. A window of 7 looks
    // up the member "7"; if there is none, the chain of toObject() calls ends in an empty object
    // and the metric keeps its base figures.
    const QJsonObject overrides =
        metric.take(QLatin1String("by_window")).toObject().value(QString::number(window)).toObject();
    // Overrides replace members of the same name and add new ones; members they do not mention
    // keep their base value.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        metric.insert(it.key(), it.value());
    return metric;
}

// Only a number counts as pinned. Unpinning stores null instead of removing the member, and both
// null and a missing rank read as not pinned.
bool isPinned(const QJsonObject& metric)
{
    return metric.value(QLatin1String("pinned_rank")).isDouble();
}

// Builds the full answer from the stored state without changing it. Routes that write must store
// their change first and call this last, or the client gets the old figures.
QJsonObject document(const ProjectMetrics& metrics, const StandInProject& project)
{
    const QJsonObject& seeded = metrics.document;
    QJsonObject out;
    // Only these members are copied as they stand, and only if present. Anything else in the
    // stored document stays behind unless it is added by name below, so a new top-level member has
    // to be listed here to be sent.
    for (const char* key : {"currency", "overall_status", "financials", "revenue_source"})
        if (seeded.contains(QLatin1String(key)))
            out.insert(QLatin1String(key), seeded.value(QLatin1String(key)));
    // The project's own record supplies the currency only where the metrics have none. If neither
    // has one, the member is left out.
    if (!out.contains(QLatin1String("currency")) && project.record.contains(QLatin1String("metrics_currency")))
        out.insert(QStringLiteral("currency"), project.record.value(QLatin1String("metrics_currency")));
    QJsonArray all;
    std::vector<QJsonObject> pinned;
    for (const auto& value : seeded.value(QLatin1String("metrics")).toArray()) {
        // The window's figures are applied before the pinned list is built, so a metric looks the
        // same in "pinned" and in "metrics".
        const QJsonObject metric = sentMetric(value.toObject(), metrics.window);
        all.append(metric);
        if (isPinned(metric))
            pinned.push_back(metric);
    }
    // "metrics" keeps the stored order; only the pinned copies are sorted, lowest rank first.
    // Ranks need not be consecutive, because only their order counts, and the stable sort leaves
    // equal ranks in list order.
    std::stable_sort(pinned.begin(), pinned.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(QLatin1String("pinned_rank")).toDouble() < b.value(QLatin1String("pinned_rank")).toDouble();
    });
    QJsonArray pinnedList;
    for (const QJsonObject& metric : pinned)
        pinnedList.append(metric);
    out.insert(QStringLiteral("pinned"), pinnedList);
    out.insert(QStringLiteral("metrics"), all);
    QJsonArray proposals;
    for (const auto& value : seeded.value(QLatin1String("proposals")).toArray()) {
        QJsonObject proposal = value.toObject();
        // Answered proposals stay in the store, so that a second answer can be told from an
        // unknown id, but the client sees only the pending ones.
        if (str(proposal, "status") != QLatin1String("pending"))
            continue;
        // The metric that accepting would add is kept from the client until then; this removes it
        // from the copy, not from the store.
        proposal.remove(QLatin1String("metric"));
        proposals.append(proposal);
    }
    out.insert(QStringLiteral("proposals"), proposals);
    QJsonArray sites;
    for (const auto& value : seeded.value(QLatin1String("sites")).toArray()) {
        QJsonObject site = value.toObject();
        // Overwrites any snippet in the stored site with one made from its current public key.
        site.insert(QStringLiteral("snippet"), snippetFor(str(site, "public_key")));
        sites.append(site);
    }
    out.insert(QStringLiteral("sites"), sites);
    // The breakdowns belong to the project's data and not to this store, and an empty one is left
    // out of the answer.
    if (!project.data.breakdowns.isEmpty())
        out.insert(QStringLiteral("breakdowns"), project.data.breakdowns);
    return out;
}

// The index of the item with this id in one of the document's lists, or -1.
qsizetype indexOf(const QJsonArray& list, const QString& id)
{
    // Returns the first match. The index stays good for replace() as long as the caller does not
    // insert or remove items before it.
    for (qsizetype i = 0; i < list.size(); ++i)
        if (str(list.at(i).toObject(), "id") == id)
            return i;
    return -1;
}

// The second capture group of `pattern` over the request's path.
QString secondCapture(const httplib::Request& req, const std::string& pattern)
{
    std::smatch match;
    const std::regex re(pattern);
    // Group 0 is the whole path, group 1 the slug and group 2 the item, so a match needs three
    // entries to have an item. For "/api/v2/projects/acme/metrics/met_1/value" with the value
    // pattern the result is "met_1". The pattern must be the one the route was registered with.
    if (!std::regex_match(req.path, match, re) || match.size() < 3)
        return {};
    return QString::fromStdString(match[2].str());
}

// Tells whether a value meets the metric's target; hitting the target exactly counts. With a
// target of 5 and the direction "lower", 5 meets it and 6 does not. Any direction other than
// "lower" is read as higher. Callers check first that the target is a number, since a missing one
// would compare as 0.
bool reached(const QJsonObject& metric, double value)
{
    const double target = metric.value(QLatin1String("target")).toDouble();
    if (str(metric, "direction") == QLatin1String("lower"))
        return value <= target;
    return value >= target;
}

} // namespace

// Seeds the store once and registers the routes on the server. The handlers share one pattern:
// check the body, find the project's metrics, copy a list or object out, change the copy, insert
// it back, and answer with document(). Checks that can refuse come before the first change to the
// stored document, so a refused request leaves its figures as they were.
void installMetricsRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    // Each handler captures this pointer by value, which keeps the store alive after this function
    // returns and lets them all work on the same data.
    auto store = std::make_shared<MetricsStore>();
    seedMetrics(*statePtr, *store);
    // The patterns are static, so the handlers can use them by name without capturing them, long
    // after this call has ended. base must come first because the others are built from it. Its
    // group is the slug, which makes the group a longer path adds the second one, as
    // secondCapture() expects.
    static const std::string base = "/api/v2/projects/([^/]+)/metrics";
    static const std::string valuePath = base + "/([^/]+)/value";
    static const std::string proposalPath = base + "/proposals/([^/]+)";
    static const std::string rotatePath = base + "/tracker/rotate";
    static const std::string manualPath = base + "/manual";
    static const std::string financialsPath = base + "/financials";
    static const std::string revenuePath = base + "/revenue-source";
    static const std::string syncPath = base + "/revenue-source/sync";
    static const std::string trackerPath = base + "/tracker";
    static const std::string metricPath = base + "/([^/]+)";

    server.route("POST", syncPath, projectRoute(statePtr, syncPath, [store](const httplib::Request& req, auto& res,
                                                                            const RequestedProject& p) {
        const auto body = StandInHttp::body(req);
        // The body has to be an object, and an empty one; a missing body is refused as well as one
        // with members.
        if (!body || !body->isEmpty())
            return StandInHttp::error(res, 400, "The sync takes an empty object.");
        ProjectMetrics& metrics = metricsOf(*store, p);
        QJsonObject source = metrics.document.value(QLatin1String("revenue_source")).toObject();
        // Without a revenue source toObject() gives an empty object, so one check covers both a
        // project that was never connected and a source without a provider.
        if (str(source, "provider").isEmpty())
            return StandInHttp::error(res, 409, "Connect a payment account first.");
        source.insert(QStringLiteral("last_sync_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        // source is a copy, as Qt's JSON values are, so the new time reaches the store only
        // through this insert. The other routes write their lists back for the same reason.
        metrics.document.insert(QStringLiteral("revenue_source"), source);
        StandInHttp::json(res, 200, document(metrics, *p.project));
    }));

    server.route("PUT", trackerPath, projectRoute(statePtr, trackerPath, [store](const httplib::Request& req,
                                                                                 auto& res,
                                                                                 const RequestedProject& p) {
        const auto body = StandInHttp::body(req);
        if (!body || !body->value(QLatin1String("name")).isString() || str(*body, "name").trimmed().isEmpty())
            return StandInHttp::error(res, 400, "Send the site's name.");
        // This route only adds sites. A body that names an existing one is refused instead of
        // creating a second site by accident.
        if (body->contains(QLatin1String("id")))
            return StandInHttp::error(res, 400, "Sites are not renamed here.");
        // A missing member or one that is not an array becomes an empty array, so the next check
        // refuses those together with an empty list.
        const QJsonArray origins = body->value(QLatin1String("origins")).toArray();
        if (origins.isEmpty())
            return StandInHttp::error(res, 400, "That is not a site address.");
        for (const QJsonValue& origin : origins) {
            const QUrl address(origin.toString(), QUrl::StrictMode);
            if (!origin.isString() || !address.isValid() || address.host().isEmpty() ||
                (address.scheme() != QLatin1String("https") && address.scheme() != QLatin1String("http")))
                return StandInHttp::error(res, 400, "That is not a site address.");
        }
        ProjectMetrics& metrics = metricsOf(*store, p);
        QJsonArray sites = metrics.document.value(QLatin1String("sites")).toArray();
        // The new site goes last and starts as "pending". Its snippet is not stored here;
        // document() adds it from the public key.
        sites.append(QJsonObject{{"id", QStringLiteral("site_") + newHex(8)},
                                 {"name", str(*body, "name")},
                                 {"public_key", QStringLiteral("pk_") + newHex(12)},
                                 {"status", QStringLiteral("pending")}});
        metrics.document.insert(QStringLiteral("sites"), sites);
        StandInHttp::json(res, 200, document(metrics, *p.project));
    }));

    server.route("GET", base, projectRoute(statePtr, base, [store](const httplib::Request& req, auto& res,
                                                                   const RequestedProject& p) {
        // A request without the parameter becomes an empty text and fails the same check as a
        // wrong window.
        const std::string window = req.has_param("window") ? req.get_param_value("window") : std::string();
        if (window != "1" && window != "7" && window != "30" && window != "90")
            return StandInHttp::error(res, 400, "The window is 1, 7, 30 or 90 days.");
        ProjectMetrics& metrics = metricsOf(*store, p);
        // Only the four texts above get this far, so stoi cannot throw. The window is stored
        // because later writes carry none and answer over this one: after a read with 7, recording
        // a value answers with the 7-day figures.
        metrics.window = std::stoi(window);
        StandInHttp::json(res, 200, document(metrics, *p.project));
    }));

    server.route("PUT", valuePath, projectRoute(statePtr, valuePath, [store](const httplib::Request& req, auto& res,
                                                                             const RequestedProject& p) {
        const auto body = StandInHttp::body(req);
        // A default QJsonValue is null and not a number, so the check below also refuses a missing
        // body. After it, body can be dereferenced.
        const QJsonValue number = body ? body->value(QLatin1String("value")) : QJsonValue();
        if (!number.isDouble() || !std::isfinite(number.toDouble()))
            return StandInHttp::error(res, 400, "Send the value as a number.");
        if (body->contains(QLatin1String("effective_date")) && !body->value(QLatin1String("effective_date")).isString())
            return StandInHttp::error(res, 400, "The effective date is a text.");
        ProjectMetrics& metrics = metricsOf(*store, p);
        QJsonArray list = metrics.document.value(QLatin1String("metrics")).toArray();
        const qsizetype at = indexOf(list, secondCapture(req, valuePath));
        if (at < 0)
            return refuse(res, 404, "metric_not_found", QStringLiteral("That metric is not part of this project."));
        QJsonObject metric = list.at(at).toObject();
        // A metric without the "editable" member counts as measured, because toBool() gives false
        // for it.
        if (!metric.value(QLatin1String("editable")).toBool())
            return refuse(res, 409, "metric_not_editable",
                          QStringLiteral("This metric is measured for you; it cannot be recorded."));
        const double value = number.toDouble();
        // The change is worked out only against a real earlier value. Going from 120 to 150 stores
        // a previous value of 120 and a delta of 30; the first value of a metric whose state was
        // "missing" has nothing to compare with and sets neither. This must run before the new
        // value is inserted.
        if (metric.value(QLatin1String("value_state")).toString() == QLatin1String("value")
            && metric.value(QLatin1String("value")).isDouble()) {
            const double before = metric.value(QLatin1String("value")).toDouble();
            metric.insert(QStringLiteral("previous_value"), before);
            metric.insert(QStringLiteral("delta"), value - before);
        }
        metric.insert(QStringLiteral("value"), value);
        metric.insert(QStringLiteral("value_state"), QStringLiteral("value"));
        metric.insert(QStringLiteral("value_origin"), QStringLiteral("owner"));
        // The owner has just supplied the value, so the metric no longer waits for one.
        metric.remove(QLatin1String("awaiting_source"));
        // Seeded figures for other windows would be laid over the recorded value by sentMetric().
        // Without them the recorded value is sent for every window.
        metric.remove(QLatin1String("by_window"));
        // The text given to toString() is used only when no date was sent, since a date that is
        // not a text was refused above. The date itself is stored as it came, without a check of
        // its form.
        metric.insert(QStringLiteral("observed_at"),
                      body->value(QLatin1String("effective_date"))
                          .toString(QDateTime::currentDateTimeUtc().toString(Qt::ISODate)));
        // A metric without a target gets no "target_met" at all, rather than a comparison with 0.
        if (metric.value(QLatin1String("target")).isDouble())
            metric.insert(QStringLiteral("target_met"), reached(metric, value));
        list.replace(at, metric);
        metrics.document.insert(QStringLiteral("metrics"), list);
        StandInHttp::json(res, 200, document(metrics, *p.project));
    }));

    server.route("POST", proposalPath, projectRoute(statePtr, proposalPath, [store](const httplib::Request& req,
                                                                                    auto& res,
                                                                                    const RequestedProject& p) {
        const auto body = StandInHttp::body(req);
        const QString action = body ? str(*body, "action") : QString();
        // The action must be the only member, so a body with anything more is refused instead of
        // having the rest ignored.
        if (!body || body->size() != 1 || (action != QLatin1String("accept") && action != QLatin1String("dismiss")))
            return StandInHttp::error(res, 400, "The action is accept or dismiss.");
        ProjectMetrics& metrics = metricsOf(*store, p);
        QJsonArray proposals = metrics.document.value(QLatin1String("proposals")).toArray();
        const qsizetype at = indexOf(proposals, secondCapture(req, proposalPath));
        if (at < 0)
            return refuse(res, 404, "proposal_not_found", QStringLiteral("That proposal is not part of this project."));
        QJsonObject proposal = proposals.at(at).toObject();
        // The first answer is final: an accepted proposal cannot be dismissed later, and accepting
        // twice cannot add its metric twice.
        if (str(proposal, "status") != QLatin1String("pending"))
            return refuse(res, 409, "proposal_decided", QStringLiteral("This proposal was answered already."));
        // The item stays in the list with its new status. The check above relies on that, and
        // document() filters on it.
        proposal.insert(QStringLiteral("status"), action == QLatin1String("accept") ? QStringLiteral("accepted")
                                                                                   : QStringLiteral("dismissed"));
        proposals.replace(at, proposal);
        metrics.document.insert(QStringLiteral("proposals"), proposals);
        // A proposal seeded without a metric can still be accepted; it is then only marked.
        // Otherwise the metric goes last in the list exactly as seeded, including any figures by
        // window.
        if (action == QLatin1String("accept") && proposal.value(QLatin1String("metric")).isObject()) {
            QJsonArray list = metrics.document.value(QLatin1String("metrics")).toArray();
            list.append(proposal.value(QLatin1String("metric")));
            metrics.document.insert(QStringLiteral("metrics"), list);
        }
        // This answer carries no document, so a client sees the added metric only with its next
        // read or write.
        StandInHttp::ok(res);
    }));

    server.route("POST", rotatePath, projectRoute(statePtr, rotatePath, [store](const httplib::Request& req, auto& res,
                                                                                const RequestedProject& p) {
        const auto body = StandInHttp::body(req);
        if (!body || body->size() != 1 || !body->value(QLatin1String("site_id")).isString())
            return StandInHttp::error(res, 400, "Send the site's id.");
        ProjectMetrics& metrics = metricsOf(*store, p);
        QJsonArray sites = metrics.document.value(QLatin1String("sites")).toArray();
        const qsizetype at = indexOf(sites, str(*body, "site_id"));
        if (at < 0)
            return refuse(res, 404, "site_not_found", QStringLiteral("That site is not tracked for this project."));
        QJsonObject site = sites.at(at).toObject();
        // Only the key is replaced. The id, name and status stay, so the site remains the same one
        // for the client, and document() builds the new snippet from this key.
        site.insert(QStringLiteral("public_key"), QStringLiteral("pk_") + newHex(12));
        sites.replace(at, site);
        metrics.document.insert(QStringLiteral("sites"), sites);
        StandInHttp::json(res, 200, document(metrics, *p.project));
    }));

    server.route("POST", manualPath, projectRoute(statePtr, manualPath, [store](const httplib::Request& req, auto& res,
                                                                                const RequestedProject& p) {
        const auto body = StandInHttp::body(req);
        if (!body)
            return StandInHttp::error(res, 400, "Send the metric as an object.");
        // A misspelt optional member, such as "targets", is reported by name instead of being
        // dropped without notice.
        for (auto it = body->begin(); it != body->end(); ++it) {
            static const QStringList known{"label", "definition", "unit", "direction", "target"};
            if (!known.contains(it.key()))
                return StandInHttp::error(res, 400, "Unknown member: " + it.key().toStdString());
        }
        const QString label = str(*body, "label").trimmed();
        static const QStringList units{"count", "currency", "percent", "ratio"};
        static const QStringList directions{"higher", "lower"};
        // If "target" was not sent this is an undefined value, which is what keeps the later
        // isDouble() check from storing a target.
        const QJsonValue target = body->value(QLatin1String("target"));
        if (!body->value(QLatin1String("label")).isString() || label.isEmpty())
            return StandInHttp::error(res, 400, "The metric needs a label.");
        if (!body->value(QLatin1String("definition")).isString())
            return StandInHttp::error(res, 400, "The definition is a text.");
        if (!units.contains(str(*body, "unit")))
            return StandInHttp::error(res, 400, "The unit is count, currency, percent or ratio.");
        if (!directions.contains(str(*body, "direction")))
            return StandInHttp::error(res, 400, "The direction is higher or lower.");
        // Leaving the target out is fine, but sending it as null or as text is refused; contains()
        // is what tells the two apart.
        if (body->contains(QLatin1String("target")) && !(target.isDouble() && std::isfinite(target.toDouble())))
            return StandInHttp::error(res, 400, "Send the target as a number.");
        ProjectMetrics& metrics = metricsOf(*store, p);
        QJsonArray list = metrics.document.value(QLatin1String("metrics")).toArray();
        // The trimmed label is compared without regard to case, so "weekly signups" is refused
        // beside "Weekly Signups". as_const keeps the loop from detaching the array from its
        // shared data.
        for (const auto& value : std::as_const(list))
            if (str(value.toObject(), "label").compare(label, Qt::CaseInsensitive) == 0)
                return refuse(res, 409, "metric_exists", QStringLiteral("This project has a metric by that name."));
        // The key comes from the label: "Weekly Signups" becomes "weekly_signups". The state
        // "missing" makes the value route skip the delta for the first value, and "editable" is
        // what lets that route accept the metric.
        QJsonObject metric{{"id", QStringLiteral("met_") + newHex(8)},
                           {"key", label.toLower().replace(QLatin1Char(' '), QLatin1Char('_'))},
                           {"source_type", "manual"},
                           {"cadence", "manual"},
                           {"label", label},
                           {"definition", str(*body, "definition")},
                           {"unit", str(*body, "unit")},
                           {"direction", str(*body, "direction")},
                           {"value_state", "missing"},
                           {"awaiting_source", "owner"},
                           {"editable", true}};
        if (target.isDouble())
            metric.insert(QStringLiteral("target"), target.toDouble());
        list.append(metric);
        metrics.document.insert(QStringLiteral("metrics"), list);
        StandInHttp::json(res, 200, document(metrics, *p.project));
    }));

    server.route("PUT", financialsPath, projectRoute(statePtr, financialsPath, [store](const httplib::Request& req,
                                                                                      auto& res,
                                                                                      const RequestedProject& p) {
        const auto body = StandInHttp::body(req);
        if (!body || !body->value(QLatin1String("values")).isObject())
            return StandInHttp::error(res, 400, "Send the month, its currency and its values.");
        const QString month = str(*body, "month");
        if (!ProjectFinancialMonth::isMonthText(month))
            return StandInHttp::error(res, 400, "The month looks like 2026-08.");
        ProjectMetrics& metrics = metricsOf(*store, p);
        // The answer is built here only to read its currency, which already includes the fallback
        // to the project's own record.
        const QJsonObject sent = document(metrics, *p.project);
        QJsonObject financials = metrics.document.value(QLatin1String("financials")).toObject();
        // The currency is looked for in this order: the financials, the metrics document, the
        // project's record, then "USD". Once figures have been stored, the financials have their
        // own currency and the later choices no longer matter.
        QString currency = str(financials, "currency");
        if (currency.isEmpty())
            currency = sent.value(QLatin1String("currency")).toString(QStringLiteral("USD"));
        // Amounts are not converted. Figures sent in another currency are refused, so the months
        // stored here stay comparable.
        if (str(*body, "currency") != currency)
            return StandInHttp::error(res, 400, "This project's amounts are in " + currency.toStdString() + ".");
        static const QStringList known{"mrr", "revenue", "expenses", "cash_balance", "paying_customers",
                                       "new_mrr", "churned_mrr", "expansion_mrr", "contraction_mrr"};
        const QJsonObject values = body->value(QLatin1String("values")).toObject();
        // All the figures are checked before any is applied, so an unknown key at the end of the
        // object cannot leave a month half changed. "profit" and "runway" are not among the known
        // keys, because they are worked out below.
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (!known.contains(it.key()))
                return StandInHttp::error(res, 400, "Unknown figure: " + it.key().toStdString());
            if (!it.value().isNull() && !(it.value().isDouble() && std::isfinite(it.value().toDouble())))
                return StandInHttp::error(res, 400, "A figure is a number, or null to clear it.");
        }
        QJsonArray months = financials.value(QLatin1String("months")).toArray();
        qsizetype at = -1;
        for (qsizetype i = 0; i < months.size(); ++i)
            if (str(months.at(i).toObject(), "month") == month)
                at = i;
        // An existing month is the starting point, so figures the request does not mention keep
        // their values. If July has revenue and expenses and only expenses are sent, the revenue
        // stays.
        QJsonObject figures = at >= 0 ? months.at(at).toObject() : QJsonObject{{"month", month}};
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (it.value().isNull())
                figures.remove(it.key());
            else
                figures.insert(it.key(), it.value().toDouble());
        }
        // What the service works out of the figures.
        figures.remove(QLatin1String("profit"));
        // The derived figures are dropped before they are worked out again. Otherwise clearing the
        // expenses would leave a runway that no longer has anything behind it.
        figures.remove(QLatin1String("runway"));
        figures.remove(QLatin1String("runway_unbounded"));
        const QJsonValue revenue = figures.value(QLatin1String("revenue"));
        const QJsonValue expenses = figures.value(QLatin1String("expenses"));
        // Profit needs both figures. With one missing or cleared, the month has neither a profit
        // nor a runway.
        if (revenue.isDouble() && expenses.isDouble()) {
            const double profit = revenue.toDouble() - expenses.toDouble();
            figures.insert(QStringLiteral("profit"), profit);
            const QJsonValue cash = figures.value(QLatin1String("cash_balance"));
            // Breaking even counts as unbounded too, which also keeps a zero profit out of the
            // division below.
            if (profit >= 0)
                figures.insert(QStringLiteral("runway_unbounded"), true);
            else if (cash.isDouble())
                figures.insert(QStringLiteral("runway"), std::floor(cash.toDouble() / -profit));
        }
        if (at >= 0)
            months.replace(at, figures);
        else
            months.append(figures);
        std::vector<QJsonObject> sorted;
        for (const auto& value : std::as_const(months))
            sorted.push_back(value.toObject());
        // Newest month first. Comparing the texts is enough because the year comes first and
        // months have two digits: "2026-10" sorts above "2026-09".
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const QJsonObject& a, const QJsonObject& b) { return str(a, "month") > str(b, "month"); });
        QJsonArray ordered;
        for (const QJsonObject& m : sorted)
            ordered.append(m);
        financials.insert(QStringLiteral("currency"), currency);
        financials.insert(QStringLiteral("months"), ordered);
        // front() is valid because the month just written is in the list. It is the newest month
        // on record, which need not be the one sent: adding figures for 2026-05 after 2026-08
        // leaves this at 2026-08.
        financials.insert(QStringLiteral("latest_month"), str(sorted.front(), "month"));
        metrics.document.insert(QStringLiteral("financials"), financials);
        StandInHttp::json(res, 200, document(metrics, *p.project));
    }));

    server.route("PUT", revenuePath, projectRoute(statePtr, revenuePath, [store](const httplib::Request& req,
                                                                                auto& res,
                                                                                const RequestedProject& p) {
        const auto body = StandInHttp::body(req);
        static const QStringList providers{"paddle", "creem", "dodo", "polar", "lemonsqueezy"};
        if (!body || !providers.contains(str(*body, "provider")))
            return StandInHttp::error(res, 400, "The provider is paddle, creem, dodo, polar or lemonsqueezy.");
        const QString key = str(*body, "api_key");
        // A key with spaces around it is refused, not trimmed, so a careless paste is reported to
        // the owner.
        if (!body->value(QLatin1String("api_key")).isString() || key.trimmed().isEmpty() || key != key.trimmed())
            return StandInHttp::error(res, 400, "Send the account's API key.");
        if (body->contains(QLatin1String("product_id")) && !body->value(QLatin1String("product_id")).isString())
            return StandInHttp::error(res, 400, "The store id is a text.");
        ProjectMetrics& metrics = metricsOf(*store, p);
        // Refusing here, before the insert, leaves a source that was connected earlier as it was.
        if (key == str(metrics.document, "refused_api_key"))
            return StandInHttp::error(res, 422, "The provider refused this key. Check that it can read transactions.");
        // The whole object is replaced, so nothing of an earlier provider carries over. The
        // "provider" set here is what the sync route looks for.
        metrics.document.insert(QStringLiteral("revenue_source"),
                                QJsonObject{{"provider", str(*body, "provider")},
                                            {"is_valid", true},
                                            {"last_sync_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
        StandInHttp::json(res, 200, document(metrics, *p.project));
    }));

    server.route("PATCH", metricPath, projectRoute(statePtr, metricPath, [store](const httplib::Request& req, auto& res,
                                                                                 const RequestedProject& p) {
        const auto body = StandInHttp::body(req);
        // The fallback is undefined and not null, because null is a valid request to unpin. A body
        // without "pinned_rank" gives undefined as well, so only a null that was really sent
        // passes the check.
        const QJsonValue rank = body ? body->value(QLatin1String("pinned_rank")) : QJsonValue(QJsonValue::Undefined);
        if (!body || body->size() != 1 || !(rank.isNull() || (rank.isDouble() && rank.toDouble() == 1)))
            return StandInHttp::error(res, 400, "Send the pinned rank: 1, or null to unpin.");
        ProjectMetrics& metrics = metricsOf(*store, p);
        QJsonArray list = metrics.document.value(QLatin1String("metrics")).toArray();
        const qsizetype at = indexOf(list, secondCapture(req, metricPath));
        if (at < 0)
            return refuse(res, 404, "metric_not_found", QStringLiteral("That metric is not part of this project."));
        const bool pinning = rank.isDouble();
        // The limit applies only to a metric that is not pinned yet; one that is already has its
        // place among the five.
        if (pinning && !isPinned(list.at(at).toObject())) {
            const auto pinnedCount = std::count_if(list.begin(), list.end(),
                                                   [](const QJsonValue& m) { return isPinned(m.toObject()); });
            if (pinnedCount >= 5)
                return refuse(res, 409, "pin_limit", QStringLiteral("Five KPIs are pinned already. Unpin one first."));
            // The newly pinned goes first; the others move down one place.
            for (qsizetype i = 0; i < list.size(); ++i) {
                QJsonObject other = list.at(i).toObject();
                if (isPinned(other)) {
                    // Ranks 1 and 2 become 2 and 3, which leaves 1 free. The metric being pinned
                    // is not moved by this loop, because it has no rank until further down.
                    other.insert(QStringLiteral("pinned_rank"), other.value(QLatin1String("pinned_rank")).toInt() + 1);
                    list.replace(i, other);
                }
            }
        }
        // Read from the list after the loop, so that the copy written back matches the list as it
        // stands now.
        QJsonObject metric = list.at(at).toObject();
        if (pinning)
            metric.insert(QStringLiteral("pinned_rank"), 1);
        else
            metric.insert(QStringLiteral("pinned_rank"), QJsonValue::Null);
        list.replace(at, metric);
        metrics.document.insert(QStringLiteral("metrics"), list);
        StandInHttp::json(res, 200, document(metrics, *p.project));
    }));
}
