/*
 * Recognises outside services in free text, gives their logo addresses and ranks service names.
 * Two constant tables feed everything: the rows drive both detection and badges, joined by label,
 * and the popularity array drives the order and the ranks. A caller usually takes the label from
 * detect() and hands it to badge() or popularityRank(), which match it exactly. The public tables
 * are built inside function-local statics, so Config and StorefrontConfiguration are read at the
 * first call and later changes there have no effect.
 */
#include "Models/Marketplace/ServiceCatalog.h"

#include "Core/Foundation/Config.h"
#include "Models/Marketplace/StorefrontConfiguration.h"
#include "Models/Text/UnicodeRegex.h"

#include <QUrl>

#include <iterator>

namespace ServiceCatalog {

namespace {

// Decides which of a row's last two fields are read and where the logo comes from; badgeOf() has
// one case for each kind.
enum class BadgeKind { OwnAsset, BrandIcon, Favicon };

// One service, with its detection pattern and the source of its logo side by side. The fields are
// plain C strings, so the table is constant data and nothing is converted before first use.
struct Row {
    // The key that joins the tables: detect() returns it, badges() is keyed by it, and for a
    // favicon row it must equal a key of faviconDomains() letter for letter.
    const char* label;
    // Patterns that start with "^" match only at the beginning of the text, the others anywhere in
    // it.
    const char* pattern; // ICU's reading spelt out (IcuRegex.h)
    BadgeKind kind;
    // Null for a favicon row, whose domain is looked up by label instead.
    const char* icon;   // own asset: its path; brand icon: its name
    // Goes into the address as it stands, so it is written without "#". Null for the other two
    // kinds.
    const char* colour; // brand icon: RRGGBB
};

// These must expand to string literals, because the compiler joins them with the literals beside
// them into one pattern. They are undefined again after the table so that such short names cannot
// touch later code.
#define B ICU_B
#define S ICU_S

// In the order they are tried: the first match decides.
const Row rows[] = {
    {"Web Design", "^web design" B, BadgeKind::OwnAsset, "/svc-webdesign.svg", nullptr},
    {"Research", "^research desk" B, BadgeKind::OwnAsset, "/svc-research.svg", nullptr},
    {"Email Marketing", "^email marketing" B, BadgeKind::OwnAsset, "/svc-email.svg", nullptr},
    {"Order Desk", "^order desk" B, BadgeKind::OwnAsset, "/svc-orderdesk.svg", nullptr},
    {"Google Ads", "google" S "*ads", BadgeKind::BrandIcon, "googleads", "4285F4"},
    {"Meta Ads", B "meta" S "*ads" B, BadgeKind::BrandIcon, "meta", "0866FF"},
    {"Threads", "^threads" B, BadgeKind::BrandIcon, "threads", "000000"},
    {"Google Maps", "google" S "*maps", BadgeKind::BrandIcon, "googlemaps", "34A853"},
    {"Airbnb", B "airbnb" B, BadgeKind::BrandIcon, "airbnb", "FF385C"},
    {"Google", B "google" B, BadgeKind::BrandIcon, "google", "4285F4"},
    {"Amazon", B "amazon" B, BadgeKind::Favicon, nullptr, nullptr},
    {"Yelp", B "yelp" B, BadgeKind::BrandIcon, "yelp", "D32323"},
    {"LinkedIn", B "linkedin" B, BadgeKind::Favicon, nullptr, nullptr},
    {"Instagram", B "instagram" B, BadgeKind::BrandIcon, "instagram", "C13584"},
    {"Facebook", B "facebook" B, BadgeKind::BrandIcon, "facebook", "1877F2"},
    {"X (Twitter)", B "x" S "*\\(twitter\\)|" B "twitter" B, BadgeKind::BrandIcon, "x", "000000"},
    {"TikTok", B "tiktok" B, BadgeKind::BrandIcon, "tiktok", "111111"},
    {"YouTube", B "youtube" B, BadgeKind::BrandIcon, "youtube", "FF0000"},
    {"WhatsApp", B "whatsapp" B, BadgeKind::BrandIcon, "whatsapp", "25D366"},
    {"Telegram", B "telegram" B, BadgeKind::BrandIcon, "telegram", "229ED9"},
    {"Shopify", B "shopify" B, BadgeKind::BrandIcon, "shopify", "95BF47"},
    {"Etsy", B "etsy" B, BadgeKind::BrandIcon, "etsy", "F1641E"},
    {"eBay", B "ebay" B, BadgeKind::BrandIcon, "ebay", "E53238"},
    {"Reddit", B "reddit" B, BadgeKind::BrandIcon, "reddit", "FF4500"},
    {"Discord", B "discord" B, BadgeKind::BrandIcon, "discord", "5865F2"},
    {"Slack", B "slack" B, BadgeKind::Favicon, nullptr, nullptr},
    {"Zendesk", B "zendesk" B, BadgeKind::BrandIcon, "zendesk", "03363D"},
    {"Calendly", B "calendly" B, BadgeKind::BrandIcon, "calendly", "006BFF"},
    {"Trustpilot", B "trustpilot" B, BadgeKind::BrandIcon, "trustpilot", "00B67A"},
    {"Typeform", B "typeform" B, BadgeKind::BrandIcon, "typeform", "262627"},
    {"TripAdvisor", B "tripadvisor" B, BadgeKind::BrandIcon, "tripadvisor", "00AF87"},
    {"KakaoTalk", B "kakaotalk" B "|" B "kakao" B, BadgeKind::BrandIcon, "kakaotalk", "3C1E1E"},
    {"Coupang", B "coupang" B, BadgeKind::Favicon, nullptr, nullptr},
    {"Lazada", B "lazada" B, BadgeKind::Favicon, nullptr, nullptr},
    {"Naver SmartStore", B "naver" B "|" B "smartstore" B "|smart" S "*store", BadgeKind::BrandIcon, "naver", "03C75A"},
};

#undef B
#undef S

// By place; a null stands for a service named by its web domain, whose exact name the
// deployment gives (StorefrontConfiguration::domainNamedServices).
const char* const popularity[] = {
    // 0
    "Google Ads", "Meta Ads", "Telegram Ads", "Reddit Pro", nullptr, "TikTok One", "Meta Creator Marketplace",
    "YouTube Creator Partnerships", "Pacvue", "Perpetua",
    // 10
    "Teikametrics", "Quartile", "Skai", "Feedonomics", "TikTok Ads", "YouTube Ads", "Microsoft Advertising",
    "Apple Ads", "Amazon DSP", "Snapchat Ads",
    // 20
    "Pinterest Ads", "Display & Video 360", "The Trade Desk", "Criteo", "AppLovin", "Moloco Ads", "Unity Ads",
    "Petal Ads", "Walmart Connect", "Instacart Ads",
    // 30
    "GrabAds", "Spotify Ads", "Outbrain", "Taboola", "Baidu Marketing", "VK Ads", "Yandex Direct",
    "Naver Search Ads", "WeChat Ads", "Douyin Ads",
    // 40
    "Kakao Moment", "LY Ads", "Kuaishou Ads", "Instagram", "Facebook", "TikTok", "TikTok Shop", "YouTube",
    "YouTube Studio", "TikTok Business",
    // 50
    "LinkedIn", "X (Twitter)", "Threads", "Pinterest Business", "Reddit", "Discord", "Twitch", "Douyin",
    "Xiaohongshu", "Weibo",
    // 60
    "Bilibili", "Kuaishou Business", "Kwai", "WhatsApp", "Peek Pro", "Rezdy", "Bokun", "Checkfront", "TrekkSoft",
    nullptr,
    // 70
    "Porch Pro", "CoStar", "Wantedly", "Saramin", "Naukri", "JobStreet", "Computrabajo", nullptr, "SEEK", "Indeed",
    // 80
    "Ashby", "Recruitee", "JobAdder", "Roadie", "Grailed", "GOAT", "Reverb", "Chrono24", "Swappa", "Reebelo",
    // 90
    "Wolf & Badger", "Discogs", "1stDibs", "AbeBooks", "Slice", "ezCater", "Instagram Broadcast Channels",
    "WhatsApp Channels", "Facebook Groups", "LinkedIn Newsletters",
    // 100
    "LinkedIn Events", "Circle", "Skool", "Mighty Networks", "Discourse", "Veeqo", "Flexport", "Bevy",
    "WhatsApp Business", "Telegram",
    // 110
    "Messenger", "Instagram Messaging", "Apple Messages", "WeCom", "KakaoTalk", "LINE", "Viber", "Zalo OA",
    "Naver TalkTalk", "Amazon",
    // 120
    "Amazon Business", "Shopify", "eBay", "eBay Seller Hub", "Walmart Seller", "Etsy", "AliExpress", "Temu",
    "Facebook Marketplace", "Target Plus",
    // 130
    "Wayfair", "Newegg", "Trade Me", "Shopee Ads", "Shopee", "Lazada Ads", "Lazada", "Mercado Pago", "Mercado Ads",
    "Mercado Libre",
    // 140
    "Flipkart", "Meesho", "Taobao", "Pinduoduo", nullptr, "Coupang", "Naver SmartStore", "Qoo10", "Rakuten", "Ozon",
    // 150
    "Ozon Seller", "WB Ads", "Wildberries", "Trendyol", "Tokopedia", nullptr, "Zalando", "Allegro", "Magalu",
    "Hepsiburada",
    // 160
    "Kaufland", "OTTO Market", "noon", "Yahoo Shopping", "Salla", "Zid", "Jumia", "bol", "Falabella", "Cdiscount",
    // 170
    "Takealot", "eMAG", "IndiaMART", "Google Play Console", "App Store Connect", "Galaxy Store", "Steamworks",
    "Steamworks Community", "Email Marketing", "Salesforce",
    // 180
    "HubSpot", "Zoho CRM", "Pipedrive", "Freshsales", "Braze", nullptr, "Brevo", "Omnisend", "Intercom", "Freshdesk",
    // 190
    "Zendesk", "WooCommerce", "BigCommerce", "PrestaShop", "VTEX", "Nuvemshop", "Wix Stores", "Squarespace",
    "Web Design", "Research",
    // 200
    "Order Desk", "Google", "Google Search Console", "Slack", "Notion", "Jira", "Calendly", "Typeform", "Make", "n8n",
    // 210
    "Workato", "Square", "Toast", "Xero", "Razorpay", "TallyPrime", "Airwallex", nullptr, "Airbnb", "Expedia",
    // 220
    "Expedia Advertising", "Google Hotel Ads", "Agoda", nullptr, "Vrbo", "Skyscanner Ads", "Klook", "MakeMyTrip",
    "Despegar", "Traveloka",
    // 230
    "Yanolja", "TripAdvisor", "Google Maps", "Yelp", "MouthShut", "Reclame Aqui", "Trustpilot",
    "Apple Business Connect", "Dianping", "Naver Place",
    // 240
    "2GIS", "Yandex Business", "Zocdoc", "OpenTable", "Resy", "TheFork", "SevenRooms", "Hot Pepper", "Gurunavi",
    "Tabelog",
    // 250
    "Kakao Map", "Nextdoor", "Urban Company", "Airtasker", "Fresha", "Doctolib", "Mindbody", "Oracle OPERA",
    "Demae-can", "Uber Eats",
    // 260
    "DoorDash", "Grubhub", "Instacart", "Deliveroo", "Meituan", "Yogiyo", "Baemin", "Coupang Eats", "GrabFood",
    "Foodpanda",
    // 270
    "iFood", "PedidosYa", "Rappi", "Jahez", "Talabat", "Wolt", "Bolt Food", "Bolt Food Merchant", "Glovo", "Just Eat",
    // 280
    "GoFood", "HungerStation", "Zomato", "Swiggy", "QuintoAndar", "Zillow", nullptr, "Rightmove", "Idealista",
    "ImmoScout24",
    // 290
    "Jalan", "SUUMO", nullptr, "Bayut", "Property Finder", "Avito Ads", "Cian", "Avito Pro", "OLX Business",
    "Vinted Pro",
    // 300
    "Mercari", "Xianyu", "Kleinanzeigen", "Leboncoin", "AutoTrader", nullptr, "AutoScout24", "Autohome", nullptr,
    "CarGurus",
    // 310
    "Cars24", "Carsales", "Alibaba", "1688", "Global Sources", "Made-in-China", "Faire", "Thomasnet", "6sense",
    "Demandbase",
    // 320
    "G2", nullptr, "Awin", "CJ Affiliate", "Rakuten Advertising", "PartnerStack", "Product Hunt", "Patreon",
};
// Ties the array to the constant in the header: adding a name without raising unlistedRank does
// not compile. It does not guard the null places, which StorefrontConfiguration finds by number. A
// name inserted at place 10 would move the null at 69 to 70, where no name is configured, so the
// keys there from 10 on must move along.
static_assert(std::size(popularity) == unlistedRank);

// Requires a host as well as the scheme, so a relative path, an unset address or one with nothing
// after the scheme is refused and the row gets no badge.
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

// Builds the logo address for one row; none means that the row is left out of badges(), while
// detect() still recognises the service.
std::optional<QString> badgeOf(const Row& row)
{
    // Without a default case the compiler can warn when a new kind is not handled here.
    switch (row.kind) {
    case BadgeKind::OwnAsset:
        return QString::fromLatin1(row.icon);
    case BadgeKind::BrandIcon: {
        const QUrl base = Config::brandIconServiceURL();
        if (!isWebAddress(base))
            return std::nullopt;
        // For "Google Ads" this gives "<base>/googleads/4285F4". The slash is added here, so the
        // configured base is expected to end without one.
        return base.toString(QUrl::FullyEncoded) + u'/' + QLatin1String(row.icon) + u'/' + QLatin1String(row.colour);
    }
    case BadgeKind::Favicon: {
        // A label that is missing from faviconDomains() yields an empty string, which the check
        // below turns into no logo.
        const QString domain = StorefrontConfiguration::faviconDomains().value(QString::fromUtf8(row.label));
        QUrl url = Config::faviconServiceURL();
        if (domain.isEmpty() || !isWebAddress(url))
            return std::nullopt;
        // The null string removes the fragment altogether, and setQuery() replaces any query the
        // configured address had, so the result carries just these two parameters.
        url.setFragment(QString());
        // The domain is percent-encoded first, so a character such as "&" in it could not start
        // another parameter.
        url.setQuery(QStringLiteral("sz=64&domain=") + QString::fromLatin1(QUrl::toPercentEncoding(domain)));
        return url.toString(QUrl::FullyEncoded);
    }
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return std::nullopt;
}

} // namespace

// Compiles the patterns once and keeps the order of the rows, on which detect() depends.
const QList<Pattern>& compiled()
{
    static const QList<Pattern> patterns = [] {
        QList<Pattern> out;
        for (const Row& row : rows) {
            QRegularExpression regex = UnicodeRegex::compile(QString::fromUtf8(row.pattern), true);
            // A pattern that does not compile is dropped, so its service is never detected but the
            // others still work.
            if (regex.isValid())
                out.append({QString::fromUtf8(row.label), std::move(regex)});
        }
        return out;
    }();
    return patterns;
}

// The order of the rows decides, not the position in the text: "Facebook and Instagram posts"
// gives "Instagram", whose row comes first. For the same reason "Google Ads" and "Google Maps"
// stand before plain "Google", which would otherwise take their texts. A new, narrower pattern has
// to go above the broader one.
std::optional<QString> detect(const QString& text)
{
    for (const Pattern& pattern : compiled())
        if (UnicodeRegex::found(pattern.regex, text))
            return pattern.label;
    return std::nullopt;
}

// Holds only the rows for which badgeOf() gave an address, so the table may be smaller than the
// list of patterns.
const QHash<QString, QString>& badges()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> out;
        for (const Row& row : rows)
            if (const std::optional<QString> address = badgeOf(row))
                out.insert(QString::fromUtf8(row.label), *address);
        return out;
    }();
    return table;
}

