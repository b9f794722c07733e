// What the service knows about a project's market: facts, competitors, the deep read and
// the market news.

#include "StandInKnowledgeRoutes.h"

#include "LocalServer.h"
#include "StandInProjectRoutes.h"

#include <QDateTime>
#include <QJsonArray>

#include <chrono>
#include <map>
#include <memory>
#include <set>

using namespace StandInProjects;

namespace {

using Clock = std::chrono::steady_clock;

// Keeps a Knowledge object per account and project, seeded on first use, and answers the market
// routes from it. Most routes go through the wrapper built in installKnowledgeRoutes, which takes
// the state's lock, finds the project, checks the request and passes the knowledge to a small
// handler. Nothing runs in the background: a run is just a record with an end time, and
// KnowledgeStore::of calls advance on each access, so a handler sees the effects of runs whose
// time has passed. Gathering news differs, as it waits between two separate lockings.
constexpr qsizetype textLength = 2000;
// The refusal texts in listFacts and addFact spell out 200 and 2,000 by hand, so changing either
// limit means changing its text too.
constexpr int maxLimit = 200;
// How long gathering the news takes.
constexpr std::chrono::milliseconds newsGathering{1200};
// The seeded deep read ends this long after the stand-in starts.
constexpr std::chrono::seconds seededReadLength{60};

// Compared exactly, including case, both when a fact is added and when the list is filtered.
const QStringList topics{QStringLiteral("product"),   QStringLiteral("pricing"),  QStringLiteral("competitors"),
                         QStringLiteral("customers"), QStringLiteral("market"),   QStringLiteral("channels"),
                         QStringLiteral("operations"), QStringLiteral("other")};

// A missing member and one of another type both read as an empty string. Where that difference
// matters, the caller has to test the type itself, as addCompetitor does.
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// Converting to UTC first makes the text end in "Z" whatever zone the moment was given in.
QString stamp(const QDateTime& moment)
{
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

QString ago(qint64 seconds)
{
    return stamp(QDateTime::currentDateTimeUtc().addSecs(-seconds));
}

// A run of the deep read and when it ends.
struct Run {
    // Sent to clients as it stands, so its "status" must be kept up to date; the end time below
    // stays internal.
    QJsonObject job;
    // On the steady clock, so a change to the machine's wall clock neither shortens nor prolongs a
    // run. The times shown to clients come from the wall clock instead.
    Clock::time_point ends;
};

// The two kinds of run have separate slots and may overlap. An empty latestCompleted means that no
// full read has finished. New facts go to the front of their list and new competitors to the end
// of theirs.
struct Knowledge {
    QJsonArray facts;
    QJsonArray competitors;
    std::optional<Run> active; // the full read
    std::optional<Run> scan;   // the competitor scan
    QJsonObject latestCompleted;
    QJsonArray history;
    QJsonObject news;
};

// "verified" is derived from the confidence, so the two cannot disagree at creation. confirmedAgo
// is in seconds before now.
QJsonObject fact(const QString& id, const QString& topic, const QString& text, const QString& confidence,
                 const QString& source, const QString& status, qint64 confirmedAgo)
{
    QJsonObject f{{QStringLiteral("id"), id},
                  {QStringLiteral("topic"), topic},
                  {QStringLiteral("text"), text},
                  {QStringLiteral("confidence"), confidence},
                  {QStringLiteral("verified"), confidence == QLatin1String("verified")},
                  {QStringLiteral("origin"), source.isEmpty() ? QStringLiteral("owner") : QStringLiteral("deep_read")},
                  {QStringLiteral("status"), status},
                  {QStringLiteral("last_confirmed_at"), ago(confirmedAgo)}};
    // Without a source both members are absent, not empty. With one, the first 80 characters of
    // the fact itself serve as the excerpt.
    if (!source.isEmpty()) {
        f.insert(QStringLiteral("source_url"), source);
        f.insert(QStringLiteral("evidence_excerpt"), text.left(80));
    }
    return f;
}

// Empty arguments leave their members out of the record. The site doubles as "source_url", which
// addCompetitor may replace afterwards.
QJsonObject competitor(const QString& id, const QString& name, const QString& site, const QString& positioning,
                       const QString& pricing, bool watch, const QString& origin)
{
    QJsonObject c{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("origin"), origin},
                  {QStringLiteral("watch"), watch}, {QStringLiteral("last_checked_at"), ago(86400)}};
    if (!site.isEmpty()) {
        c.insert(QStringLiteral("website_url"), site);
        c.insert(QStringLiteral("source_url"), site);
    }
    if (!positioning.isEmpty())
        c.insert(QStringLiteral("positioning"), positioning);
    if (!pricing.isEmpty())
        c.insert(QStringLiteral("pricing_note"), pricing);
    return c;
}

QJsonObject job(const QString& mode, const QString& status, const QString& trigger)
{
    return {{QStringLiteral("id"), QStringLiteral("run_") + newHex(8)},
            {QStringLiteral("status"), status},
            {QStringLiteral("mode"), mode},
            {QStringLiteral("trigger"), trigger},
            {QStringLiteral("started_at"), ago(0)},
            {QStringLiteral("created_at"), ago(0)}};
}

// The offset is added to the age of each article, so the list keeps its spacing relative to the
// moment it was gathered: with 3600 the first article is four hours old, with 0 it is three. The
// last article has no snippet, which gives clients that case to handle.
QJsonArray articles(qint64 offset)
{
    QJsonArray items;
    items.append(QJsonObject{
        {QStringLiteral("title"), QStringLiteral("Handmade tableware sales rise as buyers favour small studios")},
        {QStringLiteral("url"), QStringLiteral("https://news.example/handmade-tableware-2026")},
        {QStringLiteral("snippet"),
         QStringLiteral("Independent ceramic studios report a second strong season, with repeat buyers ordering "
                        "matching sets rather than single pieces.")},
        {QStringLiteral("host"), QStringLiteral("news.example")},
        {QStringLiteral("published_at"), ago(offset + 3 * 3600)}});
    items.append(QJsonObject{
        {QStringLiteral("title"), QStringLiteral("Clay prices climb for the third quarter running")},
        {QStringLiteral("url"), QStringLiteral("https://trade.example/clay-prices")},
        {QStringLiteral("snippet"),
         QStringLiteral("Suppliers blame energy costs; studios weigh passing on the increase.")},
        {QStringLiteral("host"), QStringLiteral("trade.example")},
        {QStringLiteral("published_at"), ago(offset + 5 * 86400)}});
    items.append(QJsonObject{
        {QStringLiteral("title"), QStringLiteral("Craft fairs return to full size this spring")},
        {QStringLiteral("url"), QStringLiteral("https://events.example/craft-fairs")},
        {QStringLiteral("host"), QStringLiteral("events.example")},
        {QStringLiteral("published_at"), ago(offset + 12 * 86400)}});
    return items;
}

QJsonObject newsFor(const QString& slug, qint64 offset)
{
    QJsonObject news{{QStringLiteral("as_of"), ago(offset)},
                     {QStringLiteral("busy"), false},
                     {QStringLiteral("stale"), false},
                     {QStringLiteral("has_snapshot"), true}};
    // This one project shows the case without news: an empty list with a reason, and no "industry"
    // member.
    if (slug == QLatin1String("spring-trade-fair")) {
        news.insert(QStringLiteral("items"), QJsonArray());
        news.insert(QStringLiteral("empty_reason"), QStringLiteral("thin_profile"));
        return news;
    }
    news.insert(QStringLiteral("industry"), QStringLiteral("Handmade ceramics"));
    news.insert(QStringLiteral("items"), articles(offset));
    return news;
}

Knowledge seeded(const QString& slug, Clock::time_point started)
{
    Knowledge k;
    // "berlin-pop-up" gives ids such as "berl_f1". Projects whose slugs share four letters get
    // equal ids, which does no harm because lookups stay within one project's knowledge.
    const QString p = slug.left(4);
    // Four of the five are active, which gives topic counts of 2 for pricing and 1 each for
    // customers and market. The dismissed one keeps "channels" out of those counts.
    k.facts = {
        fact(p + QStringLiteral("_f1"), QStringLiteral("pricing"),
             QStringLiteral("Mugs sell between €28 and €34; sets of four at €110."), QStringLiteral("verified"),
             QStringLiteral("https://www.ceramics-shop.example/shop"), QStringLiteral("active"), 2 * 3600),
        fact(p + QStringLiteral("_f2"), QStringLiteral("customers"),
             QStringLiteral("Most repeat buyers live within 200 km of the studio."), QStringLiteral("observed"),
             QStringLiteral("https://stats.example/report"), QStringLiteral("active"), 3 * 86400),
        fact(p + QStringLiteral("_f3"), QStringLiteral("market"),
             QStringLiteral("Demand for handmade tableware peaks in November and December."),
             QStringLiteral("inferred"), QString(), QStringLiteral("active"), 9 * 86400),
        fact(p + QStringLiteral("_f4"), QStringLiteral("pricing"),
             QStringLiteral("Shipping is free above €60."), QStringLiteral("assumed"), QString(),
             QStringLiteral("active"), 20 * 86400),
        fact(p + QStringLiteral("_f5"), QStringLiteral("channels"),
             QStringLiteral("Instagram brings most first-time visitors."), QStringLiteral("observed"),
             QStringLiteral("https://insights.example/ig"), QStringLiteral("dismissed"), 30 * 86400),
    };
    // Covers the three forms of website: a full address, one without a scheme, and none at all,
    // where "website_url" and "source_url" are both absent.
    k.competitors = {
        competitor(p + QStringLiteral("_c1"), QStringLiteral("Kiln & Co"), QStringLiteral("https://www.kilnandco.example"),
                   QStringLiteral("Studio pottery with a strong wedding-list trade."),
                   QStringLiteral("Mugs from €32; sets of six €180."), true, QStringLiteral("deep_read")),
        competitor(p + QStringLiteral("_c2"), QStringLiteral("Clayworks Market"), QStringLiteral("clayworks.example"),
                   QStringLiteral("A marketplace of two hundred potters."), QString(), false,
                   QStringLiteral("owner")),
        competitor(p + QStringLiteral("_c3"), QStringLiteral("Big Box Home"), QString(),
                   QStringLiteral("Machine-made tableware at a third of the price."), QString(), false,
                   QStringLiteral("deep_read")),
    };
    QJsonObject done = job(QStringLiteral("full"), QStringLiteral("completed"), QStringLiteral("schedule"));
    // Overrides the start time set by job, so the finished run began ten minutes before its end
    // six days ago.
    done.insert(QStringLiteral("started_at"), ago(6 * 86400 + 600));
    done.insert(QStringLiteral("completed_at"), ago(6 * 86400));
    k.latestCompleted = done;
    k.history = {done};
    QJsonObject running = job(QStringLiteral("full"), QStringLiteral("running"), QStringLiteral("schedule"));
    // Counted from the creation of the store and not from the first request. A project first
    // opened 20 seconds in has a read running for another 40; one opened after 90 seconds gets it
    // completed by the advance that follows at once in of.
    k.active = Run{running, started + seededReadLength};
    k.news = newsFor(slug, 3600);
    return k;
}

bool isArchived(const StandInProject& project)
{
    return str(project.record, "status") == QLatin1String("archived");
}

// Ends the runs whose time is up: a deep read adds a fact, a scan adds competitors.
void advance(Knowledge& k)
{
    // Read once, so both slots are judged against the same moment.
    const auto now = Clock::now();
    if (k.active && now >= k.active->ends) {
        QJsonObject done = k.active->job;
        done.insert(QStringLiteral("status"), QStringLiteral("completed"));
        done.insert(QStringLiteral("completed_at"), ago(0));
        k.latestCompleted = done;
        k.history.prepend(done);
        k.facts.prepend(fact(QStringLiteral("fact_") + newHex(6), QStringLiteral("competitors"),
                             QStringLiteral("Two nearby studios stopped selling online this year."),
                             QStringLiteral("observed"), QStringLiteral("https://www.localnews.example/studios"),
                             QStringLiteral("active"), 0));
        // Emptying the slot keeps the next request from completing the same read again, and lets
        // startRun accept a new one.
        k.active.reset();
    }
    if (k.scan && now >= k.scan->ends) {
        QJsonObject done = k.scan->job;
        done.insert(QStringLiteral("status"), QStringLiteral("completed"));
        done.insert(QStringLiteral("completed_at"), ago(0));
        k.scan = Run{done, k.scan->ends};
        k.history.prepend(done);
        for (const auto& [name, site] : {std::pair{QStringLiteral("Glaze Studio"), QStringLiteral("https://glaze.example")},
                                         std::pair{QStringLiteral("Mud & Fire"), QStringLiteral("https://mudandfire.example")}}) {
            bool known = false;
            // Names are compared without regard to case, so a competitor the owner already entered
            // as "glaze studio" is not listed a second time.
            for (const auto& c : k.competitors)
                known = known || str(c.toObject(), "name").compare(name, Qt::CaseInsensitive) == 0;
            if (!known)
                k.competitors.append(competitor(QStringLiteral("comp_") + newHex(6), name, site,
                                                QStringLiteral("Found by a competitor scan."), QString(), false,
                                                QStringLiteral("scan")));
        }
    }
}

// Members with nothing to report are left out instead of being sent as null. "active_run" covers
// full reads; a competitor scan has its own member.
QJsonObject researchState(const Knowledge& k)
{
    QJsonObject state{{QStringLiteral("history"), k.history}};
    if (k.active)
        state.insert(QStringLiteral("active_run"), k.active->job);
    if (!k.latestCompleted.isEmpty())
        state.insert(QStringLiteral("latest_completed"), k.latestCompleted);
    if (k.scan)
        state.insert(QStringLiteral("competitor_scan"), k.scan->job);
    return state;
}

qsizetype indexOfId(const QJsonArray& list, const QString& id)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (str(list.at(i).toObject(), "id") == id)
            return i;
    return -1;
}

