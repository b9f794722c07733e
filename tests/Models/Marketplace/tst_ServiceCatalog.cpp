/*
 * Checks the catalogue that finds a service name in free text, ranks names by popularity and gives
 * each service its logo. One table of labels and ranks, labelRanks(), drives three of the tests,
 * so the trial order, the ranks and the logos are checked against the same 35 names. Addresses are
 * built from the same configuration the catalogue belongs to, so the tests hold for a deployment
 * with other icon hosts. An empty string in a table stands for "no result".
 */
#include "Core/Foundation/Config.h"
#include "Models/Marketplace/ServiceCatalog.h"
#include "Models/Marketplace/StorefrontConfiguration.h"

#include <QSet>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The 35 services in the order they are tried, with their popularity places.
const QList<std::pair<QString, int>>& labelRanks()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Row order carries meaning: "Google Ads" and "Google Maps" must stand before "Google", or the
    // plain name would win first.
    static const QList<std::pair<QString, int>> rows = {
        {QStringLiteral("Web Design"), 198}, {QStringLiteral("Research"), 199}, {QStringLiteral("Email Marketing"), 178},
        {QStringLiteral("Order Desk"), 200}, {QStringLiteral("Google Ads"), 0}, {QStringLiteral("Meta Ads"), 1},
        {QStringLiteral("Threads"), 52}, {QStringLiteral("Google Maps"), 232}, {QStringLiteral("Airbnb"), 218},
        {QStringLiteral("Google"), 201}, {QStringLiteral("Amazon"), 119}, {QStringLiteral("Yelp"), 233},
        {QStringLiteral("LinkedIn"), 50}, {QStringLiteral("Instagram"), 43}, {QStringLiteral("Facebook"), 44},
        {QStringLiteral("X (Twitter)"), 51}, {QStringLiteral("TikTok"), 45}, {QStringLiteral("YouTube"), 47},
        {QStringLiteral("WhatsApp"), 63}, {QStringLiteral("Telegram"), 109}, {QStringLiteral("Shopify"), 121},
        {QStringLiteral("Etsy"), 125}, {QStringLiteral("eBay"), 122}, {QStringLiteral("Reddit"), 54},
        {QStringLiteral("Discord"), 55}, {QStringLiteral("Slack"), 203}, {QStringLiteral("Zendesk"), 190},
        {QStringLiteral("Calendly"), 206}, {QStringLiteral("Trustpilot"), 236}, {QStringLiteral("Typeform"), 207},
        {QStringLiteral("TripAdvisor"), 231}, {QStringLiteral("KakaoTalk"), 114}, {QStringLiteral("Coupang"), 145},
        {QStringLiteral("Lazada"), 136}, {QStringLiteral("Naver SmartStore"), 146},
    };
    return rows;
}

} // namespace

