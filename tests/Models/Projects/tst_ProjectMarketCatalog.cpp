/*
 * Tests the market table and the texts built around it. The catalog tests check the lists against
 * each other: the countries lead to their typical zones, and those zones must form the first 37
 * entries of the zone list. The label test switches the process-wide default locale, which cleanup
 * puts back after each run. The last two tests fill only the language fields of a ProjectMarket
 * and compare the sentence it returns, or its absence.
 */
#include "Models/Agents/ProjectMarket.h"
#include "Models/Projects/ProjectMarketCatalog.h"

#include <QLocale>
#include <QSet>
#include <QTest>

// QFETCH and addColumn carry values through Qt's meta-type system, so the optional types used as
// columns are declared here, at global scope and ahead of their first use.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<bool>)

// The app's own table of client markets (the countries offered, their typical language and
// time zone, the languages and time zones offered), the names of codes in the user's locale,
// and the two lines in which the service explains the languages it resolved.
class TestProjectMarketCatalog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and after each data row, so a locale set by one
    // row of labels cannot reach the next row or another test.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void countriesAndTheirDefaults()
    {
        // The spot checks at the first, fourth and last place pin the order of the list, which a
        // check of its size alone would not.
        const QStringList& countries = ProjectMarketCatalog::countries();
        QCOMPARE(countries.size(), 37);
        QCOMPARE(countries.first(), QStringLiteral("US"));
        QCOMPARE(countries.at(3), QStringLiteral("FR"));
        QCOMPARE(countries.last(), QStringLiteral("SG"));
        QSet<QString> zones;
        for (const QString& country : countries) {
            QVERIFY(ProjectMarketCatalog::typicalLanguage(country));
            zones.insert(*ProjectMarketCatalog::typicalTimezone(country));
        }
        // The set drops duplicates, so 37 entries for 37 countries means that no two countries
        // share a typical zone. The test of the zone list relies on this for its leading block of
        // 37.
        QCOMPARE(zones.size(), 37);
        QCOMPARE(ProjectMarketCatalog::typicalLanguage(QStringLiteral("UA")), std::optional<QString>(QStringLiteral("uk")));
        QCOMPARE(ProjectMarketCatalog::typicalTimezone(QStringLiteral("AR")),
                 std::optional<QString>(QStringLiteral("America/Argentina/Buenos_Aires")));
        // Codes are matched exactly.
        QCOMPARE(ProjectMarketCatalog::typicalLanguage(QStringLiteral("fr")), std::nullopt);
        // Sweden is not among the countries offered, so the answer is no value rather than a
        // fallback language; the empty code on the next line behaves the same way.
        QCOMPARE(ProjectMarketCatalog::typicalLanguage(QStringLiteral("SE")), std::nullopt);
        QCOMPARE(ProjectMarketCatalog::typicalTimezone(QString()), std::nullopt);
    }

    void languages()
    {
        // List equality covers the order too, so moving a language within the table fails here.
        QCOMPARE(ProjectMarketCatalog::languages(),
                 (QStringList{"en", "zh", "es", "fr", "pt", "de", "ru", "tr", "id", "ja", "ko", "uk", "it", "nl", "pl",
                              "ar", "th", "vi", "ms"}));
    }

    // The 37 typical zones first, sorted, then every other zone once, sorted.
    void timezones()
    {
        const QStringList& zones = ProjectMarketCatalog::timezones();
        QVERIFY(zones.size() > 37);
        QCOMPARE(zones.first(), QStringLiteral("Africa/Cairo"));
        // Index 36 is the last of the 37 typical zones; the next entry begins the second sorted
        // run.
        QCOMPARE(zones.at(36), QStringLiteral("Pacific/Auckland"));
        QStringList typical = zones.mid(0, 37);
        // The 37 zones are distinct and the block is 37 long, so finding each of them leaves no
        // place in it for anything else.
        for (const QString& country : ProjectMarketCatalog::countries())
            QVERIFY(typical.contains(*ProjectMarketCatalog::typicalTimezone(country)));
        // The two runs are checked separately because the list as a whole is not meant to be
        // sorted: the order starts again at index 37.
        QVERIFY(std::is_sorted(typical.cbegin(), typical.cend()));
        const QStringList rest = zones.mid(37);
        QVERIFY(std::is_sorted(rest.cbegin(), rest.cend()));
        // Comparing the set with the whole list also catches a zone that appears once in each run,
        // which the sorting checks would let through.
        QCOMPARE(QSet<QString>(zones.cbegin(), zones.cend()).size(), zones.size());
        QVERIFY(rest.contains(QStringLiteral("Europe/Stockholm")));
        QVERIFY(!rest.contains(QStringLiteral("Europe/Paris")));
    }

    void labels_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("countryLabel");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("languageLabel");
        QTest::newRow("English") << "en_US" << "FR" << "France (FR)" << "fr" << "French";
        QTest::newRow("German") << "de_DE" << "FR" << "Frankreich (FR)" << "fr" << "Franz\u00F6sisch";
        QTest::newRow("German, another pair") << "de_DE" << "JP" << "Japan (JP)" << "uk" << "Ukrainisch";
        // French writes language names in lower case; the label starts with a capital.
        QTest::newRow("French") << "fr_FR" << "DE" << "Allemagne (DE)" << "de" << "Allemand";
        // Without a known name the label is the bare code: "QM" stays "QM" and is not turned into
        // "QM (QM)".
        QTest::newRow("no name for the codes") << "en_US" << "QM" << "QM" << "qqq" << "qqq";
        // Malformed codes come back unchanged. "de_DE@x" must not be shortened to its first part
        // and labelled as German.
        QTest::newRow("not a code at all") << "en_US" << "F/R" << "F/R" << "de_DE@x" << "de_DE@x";
    }
    void labels()
    {
        QFETCH(QString, locale);
        QFETCH(QString, country);
        QFETCH(QString, countryLabel);
        QFETCH(QString, language);
        QFETCH(QString, languageLabel);
        // The label functions take no locale argument, so the default has to be set before they
        // are called.
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(ProjectMarketCatalog::countryLabel(country), countryLabel);
        QCOMPARE(ProjectMarketCatalog::languageLabel(language), languageLabel);
    }

    void resolvedLines_data()
    {
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<std::optional<bool>>("inferred");
        QTest::addColumn<std::optional<QString>>("line");
        // The value streamed into a row must have exactly the column's type, which is why the
        // optionals are spelled out in these rows instead of passing a bare string or nullopt.
        const std::optional<QString> swedish = QStringLiteral("Swedish");
        // A missing inferred flag counts as false: the sentence is the same as in the next row,
        // where the flag is set to false.
        QTest::newRow("chosen") << swedish << std::optional<bool>() << std::optional<QString>("Clients are written to in Swedish.");
        QTest::newRow("chosen, said so") << swedish << std::optional<bool>(false)
                                         << std::optional<QString>("Clients are written to in Swedish.");
        QTest::newRow("inferred")
            << swedish << std::optional<bool>(true)
            << std::optional<QString>(QString::fromUtf8(
                   "Clients are written to in Swedish \u2014 inferred from your description, not chosen by you."));
        // An empty name is treated like a missing one. The inferred flag alone never produces a
        // sentence in these rows.
        QTest::newRow("an empty name") << std::optional<QString>(QString()) << std::optional<bool>(true)
                                       << std::optional<QString>();
        QTest::newRow("no name") << std::optional<QString>() << std::optional<bool>(false) << std::optional<QString>();
    }
    void resolvedLines()
    {
        QFETCH(std::optional<QString>, name);
        QFETCH(std::optional<bool>, inferred);
        QFETCH(std::optional<QString>, line);
        ProjectMarket market;
        market.languageName = name;
        market.languageInferred = inferred;
        QCOMPARE(market.resolvedLine(), line);
    }

    void ownerResolvedLines_data()
    {
        QTest::addColumn<std::optional<QString>>("source");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<std::optional<QString>>("line");
        const std::optional<QString> english = QStringLiteral("English");
        const std::optional<QString> described =
            QString::fromUtf8("We talk to you in English \u2014 from how you described the project.");
        QTest::newRow("profile") << std::optional<QString>("profile") << english
                                 << std::optional<QString>(QString::fromUtf8("We talk to you in English \u2014 from your profile."));
        // The source is compared by case, so "Profile" misses the profile wording and gets the
        // description wording, as a source outside the known ones does.
        QTest::newRow("Profile is another source") << std::optional<QString>("Profile") << english << described;
        QTest::newRow("description") << std::optional<QString>("description") << english << described;
        // "setting" and "none" give no line even though a name is present, unlike the unrecognised
        // source above.
        QTest::newRow("setting") << std::optional<QString>("setting") << english << std::optional<QString>();
        QTest::newRow("none") << std::optional<QString>("none") << english << std::optional<QString>();
        QTest::newRow("no source") << std::optional<QString>() << english << std::optional<QString>();
        QTest::newRow("profile without a name") << std::optional<QString>("profile") << std::optional<QString>()
                                                << std::optional<QString>();
        QTest::newRow("profile with an empty name")
            << std::optional<QString>("profile") << std::optional<QString>(QString()) << std::optional<QString>();
    }
    void ownerResolvedLines()
    {
        QFETCH(std::optional<QString>, source);
        QFETCH(std::optional<QString>, name);
        QFETCH(std::optional<QString>, line);
        ProjectMarket market;
        market.ownerLanguageSource = source;
        market.ownerLanguageName = name;
        QCOMPARE(market.ownerResolvedLine(), line);
    }
};

QTEST_GUILESS_MAIN(TestProjectMarketCatalog)
#include "tst_ProjectMarketCatalog.moc"
