/*
 * Checks how traffic breakdowns are decoded from JSON and what is derived from them: campaign
 * labels, identities, country flags and whether campaign outcomes are shown. The read helper
 * decodes a whole document and campaign a single entry, and some data rows hold only a JSON
 * fragment that the test function completes. Decoding is lenient below the root: a bad field costs
 * its own value and a bad list only itself, while a root that is not an object throws.
 */
#include "Models/Json/JsonDecode.h"
#include "Models/Metrics/ProjectTrafficBreakdowns.h"

#include <QTest>

namespace {

// Hands the parsed root over unconverted, so a list at the root reaches fromJson and its
// DecodeError passes on to the caller.
ProjectTrafficBreakdowns read(const QString& json)
{
    return ProjectTrafficBreakdowns::fromJson(Json::parseDocument(json.toUtf8()));
}

ProjectTrafficCampaign campaign(const QString& json)
{
    return ProjectTrafficCampaign::fromJson(Json::parseDocument(json.toUtf8()).toObject());
}

// Three lists with one entry each, which must survive whatever stands in top_pages. The text has
// no comma at either end, because the fragment put before it brings its own.
const QString otherLists = QStringLiteral(R"("top_referrers":[{"host":"google.com"}],"top_campaigns":[{"source":"mail"}],)"
                                          R"("top_countries":[{"country_code":"se"}])");

} // namespace