class TestServiceCatalog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void triesTheServicesInOrder()
    {
        QStringList labels;
        for (const auto& pattern : ServiceCatalog::compiled()) {
            // An invalid QRegularExpression never matches and does so without an exception, so a
            // broken pattern would look like a service that isn't mentioned. The label in the
            // message tells which one it is.
            QVERIFY2(pattern.regex.isValid(), qPrintable(pattern.label));
            labels.append(pattern.label);
        }
        QStringList expected;
        for (const auto& [label, rank] : labelRanks())
            expected.append(label);
        QCOMPARE(labels, expected);
    }

    // First match in the table's order, case ignored, with ICU's word boundaries and white
    // space where the two engines read a pattern differently.
    void detectsServices_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("service"); // empty: none
        QTest::newRow("an opening name") << QStringLiteral("Research desk for founders") << QStringLiteral("Research");
        // Some patterns are tied to the start of the text, since words such as "research" or
        // "threads" are also ordinary ones.
        QTest::newRow("an opening name further in is not one") << QStringLiteral("Runs our research desk") << QString();
        QTest::newRow("Threads only at the start") << QStringLiteral("Writes threads daily") << QString();
        QTest::newRow("case is ignored") << QStringLiteral("Runs our GOOGLE ADS") << QStringLiteral("Google Ads");
        QTest::newRow("one word") << QStringLiteral("googleads manager") << QStringLiteral("Google Ads");
        QTest::newRow("Maps before plain Google")
            << QStringLiteral("Answers on Google and books through Google Maps") << QStringLiteral("Google Maps");
        // "Facebook" comes first in the text, but Instagram's pattern is tried earlier, so it
        // decides.
        QTest::newRow("the table's order, not the text's")
            << QStringLiteral("Posts on Facebook and Instagram") << QStringLiteral("Instagram");
        QTest::newRow("Twitter alone") << QStringLiteral("Posts to Twitter") << QStringLiteral("X (Twitter)");
        QTest::newRow("x (twitter)") << QStringLiteral("x (twitter) growth") << QStringLiteral("X (Twitter)");
        QTest::newRow("smart store apart") << QStringLiteral("Sells on Naver Smart Store") << QStringLiteral("Naver SmartStore");
        QTest::newRow("bare kakao") << QStringLiteral("Answers Kakao chats") << QStringLiteral("KakaoTalk");
        QTest::newRow("no word boundary inside a word") << QStringLiteral("Reads ebayish listings") << QString();
        // The accent is a separate character after the "n". Counted as part of the word, it leaves
        // no boundary there, so "amazon" does not match.
        QTest::newRow("ICU: a combining mark continues the word")
            << QStringLiteral("Sells on amazon\u0301 shops") << QString();
        QTest::newRow("ICU: a superscript digit ends the word") << QStringLiteral("yelp\u00b2 reviews")
                                                                << QStringLiteral("Yelp");
        // U+0085 doesn't count as white space, so "Google Ads" fails. It does end the word, so the
        // later plain "Google" pattern matches. The no-break space in the next row does count, and
        // there "Google Maps" is found.
        QTest::newRow("ICU: NEL is no white space") << QStringLiteral("google\u0085ads") << QStringLiteral("Google");
        QTest::newRow("ICU: a no-break space is white space") << QStringLiteral("google\u00a0maps")
                                                               << QStringLiteral("Google Maps");
        QTest::newRow("ICU: a Cyrillic letter is a word character") << QStringLiteral("slackы") << QString();
        QTest::newRow("nothing known") << QStringLiteral("Answers the phone") << QString();
    }
    void detectsServices()
    {
        QFETCH(QString, text);
        QFETCH(QString, service);
        // value_or() folds "no service" into the empty string the table uses, so the column can be
        // a plain QString.
        QCOMPARE(ServiceCatalog::detect(text).value_or(QString()), service);
    }

    void ranksByPopularity_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rank");
        QTest::newRow("first") << QStringLiteral("Google Ads") << 0;
        QTest::newRow("last") << QStringLiteral("Patreon") << 327;
        // Listed names have places 0 to 327. A name not found gets 328, the size of the list,
        // which puts it after every listed one when sorted.
        QTest::newRow("Other is not listed") << QStringLiteral("Other") << 328;
        QTest::newRow("an unlisted name") << QStringLiteral("Myspace") << 328;
        QTest::newRow("case-sensitive") << QStringLiteral("google ads") << 328;
        QTest::newRow("no name") << QString() << 328;
        QTest::newRow("a name with an ampersand") << QStringLiteral("Display & Video 360") << 21;
        // The name is taken from the configuration by its place, and ranking it must lead back to
        // that same place, 217.
        QTest::newRow("a domain-named service of the deployment")
            << StorefrontConfiguration::domainNamedServices().value(217) << 217;
        // The label goes in through "%s" because addRow() reads its first argument as a printf
        // format.
        for (const auto& [label, rank] : labelRanks())
            QTest::addRow("%s", qPrintable(label)) << label << rank;
    }
    void ranksByPopularity()
    {
        QFETCH(QString, name);
        QFETCH(int, rank);
        QCOMPARE(ServiceCatalog::popularityRank(name), rank);
    }

    // Names are compared case-folded, which is stricter than ranking, where case counts: two names
    // differing in case alone would shrink the set below 328. The size check comes first, so a
    // wrong length stops the test before places are looked up.
    void the328NamesAreDistinct()
    {
        const QStringList& names = ServiceCatalog::popularityOrder();
        QCOMPARE(names.size(), 328);
        QSet<QString> folded;
        for (const QString& name : names) {
            QVERIFY2(!name.isEmpty(), "every place is named");
            folded.insert(name.toCaseFolded());
        }
        QCOMPARE(folded.size(), 328);
        QCOMPARE(StorefrontConfiguration::domainNamedServices().size(), 13);
        // The keys are places in the popularity order, so each configured name must sit exactly at
        // its key.
        for (int place : StorefrontConfiguration::domainNamedServices().keys())
            QCOMPARE(names.at(place), StorefrontConfiguration::domainNamedServices().value(place));
    }

    void givesEachServiceItsLogo_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("address");
        const QString brands = Config::brandIconServiceURL().toString();
        QUrl favicon = Config::faviconServiceURL();
        // Compared as a whole string below, so the order of the two parameters matters here,
        // unlike in the last test.
        favicon.setQuery(QStringLiteral("sz=64&domain=linkedin.com"));
        QTest::newRow("own asset") << QStringLiteral("Order Desk") << QStringLiteral("/svc-orderdesk.svg");
        QTest::newRow("brand icon") << QStringLiteral("Naver SmartStore") << QString(brands + QStringLiteral("/naver/03C75A"));
        QTest::newRow("black brand icon") << QStringLiteral("X (Twitter)") << QString(brands + QStringLiteral("/x/000000"));
        QTest::newRow("favicon") << QStringLiteral("LinkedIn") << favicon.toString();
        QTest::newRow("Other has none") << QStringLiteral("Other") << QString();
        QTest::newRow("exact keys") << QStringLiteral("linkedin") << QString();
    }
    void givesEachServiceItsLogo()
    {
        QFETCH(QString, label);
        QFETCH(QString, address);
        QCOMPARE(ServiceCatalog::badge(label).value_or(QString()), address);
    }

    // Every logo is on the service's own address or an http(s) one.
    void everyLabelHasALogoThatMayBeFetched()
    {
        // 35 logos in all, together with the loop finding one for each of the 35 labels, means
        // that no logo belongs to an unknown label.
        QCOMPARE(ServiceCatalog::badges().size(), 35);
        for (const auto& [label, rank] : labelRanks()) {
            const QString address = ServiceCatalog::badge(label).value_or(QString());
            const QUrl url(address);
            // A label without a logo gives an empty address, which has neither a leading slash nor
            // a scheme, so it fails here as well.
            QVERIFY2(address.startsWith(u'/') || url.scheme() == u"http" || url.scheme() == u"https", qPrintable(label));
        }
        for (const QString& label : StorefrontConfiguration::faviconDomains().keys()) {
            // Reads the parameters by name, so this covers each configured favicon label whatever
            // the order of its query.
            const QUrlQuery query(QUrl(*ServiceCatalog::badge(label)));
            QCOMPARE(query.queryItemValue(QStringLiteral("sz")), QStringLiteral("64"));
            QCOMPARE(query.queryItemValue(QStringLiteral("domain")), StorefrontConfiguration::faviconDomains().value(label));
        }
    }
};

// Runs without a GUI: the logos are compared as addresses and never loaded.
QTEST_GUILESS_MAIN(TestServiceCatalog)
#include "tst_ServiceCatalog.moc"