// The knowledge of every project, by account and slug, seeded when first asked for.
struct KnowledgeStore {
    // Set when the routes are installed, as the store is built there. It is the zero point for the
    // seeded deep reads of all projects.
    Clock::time_point started = Clock::now();
    std::map<std::pair<std::string, QString>, Knowledge> projects;

    // The caller must hold the state's mutex, because the call may insert and may change the
    // knowledge even for a GET. The reference outlasts later insertions, since std::map leaves its
    // elements in place.
    Knowledge& of(const RequestedProject& found)
    {
        const QString slug = str(found.project->record, "slug");
        const auto key = std::pair{found.account->id, slug};
        auto it = projects.find(key);
        if (it == projects.end())
            it = projects.emplace(key, seeded(slug, started)).first;
        // Runs for a freshly seeded entry too, as its seeded read may already be over.
        advance(it->second);
        return it->second;
    }
};

void listFacts(const Knowledge& k, const httplib::Request& req, httplib::Response& res)
{
    if (!req.has_param("limit"))
        return refuse(res, 400, "invalid_limit", QStringLiteral("A limit is required."));
    bool read = false;
    // The flag tells unreadable text apart from a number: "abc" converts to 0 with read false. 1
    // and 200 are accepted, 0 and 201 are not.
    const int limit = QString::fromStdString(req.get_param_value("limit")).toInt(&read);
    if (!read || limit < 1 || limit > maxLimit)
        return refuse(res, 400, "invalid_limit", QStringLiteral("The limit runs from 1 to 200."));
    const QString topic = QString::fromStdString(req.get_param_value("topic"));
    // Leaving the parameter out means no filter, but an empty "topic=" is refused, since the empty
    // string is not among the topics.
    if (req.has_param("topic") && !topics.contains(topic))
        return refuse(res, 400, "invalid_topic", QStringLiteral("Unknown topic."));
    const QString status =
        req.has_param("status") ? QString::fromStdString(req.get_param_value("status")) : QStringLiteral("active");
    if (status != QLatin1String("active") && status != QLatin1String("dismissed") && status != QLatin1String("all"))
        return refuse(res, 400, "invalid_status", QStringLiteral("Unknown status."));

    QJsonArray items;
    QJsonObject counts;
    int matching = 0;
    for (const auto& value : k.facts) {
        const QJsonObject f = value.toObject();
        const QString factStatus = str(f, "status").isEmpty() ? QStringLiteral("active") : str(f, "status");
        // Counted before the filters, so the figures cover the active facts of all topics whatever
        // was asked for. With topic=pricing on fresh seeds, two items come back while customers
        // and market still show 1 each.
        if (factStatus == QLatin1String("active"))
            counts.insert(str(f, "topic"), counts.value(str(f, "topic")).toInt() + 1);
        if (!topic.isEmpty() && str(f, "topic") != topic)
            continue;
        if (status != QLatin1String("all") && factStatus != status)
            continue;
        // Goes on counting after the page is full; comparing this number with the limit is how the
        // reply knows that more facts match.
        ++matching;
        if (items.size() < limit)
            items.append(f);
    }
    QJsonObject reply{{QStringLiteral("items"), items},
                      {QStringLiteral("counts_by_topic"), counts},
                      {QStringLiteral("new_count"), 0}};
    if (matching > limit)
        reply.insert(QStringLiteral("next_cursor"), QString::number(limit));
    StandInHttp::json(res, 200, reply);
}

