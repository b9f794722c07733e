/*
 * Holds the fixed tables of online services and works out an employee's sign-in state for one of
 * them. Each table is written as compact rows that are converted once into the public type and
 * then handed out by reference. The state is decided by falling through three sources, from
 * strongest to weakest: sign-in reports, connected accounts and open hand-overs. Reports and
 * hand-overs are compared by host through the same normalising and matching rules, while accounts
 * are compared by slug.
 */
#include "Models/Channels/BrowserServiceCatalog.h"

#include <algorithm>

namespace {

// The services' public addresses: the main host, the identifying hosts and the page the
// cloud browser opens on for signing in.
struct Entry {
    // The rows below fill these members by position, so a change of order here must be made in
    // every row; two swapped texts would still compile.
    const char* id;
    const char* label;
    const char* icon;
    QStringList slugs;
    const char* host;
    QStringList hosts;
    const char* start;
};

// The public type orders its members differently (host before icon, slugs last), so each row is
// rearranged here rather than copied straight across.
QList<BrowserService> build(const QList<Entry>& entries)
{
    QList<BrowserService> out;
    out.reserve(entries.size());
    for (const Entry& e : entries)
        out.append({QString::fromUtf8(e.id), QString::fromUtf8(e.label), QString::fromUtf8(e.host),
                    QString::fromUtf8(e.icon), QUrl(QString::fromUtf8(e.start)), e.hosts, e.slugs});
    return out;
}

using L = QStringList;

// Whether a stored host of the sign-in map matches one of the service's hosts.
bool anyMatch(const QString& stored, const QStringList& serviceHosts)
{
    const QString host = BrowserServiceCatalog::normalizedHost(stored);
    return std::any_of(serviceHosts.cbegin(), serviceHosts.cend(), [&host](const QString& h) {
        return BrowserServiceCatalog::hostMatches(host, BrowserServiceCatalog::normalizedHost(h));
    });
}

// The sign-in report for the service's hosts: none, signed out or signed in (signed in wins
// over signed out where several stored hosts match).
std::optional<bool> browserAuthState(const QStringList& hosts, const QHash<QString, bool>& states)
{
    // Stays unset until a stored host matches, which keeps "no report" apart from "reported as
    // signed out".
    std::optional<bool> answer;
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        if (!anyMatch(it.key(), hosts))
            continue;
        // A hash has no dependable order, so a signed-in match ends the search at once while a
        // signed-out one is only remembered. The result is then the same whichever entry comes
        // first.
        if (it.value())
            return true;
        answer = false;
    }
    return answer;
}

} // namespace