class TestProjectTrafficBreakdowns : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A list that cannot be read is empty on its own; the other lists stand.
    void fallbackPerList_data()
    {
        // A piece of JSON with its trailing comma, or nothing when the key is to be missing.
        QTest::addColumn<QString>("pages");
        QTest::addColumn<int>("count");
        QTest::newRow("missing") << QString() << 0;
        QTest::newRow("null") << QStringLiteral(R"("top_pages":null,)") << 0;
        QTest::newRow("not a list") << QStringLiteral(R"("top_pages":{"path":"/"},)") << 0;
        // One element that is not an object empties the whole list: the count is 0, not 1 for the
        // page that reads well.
        QTest::newRow("an element that is not an object")
            << QStringLiteral(R"("top_pages":[{"path":"/"},"/shop"],)") << 0;
        // Bad fields do not cost the row: the path 7 and the pageviews true fall back, and {}
        // makes a row too, hence 2.
        QTest::newRow("rows with bad fields still read")
            << QStringLiteral(R"("top_pages":[{"path":7,"pageviews":true},{}],)") << 2;
    }
    void fallbackPerList()
    {
        QFETCH(QString, pages);
        QFETCH(int, count);
        const auto b = read(QLatin1Char('{') + pages + otherLists + QLatin1Char('}'));
        QCOMPARE(b.topPages.size(), count);
        QCOMPARE(b.topReferrers.size(), 1);
        QCOMPARE(b.topCampaigns.size(), 1);
        QCOMPARE(b.topCountries.size(), 1);
    }

    void breakdownsMustBeAnObject()
    {
        QVERIFY_THROWS_EXCEPTION(DecodeError, read(QStringLiteral("[]")));
        QVERIFY(read(QStringLiteral("{}")).topPages.isEmpty());
    }

    void defaults()
    {
        // A null host gets the same "(direct)" as a missing one. A page without a path becomes
        // "/", and its id is that path.
        const auto b = read(QStringLiteral(R"({"top_pages":[{}],"top_referrers":[{"host":null}],"top_countries":[{}]})"));
        QCOMPARE(b.topPages.first().path, QStringLiteral("/"));
        QCOMPARE(b.topPages.first().id(), QStringLiteral("/"));
        QCOMPARE(b.topReferrers.first().host, QStringLiteral("(direct)"));
        QCOMPARE(b.topCountries.first().code, QString());
        QCOMPARE(b.topCountries.first().flag(), QString());
    }

    // Counts are numbers or numeric text; anything else is 0, or no share.
    void lenientNumbers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("pageviews");
        QTest::addColumn<double>("share"); // -1: none
        QTest::newRow("numbers") << QStringLiteral("12.5") << 12.5 << 12.5;
        QTest::newRow("digits as text") << QStringLiteral(R"("12")") << 12.0 << 12.0;
        // Text is not trimmed before it is read, so a blank on either side makes it no number: 0
        // pageviews and no share.
        QTest::newRow("digits after a blank") << QStringLiteral(R"(" 12")") << 0.0 << -1.0;
        QTest::newRow("digits before a blank") << QStringLiteral(R"("12 ")") << 0.0 << -1.0;
        QTest::newRow("letters") << QStringLiteral(R"("many")") << 0.0 << -1.0;
        QTest::newRow("a flag") << QStringLiteral("true") << 0.0 << -1.0;
        QTest::newRow("null") << QStringLiteral("null") << 0.0 << -1.0;
    }
    void lenientNumbers()
    {
        QFETCH(QString, value);
        QFETCH(double, pageviews);
        QFETCH(double, share);
        // A single arg() call replaces both %1, so pageviews and share get the same value and
        // their fallbacks can be compared.
        const auto page = read(QStringLiteral(R"({"top_pages":[{"path":"/","pageviews":%1,"share":%1}]})").arg(value))
                              .topPages.first();
        QCOMPARE(page.pageviews, pageviews);
        // An unreadable share is absent, whereas unreadable pageviews become 0; a share of 0 would
        // be a real figure. -1 marks the absent case because the column holds plain doubles.
        if (share < 0)
            QVERIFY(!page.share);
        else
            QCOMPARE(page.share, std::optional<double>(share));
    }

    void campaignLabelAndIdentity_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("identity");
        QTest::newRow("source and campaign") << QStringLiteral(R"({"source":"google","campaign":"spring"})")
                                             << QStringLiteral("google · spring") << QStringLiteral("google · spring");
        QTest::newRow("a source alone") << QStringLiteral(R"({"source":"google"})") << QStringLiteral("google")
                                        << QStringLiteral("google");
        // The delimiter x is needed because the JSON contains )" after none, which would end a
        // plain raw string there. A campaign written as "(none)" counts as missing and is left out
        // of the label.
        QTest::newRow("a campaign written (none)") << QStringLiteral(R"x({"source":"mail","campaign":"(none)"})x")
                                                   << QStringLiteral("mail") << QStringLiteral("mail");
        // With an empty label the identity is built from source and campaign joined by U+0001, a
        // missing one standing as "(none)".
        QTest::newRow("neither") << QStringLiteral("{}") << QString() << QStringLiteral("(none)\u0001(none)");
        // Empty texts are not replaced by "(none)", so only the separator is left and the identity
        // differs from that of a missing pair.
        QTest::newRow("empty texts") << QStringLiteral(R"({"source":"","campaign":""})") << QString()
                                     << QStringLiteral("\u0001");
        QTest::newRow("a label sent stands") << QStringLiteral(R"({"label":"Gift guide","source":"google","campaign":"x"})")
                                             << QStringLiteral("Gift guide") << QStringLiteral("Gift guide");
    }
    void campaignLabelAndIdentity()
    {
        QFETCH(QString, json);
        QFETCH(QString, label);
        QFETCH(QString, identity);
        const auto c = campaign(json);
        QCOMPARE(c.label, label);
        QCOMPARE(c.id(), identity);
    }

    void campaignOutcome()
    {
        QVERIFY(!read(QStringLiteral("{}")).showsCampaignOutcome());
        // A zero and a text that is no number both count as nothing, so no outcome is shown. One
        // campaign with a lead or a record above zero is enough in the checks below.
        QVERIFY(!read(QStringLiteral(R"({"top_campaigns":[{"leads":0,"records":0},{"leads":"none"}]})")).showsCampaignOutcome());
        QVERIFY(read(QStringLiteral(R"({"top_campaigns":[{"leads":0},{"records":1}]})")).showsCampaignOutcome());
        QVERIFY(read(QStringLiteral(R"({"top_campaigns":[{"leads":"2"}]})")).showsCampaignOutcome());
    }

    void countryFlag_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("flag");
        // The code is put in upper case first, then each letter is shifted to its regional
        // indicator: U is 85, and 85 + 127397 = 127482, U+1F1FA.
        QTest::newRow("lower case") << QStringLiteral("us") << QStringLiteral("US") << QStringLiteral("\U0001F1FA\U0001F1F8");
        QTest::newRow("Sweden") << QStringLiteral("SE") << QStringLiteral("SE") << QStringLiteral("\U0001F1F8\U0001F1EA");
        // Only a code of two characters gives a flag. The code itself is still held, in upper
        // case, and serves as the id.
        QTest::newRow("three letters") << QStringLiteral("usa") << QStringLiteral("USA") << QString();
        QTest::newRow("one letter") << QStringLiteral("u") << QStringLiteral("U") << QString();
        QTest::newRow("empty") << QString() << QString() << QString();
        // Not letters: shifted all the same ("1" + 127397 is U+1F1D6).
        QTest::newRow("two digits") << QStringLiteral("12") << QStringLiteral("12") << QStringLiteral("\U0001F1D6\U0001F1D7");
        // Past the last scalar: no flag.
        QTest::newRow("a shift out of range") << QStringLiteral("\U0010FFFFA") << QStringLiteral("\U0010FFFFA") << QString();
    }
    void countryFlag()
    {
        QFETCH(QString, code);
        QFETCH(QString, held);
        QFETCH(QString, flag);
        const auto country = ProjectTrafficCountry::fromJson(QJsonObject{{QStringLiteral("country_code"), code}});
        QCOMPARE(country.code, held);
        QCOMPARE(country.id(), held);
        QCOMPARE(country.flag(), flag);
    }
};

QTEST_GUILESS_MAIN(TestProjectTrafficBreakdowns)
#include "tst_ProjectTrafficBreakdowns.moc"