void addFact(Knowledge& k, const QJsonObject& body, httplib::Response& res)
{
    // Trimmed before both checks, so text made of blanks counts as missing and surrounding blanks
    // do not use up the length.
    const QString text = str(body, "text").trimmed();
    if (text.isEmpty())
        return refuse(res, 400, "text_required", QStringLiteral("Write the fact down first."));
    if (text.size() > textLength)
        return refuse(res, 400, "text_too_long", QStringLiteral("A fact is at most 2,000 characters."));
    const QString topic = str(body, "topic");
    if (!topics.contains(topic))
        return refuse(res, 400, "invalid_topic", QStringLiteral("Unknown topic."));
    const QString source = str(body, "source_url");
    // The check applies when the member is present, so a fact without a source is accepted. A
    // value that is not text reads as empty and goes through the same check.
    if (body.contains(QLatin1String("source_url")) && !isWebAddress(source))
        return refuse(res, 400, "invalid_source_url", QStringLiteral("The source must be an http or https address."));
    // What is entered by hand is recorded as verified and confirmed just now.
    const QJsonObject added = fact(QStringLiteral("fact_") + newHex(6), topic, text, QStringLiteral("verified"), source,
                                   QStringLiteral("active"), 0);
    k.facts.prepend(added);
    StandInHttp::json(res, 201, {{QStringLiteral("item"), added}});
}