namespace BrowserServiceCatalog {

const QList<BrowserService>& primary()
{
    // The static list is built on the first call and lives until the program ends, so references
    // to it stay valid.
    static const QList<BrowserService> list = build({
        {"telegram-web", "Telegram Web", "paperplane.fill", L{"telegram"}, "web.telegram.org", L{"telegram.org"},
         "https://web.telegram.org/a/"},
        {"whatsapp", "WhatsApp", "phone.bubble.fill", L{"whatsapp"}, "web.whatsapp.com", L{"whatsapp.com"},
         "https://web.whatsapp.com/"},
        {"linkedin", "LinkedIn", "person.crop.square.fill", L{"linkedin"}, "linkedin.com", L{"linkedin.com"},
         "https://www.linkedin.com/feed/"},
        {"x", "X", "xmark", L{"x", "twitter"}, "x.com", L{"x.com", "twitter.com"}, "https://x.com/home"},
    });
    return list;
}

const QList<BrowserService>& more()
{
    // Hosts may overlap between services: a report for "ads.google.com" matches Google Ads and, as
    // a subdomain of "google.com", Google Account too. A report for "google.com" does not match
    // Google Ads.
    static const QList<BrowserService> list = build({
        {"google", "Google Account", "g.circle.fill",
         L{"google", "google-mail", "google-calendar", "google-drive", "gmail"}, "accounts.google.com",
         L{"google.com", "accounts.google.com"}, "https://accounts.google.com/"},
        {"instagram", "Instagram", "camera.fill", L{"instagram"}, "instagram.com", L{"instagram.com"},
         "https://www.instagram.com/"},
        {"facebook", "Facebook", "person.2.fill", L{"facebook"}, "facebook.com", L{"facebook.com"},
         "https://www.facebook.com/"},
        {"yelp", "Yelp", "star.bubble.fill", L{"yelp"}, "biz.yelp.com", L{"yelp.com"}, "https://biz.yelp.com/"},
        {"amazon", "Amazon", "shippingbox.fill", L{"amazon"}, "sellercentral.amazon.com", L{"amazon.com"},
         "https://sellercentral.amazon.com/"},
        {"google-maps", "Google Maps", "map.fill", L{"google-maps", "googlemaps"}, "business.google.com",
         L{"business.google.com"}, "https://business.google.com/"},
        {"trustpilot", "Trustpilot", "star.fill", L{"trustpilot"}, "trustpilot.com", L{"trustpilot.com"},
         "https://business.trustpilot.com/"},
        {"airbnb", "Airbnb", "house.fill", L{"airbnb"}, "airbnb.com", L{"airbnb.com"},
         "https://www.airbnb.com/hosting"},
        {"tripadvisor", "TripAdvisor", "binoculars.fill", L{"tripadvisor"}, "tripadvisor.com", L{"tripadvisor.com"},
         "https://www.tripadvisor.com/"},
        {"reddit", "Reddit", "bubble.left.and.bubble.right.fill", L{"reddit"}, "reddit.com", L{"reddit.com"},
         "https://www.reddit.com/"},
        {"snapchat", "Snapchat", "message.fill", L{"snapchat"}, "snapchat.com", L{"snapchat.com"},
         "https://web.snapchat.com/"},
        {"shopify", "Shopify", "bag.fill", L{"shopify"}, "admin.shopify.com", L{"shopify.com", "myshopify.com"},
         "https://admin.shopify.com/"},
        {"google-ads", "Google Ads", "megaphone.fill", L{"google-ads", "googleads"}, "ads.google.com",
         L{"ads.google.com"}, "https://ads.google.com/"},
        {"threads", "Threads", "at", L{"threads"}, "threads.com", L{"threads.com"}, "https://www.threads.com/"},
    });
    return list;
}

QString normalizedHost(const QString& host)
{
    QString out = host.toLower();
    out.remove(QStringLiteral("www."));
    return out;
}

bool hostMatches(const QString& host, const QString& serviceHost)
{
    // Without this check an empty service host would equal an empty host and match any host ending
    // in a dot.
    if (serviceHost.isEmpty())
        return false;
    // The added dot keeps the match on a label boundary: "web.whatsapp.com" belongs to
    // "whatsapp.com", but "notwhatsapp.com" does not.
    return host == serviceHost || host.endsWith(QLatin1Char('.') + serviceHost);
}

BrowserConnectionState state(const BrowserService& service, const QList<ConnectedAccount>& accounts,
                             const QList<BrowserHandoffSite>& handoffSites, const QHash<QString, bool>& browserAuth)
{
    // No report and a signed-out report are treated alike here, so an account or a hand-over can
    // still decide the state.
    if (browserAuthState(service.hosts, browserAuth).value_or(false))
        return BrowserConnectionState::Connected;
    // For this service a connected account with the slug "telegram" does not count as a browser
    // sign-in; a report or a hand-over has to show it.
    if (service.id != QLatin1String("telegram-web")) {
        for (const ConnectedAccount& account : accounts) {
            if (!account.healthy())
                continue;
            // The provider is used only when the connector slug is absent; a slug that is present
            // but empty is kept. The lookup is exact, so the catalog's slugs have to be lower
            // case.
            const QString slug = account.connectorSlug.value_or(account.provider.value_or(QString())).toLower();
            if (service.accountSlugs.contains(slug))
                return BrowserConnectionState::Connected;
        }
    }
    // Reached only when nothing above showed a sign-in, so a hand-over still open cannot hide a
    // finished one.
    for (const BrowserHandoffSite& site : handoffSites)
        if (anyMatch(site.hostname, service.hosts))
            return BrowserConnectionState::Pending;
    return BrowserConnectionState::Disconnected;
}

} // namespace BrowserServiceCatalog