// Tells a missing entry from a present one through the iterator, so no empty address is handed out
// for an unknown label.
std::optional<QString> badge(const QString& label)
{
    const auto found = badges().constFind(label);
    if (found == badges().constEnd())
        return std::nullopt;
    return *found;
}

// The index in the list is the rank, so the list always has unlistedRank entries, with nothing
// skipped.
const QStringList& popularityOrder()
{
    static const QStringList names = [] {
        QStringList out;
        out.reserve(unlistedRank);
        // A null place takes its name from the configuration, such as "Booking.com" at 217. If
        // none is configured there, value() gives an empty string, which holds the place so that
        // later names keep their ranks.
        for (int rank = 0; rank < unlistedRank; ++rank)
            out.append(popularity[rank] ? QString::fromUtf8(popularity[rank])
                                        : StorefrontConfiguration::domainNamedServices().value(rank));
        return out;
    }();
    return names;
}

// Turns the order around into a hash, so that ranking many names does not search the list each
// time. "Google Ads" gives 0, "Patreon" 327, and "google ads" 328 because the case differs.
int popularityRank(const QString& name)
{
    static const QHash<QString, int> ranks = [] {
        QHash<QString, int> out;
        const QStringList& names = popularityOrder();
        out.reserve(names.size());
        for (int rank = 0; rank < names.size(); ++rank)
            if (!names.at(rank).isEmpty())
                out.insert(names.at(rank), rank);
        // insert() overwrites, so a name listed twice would get its later, less popular place.
        return out;
    }();
    return ranks.value(name, unlistedRank);
}

} // namespace ServiceCatalog