void changeFact(Knowledge& k, const QString& id, const QJsonObject& body, httplib::Response& res)
{
    const qsizetype index = indexOfId(k.facts, id);
    if (index < 0)
        return refuse(res, 404, "fact_not_found", QStringLiteral("Fact not found"));
    const QString action = str(body, "action");
    if (action != QLatin1String("dismiss") && action != QLatin1String("restore"))
        return refuse(res, 400, "invalid_action", QStringLiteral("Unknown action."));
    QJsonObject f = k.facts.at(index).toObject();
    // Dismissing changes the status and keeps the fact, which is what makes restoring possible.
    // Repeating an action is no error and leaves the same status.
    f.insert(QStringLiteral("status"), action == QLatin1String("dismiss") ? QStringLiteral("dismissed")
                                                                          : QStringLiteral("active"));
    k.facts.replace(index, f);
    StandInHttp::json(res, 200, {{QStringLiteral("item"), f}});
}

void addCompetitor(Knowledge& k, const QJsonObject& body, httplib::Response& res)
{
    const QString name = str(body, "name").trimmed();
    if (name.isEmpty())
        return refuse(res, 400, "name_required", QStringLiteral("Name the competitor."));
    if (name.size() > 200)
        return refuse(res, 400, "invalid_body", QStringLiteral("A name is at most 200 characters."));
    // Compared after trimming and without regard to case, so "kiln & co" is refused while the
    // seeded "Kiln & Co" is listed.
    for (const auto& value : k.competitors)
        if (str(value.toObject(), "name").compare(name, Qt::CaseInsensitive) == 0)
            return refuse(res, 409, "competitor_exists", QStringLiteral("That competitor is already recorded."));
    // Needed because str would turn a number or an object into an empty string and the value would
    // be dropped silently.
    for (const char* key : {"website_url", "source_url", "positioning", "pricing_note"})
        if (body.contains(QLatin1String(key)) && !body.value(QLatin1String(key)).isString())
            return refuse(res, 400, "invalid_body", QStringLiteral("Expected text for \"%1\".").arg(QLatin1String(key)));
    // The service keeps a website as it was typed, with or without a scheme.
    QJsonObject added = competitor(QStringLiteral("comp_") + newHex(6), name, str(body, "website_url").trimmed(),
                                   str(body, "positioning"), str(body, "pricing_note"), false, QStringLiteral("owner"));
    // An explicit source wins over the website that competitor filled in. Without one, the website
    // stays as the source.
    if (body.contains(QLatin1String("source_url")))
        added.insert(QStringLiteral("source_url"), str(body, "source_url"));
    k.competitors.append(added);
    StandInHttp::json(res, 201, {{QStringLiteral("competitor"), added}});
}

