/*
 * Holds the storefront's fixed values as sets and hashes that are built on first call and handed
 * out by const reference. ServiceCatalog joins two of them to its own tables, one by place number
 * and one by label, so their keys must change together with those tables.
 */
#include "Models/Marketplace/StorefrontConfiguration.h"

namespace StorefrontConfiguration {

// A set has no order, so these slugs serve for membership tests and not for sorting.
const QSet<QString>& readyEmployeeSlugs()
{
    static const QSet<QString> slugs = {
        QStringLiteral("local-review-responder"),   QStringLiteral("yelp-reputation-keeper"),
        QStringLiteral("amazon-listing-optimizer"), QStringLiteral("search-ads-manager"),
        QStringLiteral("linkedin-outreach-rep"),    QStringLiteral("telegram-community-host"),
        QStringLiteral("shop-launch-assistant"),    QStringLiteral("newsletter-writer"),
        QStringLiteral("support-desk-agent"),       QStringLiteral("handmade-shop-seller"),
    };
    return slugs;
}

// Each key must be a null place in ServiceCatalog's popularity array: an entry at any other place
// is never read there, and a null without an entry becomes an empty name.
const QHash<int, QString>& domainNamedServices()
{
    static const QHash<int, QString> names = {
        {4, QStringLiteral("Advertising.com")}, {69, QStringLiteral("Homes.com")},
        {77, QStringLiteral("Monster.com")},    {144, QStringLiteral("JD.com")},
        {155, QStringLiteral("Blibli.com")},    {185, QStringLiteral("Customer.io")},
        {217, QStringLiteral("Booking.com")},   {223, QStringLiteral("Hotels.com")},
        {286, QStringLiteral("Realtor.com")},   {292, QStringLiteral("Domain.com.au")},
        {305, QStringLiteral("Cars.com")},      {308, QStringLiteral("Mobile.de")},
        {321, QStringLiteral("Impact.com")},
    };
    return names;
}

// Keys repeat the labels of ServiceCatalog's favicon rows exactly; "Linkedin" for "LinkedIn" would
// leave that service without a logo.
const QHash<QString, QString>& faviconDomains()
{
    static const QHash<QString, QString> domains = {
        {QStringLiteral("Amazon"), QStringLiteral("amazon.com")},   {QStringLiteral("LinkedIn"), QStringLiteral("linkedin.com")},
        {QStringLiteral("Slack"), QStringLiteral("slack.com")},     {QStringLiteral("Coupang"), QStringLiteral("coupang.com")},
        {QStringLiteral("Lazada"), QStringLiteral("lazada.com")},
    };
    return domains;
}

} // namespace StorefrontConfiguration
