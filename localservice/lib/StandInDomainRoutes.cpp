// The owner's site domains: "api/v2/user/site-domains" (list, connect), ".../<id>" (check,
// remove), ".../<id>/hostnames" (point a host at a site) and "api/v2/user/site-hostnames/<id>"
// (unlink). Strict as the service: a malformed domain or a host outside its domain is 400, a
// domain connected twice 409, an unknown id or site 404, and every route 401 without a session.
//
// And the sending e-mail domains: "api/v2/user/email-domains" (list, add) and ".../<id>"
// (check, remove). An empty or malformed domain (or a region that is not text) is 400, a
// domain added twice 409, an unknown id 404, and every route 401 without a session. A check
// of a domain not yet verified finds its records waiting the first time and verifies it the
// second.

#include "LocalServer.h"
#include "StandInRoutes.h"
#include "StandInState.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Two in-memory books per account, one for site domains and one for mail domains, back the routes
// here. Each route handler takes the state's mutex, resolves the signed-in account, finds or seeds
// that account's book, and then reads or changes it. The entries wrap the JSON sent to the client,
// and the counters beside that JSON make a repeated check move a domain forward. A site domain has
// to pass its checks before a host can be pointed at a site through it, and removing the domain
// takes its hosts along.
struct DomainEntry {
    // Sent to the client as it stands. The project and the check count sit outside it, so they
    // don't show up in a response.
    QJsonObject record;
    QString project; // the project whose sites it serves; empty for the whole account
    // Raised by each check request; validation needs it to be at least 2. It starts at 0 for
    // seeded and newly connected domains alike.
    int checks = 0;
};

// One host name pointed at one site. The record links to both by id: "site_domain_id" for the
// domain and "deployed_site_id" for the site.
struct HostEntry {
    QJsonObject record;
    // For a host added by request this is the project of its site, not that of its domain.
    QString project;
};

// A site a host can be pointed at. No route here adds or removes one: sites come only from the
// seed, so the book of any other account has none.
struct SiteEntry {
    QJsonObject record;
    QString project;
};

// All site-domain data of one account. Hosts refer to domains and sites by id and not by pointer,
// so the vectors may grow or shrink without breaking those links.
struct DomainBook {
    std::vector<DomainEntry> domains;
    std::vector<HostEntry> hosts;
    std::vector<SiteEntry> sites;
    // Shared by domains and hosts. In the seeded book, connecting a domain gives "sd-4" and the
    // next host gets "sh-5".
    int nextId = 1;
};

// An account whose e-mail equals this text exactly starts with the seeded books; others start with
// empty ones.
const char* const seededOwner = "maya.lindqvist@example.com";