void startRun(Knowledge& k, const QJsonObject& body, std::chrono::milliseconds duration, httplib::Response& res)
{
    if (str(body, "action") != QLatin1String("refresh"))
        return refuse(res, 400, "invalid_action", QStringLiteral("Unknown action."));
    const QString mode = str(body, "mode");
    const bool scan = mode == QLatin1String("competitor_scan");
    if (!scan && mode != QLatin1String("full"))
        return refuse(res, 400, "invalid_mode", QStringLiteral("Unknown mode."));
    // A reference, so the assignment below lands in the chosen slot of k. With a slot per mode, a
    // scan can start while a full read is running.
    std::optional<Run>& slot = scan ? k.scan : k.active;
    // The status decides and not mere presence: a finished scan remains in its slot as "completed"
    // and must not block the next one.
    if (slot && (str(slot->job, "status") == QLatin1String("pending") || str(slot->job, "status") == QLatin1String("running")))
        return refuse(res, 409, "research_running", QStringLiteral("A deep read of this kind is already running."));
    QJsonObject started = job(mode, QStringLiteral("running"), QStringLiteral("owner"));
    if (!str(body, "directive").isEmpty())
        started.insert(QStringLiteral("directive"), str(body, "directive"));
    // Starting a run does no work beyond this; a later request that reaches advance after the end
    // time brings the results.
    slot = Run{started, Clock::now() + duration};
    StandInHttp::json(res, 202, {{QStringLiteral("job"), started}});
}

} // namespace

void installKnowledgeRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    auto store = std::make_shared<KnowledgeStore>();
    // Static because the handler for POST news reads newsPattern without capturing it, long after
    // this function has returned.
    static const std::string knowledgePattern = "/api/v2/projects/([^/]+)/knowledge";
    static const std::string factPattern = "/api/v2/projects/([^/]+)/knowledge/([^/]+)";
    static const std::string competitorsPattern = "/api/v2/projects/([^/]+)/competitors";
    static const std::string competitorPattern = "/api/v2/projects/([^/]+)/competitors/([^/]+)";
    static const std::string researchPattern = "/api/v2/projects/([^/]+)/research";
    static const std::string newsPattern = "/api/v2/projects/([^/]+)/news";

    // Every handler: the signed-in account's project named by the path and its knowledge,
    // under the lock; a change also needs a project that is not archived and a JSON object.
    enum class Kind { Read, Change };
    // Builds a handler from a small function. It captures the pattern by value and both shared
    // pointers, so the result does not depend on this function's locals.
    auto with = [statePtr, store](const std::string& pattern, Kind kind, auto handle) {
        return [statePtr, store, pattern, kind, handle](const httplib::Request& req, httplib::Response& res) {
            StandInState& state = *statePtr;
            // Held until handle has returned, which keeps the Knowledge reference and the project
            // usable for that whole time.
            std::lock_guard lock(state.mutex);
            const auto found = requestedProject(state, pattern, req, res);
            if (!found)
                return;
            std::optional<QJsonObject> body;
            if (kind == Kind::Change) {
                // Comes before the body check, so an archived project answers 409 even to a
                // malformed change. Reading stays possible, as Read skips this block.
                if (isArchived(*found->project))
                    return refuse(res, 409, "project_archived", QStringLiteral("Reactivate the project to change what it knows."));
                // The assignment in the condition stores the parsed body for handle. DELETE is
                // exempt because it names its target in the path.
                if (req.method != "DELETE" && !(body = StandInHttp::body(req)))
                    return refuse(res, 400, "invalid_body", QStringLiteral("Expected a JSON object."));
            }
            std::smatch match;
            std::regex_match(req.path, match, std::regex(pattern));
            // A pattern with one group has a match size of 2, so its handlers receive an empty id,
            // which they ignore.
            const QString id = match.size() > 2 ? QString::fromStdString(match[2].str()) : QString();
            // Reads and deletions get an empty object in place of a body. Calling of here, after
            // the checks, means a refused request neither seeds nor advances anything.
            handle(store->of(*found), req, body.value_or(QJsonObject()), id, res);
        };
    };

    server.route("GET", knowledgePattern,
                 with(knowledgePattern, Kind::Read, [](Knowledge& k, const httplib::Request& req, const QJsonObject&,
                                                       const QString&, httplib::Response& res) { listFacts(k, req, res); }));
    server.route("POST", knowledgePattern,
                 with(knowledgePattern, Kind::Change,
                      [](Knowledge& k, const httplib::Request&, const QJsonObject& body, const QString&,
                         httplib::Response& res) { addFact(k, body, res); }));
    server.route("PATCH", factPattern,
                 with(factPattern, Kind::Change,
                      [](Knowledge& k, const httplib::Request&, const QJsonObject& body, const QString& id,
                         httplib::Response& res) { changeFact(k, id, body, res); }));
    server.route("GET", competitorsPattern,
                 with(competitorsPattern, Kind::Read,
                      [](Knowledge& k, const httplib::Request&, const QJsonObject&, const QString&,
                         httplib::Response& res) {
                          StandInHttp::json(res, 200, {{QStringLiteral("competitors"), k.competitors}});
                      }));
    server.route("POST", competitorsPattern,
                 with(competitorsPattern, Kind::Change,
                      [](Knowledge& k, const httplib::Request&, const QJsonObject& body, const QString&,
                         httplib::Response& res) { addCompetitor(k, body, res); }));
    server.route("DELETE", competitorPattern,
                 with(competitorPattern, Kind::Change,
                      [](Knowledge& k, const httplib::Request&, const QJsonObject&, const QString& id,
                         httplib::Response& res) {
                          // Found and removed under the one lock, so the index still refers to the
                          // same competitor.
                          const qsizetype index = indexOfId(k.competitors, id);
                          if (index < 0)
                              return refuse(res, 404, "competitor_not_found", QStringLiteral("Competitor not found"));
                          k.competitors.removeAt(index);
                          StandInHttp::ok(res);
                      }));
    server.route("GET", researchPattern,
                 with(researchPattern, Kind::Read,
                      [](Knowledge& k, const httplib::Request&, const QJsonObject&, const QString&,
                         httplib::Response& res) { StandInHttp::json(res, 200, researchState(k)); }));
    // Copied once at installation and used for both modes. The seeded reads do not follow it; they
    // use seededReadLength.
    const auto duration = statePtr->options.researchDuration;
    server.route("POST", researchPattern,
                 with(researchPattern, Kind::Change,
                      [duration](Knowledge& k, const httplib::Request&, const QJsonObject& body, const QString&,
                                 httplib::Response& res) { startRun(k, body, duration, res); }));
    server.route("GET", newsPattern,
                 with(newsPattern, Kind::Read,
                      [](Knowledge& k, const httplib::Request&, const QJsonObject&, const QString&,
                         httplib::Response& res) { StandInHttp::json(res, 200, k.news); }));
    // Gathering takes a moment, outside the lock; then the news is new.
    server.route("POST", newsPattern, [statePtr, store, &server](const httplib::Request& req, httplib::Response& res) {
        {
            // The block ends the lock before the pause; holding it for the 1.2 seconds would stall
            // the other routes that need the state.
            std::lock_guard lock(statePtr->mutex);
            const auto found = requestedProject(*statePtr, newsPattern, req, res);
            if (!found)
                return;
            if (isArchived(*found->project))
                return refuse(res, 409, "project_archived", QStringLiteral("Reactivate the project to change what it knows."));
            if (!StandInHttp::body(req))
                return refuse(res, 400, "invalid_body", QStringLiteral("Expected a JSON object."));
        }
        // If the pause reports false, the handler stops here and the stored news stays as it was.
        if (!server.pause(newsGathering))
            return;
        std::lock_guard lock(statePtr->mutex);
        // Looked up afresh, because the project or the session may have changed while the lock was
        // released and what the first lookup found may no longer be valid.
        const auto found = requestedProject(*statePtr, newsPattern, req, res);
        if (!found)
            return;
        Knowledge& k = store->of(*found);
        // An offset of 0 makes "as_of" the present moment, where the seeded news was an hour old.
        // The new snapshot replaces the old one whole, so later reads get it too.
        k.news = newsFor(str(found->project->record, "slug"), 0);
        StandInHttp::json(res, 200, k.news);
    });
}