// Parses the seed texts. Malformed JSON is not reported: it gives an empty object, and so an entry
// without id or domain. Check a changed seed text for that.
QJsonObject record(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The name is relative to the base: empty for the domain's root, "*" for its subdomains, "_varnel"
// for the ownership text.
QJsonObject dnsRecord(const QString& name, const QString& base, const QString& type, const QString& value)
{
    return {{"name", name}, {"base", base}, {"type", type}, {"value", value}};
}

// Picks the records by excluding the opposite kind, so "base_and_wildcard" gets both routing
// records: ALIAS, CNAME and TXT. "base_only" gives ALIAS and TXT, "wildcard_only" CNAME and TXT.
// An unknown kind would be treated like "base_and_wildcard", which is why the connect route runs
// isKind first.
QJsonArray recordsFor(const QString& domain, const QString& kind)
{
    QJsonArray records;
    if (kind != QLatin1String("wildcard_only"))
        records.append(dnsRecord(QString(), domain, QStringLiteral("ALIAS"), QStringLiteral("sites.varnel.test")));
    if (kind != QLatin1String("base_only"))
        records.append(dnsRecord(QStringLiteral("*"), domain, QStringLiteral("CNAME"), QStringLiteral("sites.varnel.test")));
    // The ownership record is needed whatever the kind. Its value is built from the domain with
    // dots turned into hyphens: "fair.lindqvist.net" gives
    // "varnel-site-verification=fair-lindqvist-net", the form the seed texts spell out too. The
    // domain is copied first because replace changes the string it is called on.
    records.append(dnsRecord(QStringLiteral("_varnel"), domain, QStringLiteral("TXT"),
                             QStringLiteral("varnel-site-verification=") + QString(domain).replace(QLatin1Char('.'), QLatin1Char('-'))));
    return records;
}

// Has no project, unlike a site domain: mail domains are listed for the whole account.
struct MailDomainEntry {
    QJsonObject record;
    // Counts the checks made while the domain is not verified; the second one verifies it.
    int checks = 0;
};

struct MailDomainBook {
    std::vector<MailDomainEntry> domains;
    // Numbers the "md-" ids. It only goes up, so the id of a removed domain is not handed out
    // again.
    int nextId = 1;
};

// The ttl is a JSON value because both numbers (3600) and the text "auto" are used. Without a
// priority the key is left out of the record altogether and not sent as null.
QJsonObject mailRecord(const QString& type, const QString& name, const QString& value, const QJsonValue& ttl,
                       const QJsonValue& priority = QJsonValue::Undefined)
{
    QJsonObject r{{"type", type}, {"name", name}, {"value", value}, {"ttl", ttl}, {"status", "pending"}};
    if (!priority.isUndefined())
        r.insert("priority", priority);
    return r;
}

// What a sending domain needs at its DNS host: the bounce route, the signing key and the
// tracking host.
QJsonArray mailRecordsFor(const QString& domain)
{
    // The domain, its dots turned into "x", is set into a fixed text: "maya-studio.se" contributes
    // "maya-studioxse". The same domain therefore gets the same key each time, with nothing stored
    // or random.
    const QString key = QStringLiteral("v=DKIM1; k=rsa; p=MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQC")
        + QString(domain).replace(QLatin1Char('.'), QLatin1Char('x')) + QStringLiteral("7Zq1d0Lq9kX2cQIDAQAB");
    // Only the MX record carries a priority. All three start as "pending", and a later check
    // rewrites their statuses together.
    return {mailRecord(QStringLiteral("MX"), QString(), QStringLiteral("inbound-smtp.mail.varnel.test"), 3600, 10),
            mailRecord(QStringLiteral("TXT"), QStringLiteral("varnel._domainkey"), key, QStringLiteral("auto")),
            mailRecord(QStringLiteral("CNAME"), QStringLiteral("bounce"), QStringLiteral("bounces.mail.varnel.test"), 3600)};
}

// One domain in each of the states verified, pending and failed. All have a check count of 0, so
// the pending and the failed one each need two checks to become verified.
MailDomainBook seededMailBook()
{
    MailDomainBook book;
    book.domains.push_back({record(R"({"id": "md-1", "domain": "lindqvist-ceramics.com", "region": "eu-north-1",
        "status": "verified", "verified_at": "2026-11-03T10:12:00Z", "created_at": "2026-11-03T09:40:00Z",
        "records": [{"type": "MX", "name": "", "value": "inbound-smtp.mail.varnel.test", "ttl": 3600, "priority": 10,
                     "status": "verified"}]})")});
    const QJsonObject pending = record(R"({"id": "md-2", "domain": "maya-studio.se", "region": "eu-north-1",
        "status": "pending", "created_at": "2026-12-21T14:05:00Z"})");
    book.domains.push_back({pending});
    // Built by the same function as for an added domain, so this entry shows the full set of three
    // records. It has to follow the push_back, since it changes the entry at the back.
    book.domains.back().record.insert("records", mailRecordsFor(QStringLiteral("maya-studio.se")));
    book.domains.push_back({record(R"({"id": "md-3", "domain": "news.lindqvist.net", "region": "eu-north-1",
        "status": "failed", "created_at": "2026-12-02T08:15:00Z",
        "records": [{"type": "TXT", "name": "varnel._domainkey.news", "value": "v=DKIM1; k=rsa; p=MIGfMA0GCSqGSIb3DQEB",
                     "ttl": "auto", "status": "failed"}]})")});
    // The seed uses "md-1" to "md-3". Raise this when adding a seeded domain, or the next added
    // one gets an id already taken and byId finds only the first of the two.
    book.nextId = 4;
    return book;
}

// Covers the states a client can meet: a validated domain with an attached and a pending host, a
// domain already probed once with an ownership record found and routing missing, and one not
// probed yet. Ids must agree across the lists, as hosts name their domain and site by id.
DomainBook seededBook()
{
    DomainBook book;
    book.domains.push_back({record(R"({"id": "sd-1", "domain": "lindqvist-ceramics.com", "kind": "base_and_wildcard",
        "is_validated": true, "cert_status": "issued", "verified_at": "2026-11-02T09:14:00Z",
        "created_at": "2026-11-01T18:40:00Z", "dns": [], "dns_fallback": [], "dns_reason": "",
        "dns_unsafe_for_mail": false})"),
                            QStringLiteral("ceramics-webshop")});
    // Already carries a "dns_probe", so its first check changes nothing and the second validates
    // it. With no project it is left out of a listing that asks for one.
    book.domains.push_back({record(R"({"id": "sd-2", "domain": "maya-studio.se", "kind": "base_only",
        "is_validated": false, "cert_status": "none", "created_at": "2026-12-20T11:02:00Z",
        "dns": [{"name": "", "base": "maya-studio.se", "type": "ALIAS", "value": "sites.varnel.test"},
                {"name": "_varnel", "base": "maya-studio.se", "type": "TXT", "value": "varnel-site-verification=maya-studio-se"}],
        "dns_fallback": [{"name": "", "base": "maya-studio.se", "type": "A", "value": "203.0.113.10"},
                         {"name": "_varnel", "base": "maya-studio.se", "type": "TXT", "value": "varnel-site-verification=maya-studio-se"}],
        "dns_kind": "alias",
        "dns_reason": "This domain receives mail: an ALIAS record at its root can hide its MX records at some registrars.",
        "dns_unsafe_for_mail": true,
        "dns_probe": {"ownership": true, "routing": false, "routingSeen": "",
                      "missing": [{"name": "", "base": "maya-studio.se", "type": "ALIAS", "value": "sites.varnel.test"}]}})"),
                            QString()});
    book.domains.push_back({record(R"({"id": "sd-3", "domain": "fair.lindqvist.net", "kind": "wildcard_only",
        "is_validated": false, "cert_status": "none", "created_at": "2026-12-27T08:30:00Z",
        "dns": [{"name": "*", "base": "fair.lindqvist.net", "type": "CNAME", "value": "sites.varnel.test"},
                {"name": "_varnel", "base": "fair.lindqvist.net", "type": "TXT", "value": "varnel-site-verification=fair-lindqvist-net"}],
        "dns_fallback": [], "dns_reason": "", "dns_unsafe_for_mail": false})"),
                            QString()});
    book.hosts.push_back({record(R"({"id": "sh-1", "hostname": "lindqvist-ceramics.com", "deployed_site_id": "site-1",
        "site_domain_id": "sd-1", "attach_status": "attached", "attached_at": "2026-11-02T09:20:00Z"})"),
                          QStringLiteral("ceramics-webshop")});
    book.hosts.push_back({record(R"({"id": "sh-2", "hostname": "shop.lindqvist-ceramics.com", "deployed_site_id": "site-2",
        "site_domain_id": "sd-1", "attach_status": "pending",
        "attach_error": "The certificate for this host is not issued yet; it is retried every ten minutes."})"),
                          QStringLiteral("ceramics-webshop")});
    book.sites.push_back({record(R"({"id": "site-1", "title": "Lindqvist Ceramics", "slug": "lindqvist-ceramics",
        "url": "https://sites.varnel.test/lindqvist-ceramics", "updated_at": "2026-12-18T10:00:00Z"})"),
                          QStringLiteral("ceramics-webshop")});
    // The title is only spaces here, and the next site has neither title nor slug, so a client has
    // to cope with both.
    book.sites.push_back({record(R"({"id": "site-2", "title": "   ", "slug": "spring-fair",
        "url": "https://sites.varnel.test/spring-fair"})"),
                          QStringLiteral("spring-trade-fair")});
    book.sites.push_back({record(R"({"id": "site-3", "url": "https://sites.varnel.test/p/7f3a"})"), QString()});
    // Has to be above the highest number used by either the domains or the hosts, because both
    // draw from it.
    book.nextId = 4;
    return book;
}

// A domain as the service takes it: lower-case labels of letters, digits and inner hyphens,
// at least two of them, nothing else (no scheme, path, port or final dot).
bool wellFormedDomain(const QString& domain)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?=.{1,253}$)([a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?\\.)+[a-z]([a-z0-9-]{0,61}[a-z0-9])?$"));
    return pattern.match(domain).hasMatch();
}

// The match is exact, case included.
bool isKind(const QString& kind)
{
    return kind == QLatin1String("base_only") || kind == QLatin1String("wildcard_only")
        || kind == QLatin1String("base_and_wildcard");
}

// A missing key and a value that is not text both give an empty string. Callers that must tell
// these apart, such as the body checks, test isString or contains themselves.
QString text(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// The account's book, seeded on first use for the seeded owner.
DomainBook& bookOf(std::map<std::string, DomainBook>& books, const StandInAccount& account)
{
    // The book is kept under the account's id, so accounts don't see each other's domains, and one
    // domain may be connected in two accounts. The e-mail is looked at only when the book is
    // created; a later change of it neither seeds nor empties the book. The returned reference
    // stays valid while other accounts' books are added, because a std::map does not move its
    // elements.
    auto found = books.find(account.id);
    if (found == books.end()) {
        const bool seeded = text(account.user, "email") == QLatin1String(seededOwner);
        found = books.emplace(account.id, seeded ? seededBook() : DomainBook()).first;
    }
    return found->second;
}

// The mail counterpart of bookOf, with its own map. Either book may be created first; using one
// does not create the other.
MailDomainBook& mailBookOf(std::map<std::string, MailDomainBook>& books, const StandInAccount& account)
{
    auto found = books.find(account.id);
    if (found == books.end()) {
        const bool seeded = text(account.user, "email") == QLatin1String(seededOwner);
        found = books.emplace(account.id, seeded ? seededMailBook() : MailDomainBook()).first;
    }
    return found->second;
}

// An empty project means no filter. With "ceramics-webshop" the seeded book gives sd-1, sh-1, sh-2
// and site-1, while entries without a project are left out. Works for any entry type that has a
// record and a project.
template <class Entry>
QJsonArray listed(const std::vector<Entry>& entries, const QString& project)
{
    QJsonArray out;
    for (const Entry& entry : entries)
        if (project.isEmpty() || entry.project == project)
            out.append(entry.record);
    return out;
}

// Returns null when no entry has the id. The pointer leads into the vector, so it is good only
// until that same vector grows or loses an entry, and only while the state's mutex is held.
template <class Entry>
Entry* byId(std::vector<Entry>& entries, const QString& id)
{
    for (Entry& entry : entries)
        if (text(entry.record, "id") == id)
            return &entry;
    return nullptr;
}

// Takes the id out of the request path. The pattern has to be the one the route was registered
// with, or the capture won't fit the path.
QString captured(const httplib::Request& req, const std::string& pattern)
{
    return QString::fromStdString(StandInHttp::capture(req, pattern));
}

void installMailDomainRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    // Shared by the four handlers below, which outlive this function. Held in memory only.
    auto books = std::make_shared<std::map<std::string, MailDomainBook>>(); // guarded by the state's mutex
    // One text serves both for registering the check and remove routes and for capturing the id,
    // so the two can't drift apart. The group takes a single path segment, without a slash.
    const std::string itemPattern = R"(/api/v2/user/email-domains/([^/]+))";

    server.route("GET", "/api/v2/user/email-domains", [statePtr, books](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(statePtr->mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
        if (!account)
            return;
        QJsonArray domains;
        for (const MailDomainEntry& entry : mailBookOf(*books, *account).domains)
            domains.append(entry.record);
        StandInHttp::json(res, 200, {{"domains", domains}});
    });

    server.route("POST", "/api/v2/user/email-domains", [statePtr, books](const httplib::Request& req, httplib::Response& res) {
        // Parsed before the lock, as it needs nothing from the shared state, but judged only after
        // the session check: a bad body without a session is still a 401.
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(statePtr->mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
        if (!account)
            return;
        // The test for a missing body comes first because the others dereference it.
        if (!body || !body->value("domain").isString() || text(*body, "domain").isEmpty())
            return StandInHttp::error(res, 400, "A domain is required");
        // A missing region is fine, but a null one counts as present and is refused.
        if (body->contains("region") && !body->value("region").isString())
            return StandInHttp::error(res, 400, "The region must be text");
        const QString domain = text(*body, "domain");
        if (!wellFormedDomain(domain))
            return StandInHttp::error(res, 400, "\"" + domain.toStdString() + "\" is not a domain name");
        MailDomainBook& book = mailBookOf(*books, *account);
        for (const MailDomainEntry& entry : book.domains)
            if (text(entry.record, "domain") == domain)
                return StandInHttp::error(res, 409, "That domain is already connected");
        const QString region = text(*body, "region");
        // The id is drawn only after all checks have passed, so a refused request doesn't use one
        // up. A missing or empty region becomes "eu-north-1". The domain starts as "not_started"
        // although its records already say "pending"; the first check makes both "pending".
        const QJsonObject made{{"id", QStringLiteral("md-%1").arg(book.nextId++)},
                               {"domain", domain},
                               {"region", region.isEmpty() ? QStringLiteral("eu-north-1") : region},
                               {"status", "not_started"},
                               {"records", mailRecordsFor(domain)},
                               {"created_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
        book.domains.push_back({made});
        StandInHttp::json(res, 201, {{"domain", made}});
    });

    server.route("POST", itemPattern, [statePtr, books, itemPattern](const httplib::Request& req, httplib::Response& res) {
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(statePtr->mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
        if (!account)
            return;
        if (!body)
            return StandInHttp::error(res, 400, "The body must be a JSON object");
        // The book belongs to the signed-in account, so another account's id finds nothing unless
        // this account has the same one.
        MailDomainEntry* entry = byId(mailBookOf(*books, *account).domains, captured(req, itemPattern));
        if (!entry)
            return StandInHttp::error(res, 404, "No such domain");
        QJsonObject& domain = entry->record;
        // A verified domain is returned unchanged and its checks are no longer counted, so
        // "verified_at" keeps its first value.
        if (text(domain, "status") != QLatin1String("verified")) {
            // The count is raised before the comparison: the first check gives 1 and "pending",
            // the second gives 2 and "verified". The seeded "failed" domain takes the same path
            // and goes to "pending" first.
            const bool seen = ++entry->checks >= 2;
            domain.insert("status", seen ? "verified" : "pending");
            if (seen)
                domain.insert("verified_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
            // toArray and toObject hand out copies, so changing them alone would leave the entry
            // as it was. The changed records are gathered in a new array that then replaces the
            // old one.
            QJsonArray records;
            for (const QJsonValue& r : domain.value("records").toArray()) {
                QJsonObject shown = r.toObject();
                shown.insert("status", seen ? "verified" : "pending");
                records.append(shown);
            }
            domain.insert("records", records);
        }
        StandInHttp::json(res, 200, {{"domain", domain}});
    });

    server.route("DELETE", itemPattern, [statePtr, books, itemPattern](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(statePtr->mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
        if (!account)
            return;
        MailDomainBook& book = mailBookOf(*books, *account);
        const QString id = captured(req, itemPattern);
        // Looked up first so that an unknown id gets its 404; the erase by itself would just
        // remove nothing.
        if (!byId(book.domains, id))
            return StandInHttp::error(res, 404, "No such domain");
        std::erase_if(book.domains, [&id](const MailDomainEntry& e) { return text(e.record, "id") == id; });
        res.status = 204;
    });
}

} // namespace

void installDomainRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    // The mail routes keep a separate map of books but lock the same state mutex as the site
    // routes below.
    installMailDomainRoutes(server, statePtr);
    auto books = std::make_shared<std::map<std::string, DomainBook>>(); // guarded by the state's mutex

    server.route("GET", "/api/v2/user/site-domains", [statePtr, books](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(statePtr->mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
        if (!account)
            return;
        DomainBook& book = bookOf(*books, *account);
        // Without a "project" parameter this is empty, and the whole account is listed.
        const QString project = QString::fromStdString(req.get_param_value("project"));
        // The same filter goes over all three lists. A host can thus be listed without its domain,
        // when its site has a project and the domain has none.
        StandInHttp::json(res, 200,
                          {{"domains", listed(book.domains, project)},
                           {"hostnames", listed(book.hosts, project)},
                           {"sites", listed(book.sites, project)}});
    });

    server.route("POST", "/api/v2/user/site-domains", [statePtr, books](const httplib::Request& req, httplib::Response& res) {
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(statePtr->mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
        if (!account)
            return;
        // Only the types are tested here. An empty domain passes this line and is refused by
        // wellFormedDomain below, also with 400.
        if (!body || !body->value("domain").isString() || !body->value("kind").isString())
            return StandInHttp::error(res, 400, "A domain and what it covers are required");
        const QString domain = text(*body, "domain");
        const QString kind = text(*body, "kind");
        if (!wellFormedDomain(domain))
            return StandInHttp::error(res, 400, "\"" + domain.toStdString() + "\" is not a domain name");
        if (!isKind(kind))
            return StandInHttp::error(res, 400, "Unknown coverage \"" + kind.toStdString() + "\"");
        DomainBook& book = bookOf(*books, *account);
        // Compares the exact name within this account. A subdomain of a connected domain is a
        // different name and is accepted.
        for (const DomainEntry& entry : book.domains)
            if (text(entry.record, "domain") == domain)
                return StandInHttp::error(res, 409, domain.toStdString() + " is already connected");
        const QJsonArray records = recordsFor(domain, kind);
        const QJsonObject made{{"id", QStringLiteral("sd-%1").arg(book.nextId++)},
                               {"domain", domain},
                               {"kind", kind},
                               {"is_validated", false},
                               {"cert_status", "none"},
                               {"created_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
                               {"dns", records},
                               {"dns_fallback", QJsonArray()},
                               {"dns_reason", ""},
                               {"dns_unsafe_for_mail", false}};
        // Connected for the whole account: the request's project, if it sends one, isn't read, so
        // the new domain shows up only in a listing without a project.
        book.domains.push_back({made, QString()});
        StandInHttp::json(res, 201, {{"domain", made}});
    });

    server.route("POST", R"(/api/v2/user/site-domains/([^/]+))",
                 [statePtr, books](const httplib::Request& req, httplib::Response& res) {
                     const auto body = StandInHttp::body(req);
                     std::lock_guard lock(statePtr->mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
                     if (!account)
                         return;
                     if (!body)
                         return StandInHttp::error(res, 400, "The body must be a JSON object");
                     DomainEntry* entry = byId(bookOf(*books, *account).domains,
                                               captured(req, R"(/api/v2/user/site-domains/([^/]+))"));
                     if (!entry)
                         return StandInHttp::error(res, 404, "No such domain");
                     QJsonObject& domain = entry->record;
                     ++entry->checks;
                     if (!domain.value("is_validated").toBool()) {
                         // A domain is validated only if an earlier check or the seed left a probe
                         // and this is at least its second check. A new domain gets its probe on
                         // check 1 and is validated on check 2. The seeded sd-2 has a probe from
                         // the start, so check 1 matches neither branch and returns it unchanged.
                         if (domain.contains("dns_probe") && entry->checks >= 2) {
                             // The records are all visible now: the service validates the domain.
                             domain.insert("is_validated", true);
                             // DNS is settled but the certificate is not: "is_validated" and
                             // "cert_status" are separate, and pointing a host at a site asks only
                             // for the first.
                             domain.insert("cert_status", "pending");
                             domain.insert("verified_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
                             // The probe describes what is still missing, so a validated domain no
                             // longer carries one.
                             domain.remove("dns_probe");
                         } else if (!domain.contains("dns_probe")) {
                             // The first check reports nothing found: every record in "dns" is
                             // listed as missing. The stored probe is also what lets a later check
                             // validate the domain.
                             domain.insert("dns_probe", QJsonObject{{"ownership", false},
                                                                    {"routing", false},
                                                                    {"missing", domain.value("dns")},
                                                                    {"routingSeen", ""}});
                         }
                     }
                     StandInHttp::json(res, 200, {{"domain", domain}});
                 });

    server.route("DELETE", R"(/api/v2/user/site-domains/([^/]+))",
                 [statePtr, books](const httplib::Request& req, httplib::Response& res) {
                     std::lock_guard lock(statePtr->mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
                     if (!account)
                         return;
                     DomainBook& book = bookOf(*books, *account);
                     const QString id = captured(req, R"(/api/v2/user/site-domains/([^/]+))");
                     if (!byId(book.domains, id))
                         return StandInHttp::error(res, 404, "No such domain");
                     std::erase_if(book.domains, [&id](const DomainEntry& e) { return text(e.record, "id") == id; });
                     // Hosts go with their domain, otherwise they would name a "site_domain_id"
                     // that no longer exists and keep blocking their host names. Removing sd-1
                     // removes sh-1 and sh-2; the sites stay.
                     std::erase_if(book.hosts, [&id](const HostEntry& e) { return text(e.record, "site_domain_id") == id; });
                     res.status = 204;
                 });

    server.route("POST", R"(/api/v2/user/site-domains/([^/]+)/hostnames)",
                 [statePtr, books](const httplib::Request& req, httplib::Response& res) {
                     const auto body = StandInHttp::body(req);
                     std::lock_guard lock(statePtr->mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
                     if (!account)
                         return;
                     DomainBook& book = bookOf(*books, *account);
                     // The order of the tests decides the answer: domain (404), body (400), site
                     // (404), validation (400), host name (400), duplicate (409). An unknown site
                     // on an unchecked domain is therefore a 404.
                     DomainEntry* domain = byId(book.domains, captured(req, R"(/api/v2/user/site-domains/([^/]+)/hostnames)"));
                     if (!domain)
                         return StandInHttp::error(res, 404, "No such domain");
                     if (!body || !body->value("deployed_site_id").isString() || !body->value("hostname").isString())
                         return StandInHttp::error(res, 400, "A site and a host name are required");
                     SiteEntry* site = byId(book.sites, text(*body, "deployed_site_id"));
                     if (!site)
                         return StandInHttp::error(res, 404, "No such site");
                     const QString base = text(domain->record, "domain");
                     const QString host = text(*body, "hostname");
                     if (!domain->record.value("is_validated").toBool())
                         return StandInHttp::error(res, 400, "Check the domain's DNS before pointing sites at it");
                     // The dot put before the base makes the match end at a label. For
                     // "lindqvist-ceramics.com", "shop.lindqvist-ceramics.com" fits but
                     // "mylindqvist-ceramics.com" does not. The domain itself has no such dot and
                     // is allowed by the separate comparison.
                     if (!wellFormedDomain(host) || (host != base && !host.endsWith(QLatin1Char('.') + base)))
                         return StandInHttp::error(res, 400, "\"" + host.toStdString() + "\" is not a host of " + base.toStdString());
                     // Looks through all hosts of the account, not only this domain's. To point a
                     // host at another site, it has to be unlinked first.
                     for (const HostEntry& entry : book.hosts)
                         if (text(entry.record, "hostname") == host)
                             return StandInHttp::error(res, 409, host.toStdString() + " already points at a site");
                     const QJsonObject made{{"id", QStringLiteral("sh-%1").arg(book.nextId++)},
                                            {"hostname", host},
                                            {"deployed_site_id", text(site->record, "id")},
                                            {"site_domain_id", text(domain->record, "id")},
                                            {"attach_status", "pending"}};
                     // Only the list of hosts grows here, so the domain and site pointers taken
                     // from the other two lists are still good.
                     book.hosts.push_back({made, site->project});
                     StandInHttp::json(res, 201, {{"hostname", made}});
                 });

    server.route("DELETE", R"(/api/v2/user/site-hostnames/([^/]+))",
                 [statePtr, books](const httplib::Request& req, httplib::Response& res) {
                     std::lock_guard lock(statePtr->mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
                     if (!account)
                         return;
                     DomainBook& book = bookOf(*books, *account);
                     const QString id = captured(req, R"(/api/v2/user/site-hostnames/([^/]+))");
                     if (!byId(book.hosts, id))
                         return StandInHttp::error(res, 404, "No such host name");
                     // Removes the link alone; the domain and the site stay, and the host name can
                     // be used again.
                     std::erase_if(book.hosts, [&id](const HostEntry& e) { return text(e.record, "id") == id; });
                     res.status = 204;
                 });
}
