/*
 * Feeds small JSON texts to the project decoders and checks which ones are accepted, what lands in
 * the fields, and how decoded projects compare and hash. The texts come mostly from project(),
 * which wraps extra pairs in a minimal valid object, and go through decoded<T>(), whose result
 * tests as false when the text is refused. Qt Test pairs a slot with the slot of the same name
 * plus _data and runs it once per row, so the column names there must match the QFETCH names.
 */
#include "Decoded.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Agents/Project.h"
#include "Models/Projects/ProjectDetailResponse.h"
#include "Models/Agents/ProjectListResponse.h"

#include <QSet>
#include <QTest>

namespace {

// The extra text is pasted in unparsed, so it has to be complete "key":value pairs with no comma
// at either end. For example, "members_count":3 gives an object ending in
// "status":"active","members_count":3}.
QString project(const QString& extra)
{
    QString json = QStringLiteral(R"({"id":"p1","slug":"shop","label":"Shop","brief":"Sell mugs","status":"active")");
    // A comma with nothing after it would make the JSON invalid, and the bare project would then
    // be refused for the wrong reason.
    if (!extra.isEmpty())
        json += QLatin1Char(',') + extra;
    return json + QLatin1Char('}');
}

// One pair without outer braces, so that it can serve as the extra text alone or follow another
// pair and a comma.
const QString fullMarket = QStringLiteral(
    R"("market":{"language":"sv","currency":"SEK","country":"SE","timezone":"Europe/Stockholm",)"
    R"("platforms":["Instagram","Etsy"],"language_name":"Swedish","language_inferred":true,)"
    R"("owner_language":"en","owner_language_name":"English","owner_language_source":"profile",)"
    R"("country_name":"Sweden","timezone_source":"website","typical_currency":"SEK",)"
    R"("typical_timezone":"Europe/Stockholm"})");

} // namespace

class TestProject : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void projectDecoding_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("the five texts alone") << project({}) << true;
        QTest::newRow("an empty brief") << QStringLiteral(R"({"id":"p","slug":"s","label":"l","brief":"","status":"active"})") << true;
        // The brief may be empty but has to be there as text. A null is refused here, while the
        // optional keys below accept null.
        QTest::newRow("no brief") << QStringLiteral(R"({"id":"p","slug":"s","label":"l","status":"active"})") << false;
        QTest::newRow("a null brief") << QStringLiteral(R"({"id":"p","slug":"s","label":"l","brief":null,"status":"active"})") << false;
        QTest::newRow("an id that is a number") << QStringLiteral(R"({"id":7,"slug":"s","label":"l","brief":"","status":"active"})") << false;
        QTest::newRow("a whole member count") << project(R"("members_count":3)") << true;
        // The count has to be a whole JSON number: 3 passes, while 3.5, "3" and true each fail the
        // whole project instead of being rounded or converted.
        QTest::newRow("a fractional member count") << project(R"("members_count":3.5)") << false;
        QTest::newRow("a member count as text") << project(R"("members_count":"3")") << false;
        QTest::newRow("a member count as a flag") << project(R"("members_count":true)") << false;
        QTest::newRow("a null member count") << project(R"("members_count":null)") << true;
        QTest::newRow("empty settings") << project(R"("settings":{})") << true;
        QTest::newRow("null settings") << project(R"("settings":null)") << true;
        QTest::newRow("settings that are a list") << project(R"("settings":[])") << false;
        QTest::newRow("a whole budget") << project(R"("settings":{"project_budget_usd_month":12})") << true;
        // Unlike the member count, the budget may have a fraction.
        QTest::newRow("a decimal budget") << project(R"("settings":{"project_budget_usd_month":12.5})") << true;
        QTest::newRow("a budget as text") << project(R"("settings":{"project_budget_usd_month":"12"})") << false;
        QTest::newRow("a notify flag as a number") << project(R"("settings":{"project_notify_email":1})") << false;
        QTest::newRow("a staffing mode that is not text") << project(R"("settings":{"staffing_mode":2})") << false;
        QTest::newRow("a website that is not text") << project(R"("website_url":5)") << false;
        QTest::newRow("a metrics currency that is not text") << project(R"("metrics_currency":["SEK"])") << false;
        QTest::newRow("a full market") << project(fullMarket) << true;
        QTest::newRow("an empty market") << project(R"("market":{})") << true;
        QTest::newRow("a null market") << project(R"("market":null)") << true;
        QTest::newRow("a market that is text") << project(R"("market":"SE")") << false;
        QTest::newRow("a market language that is a number") << project(R"("market":{"language":1})") << false;
        // One entry that is not text fails the list, the market and so the project; the readable
        // "Etsy" is not kept on its own.
        QTest::newRow("market platforms with a number") << project(R"("market":{"platforms":["Etsy",2]})") << false;
        QTest::newRow("an inferred flag as text") << project(R"("market":{"language_inferred":"yes"})") << false;
        // Unknown keys are skipped, so a reply that gains fields still decodes.
        QTest::newRow("keys it does not know") << project(R"("launched_at":"2025-01-01","stats":{"x":1})") << true;
    }
    void projectDecoding()
    {
        QFETCH(QString, json);
        QFETCH(bool, decodes);
        QCOMPARE(bool(decoded<Project>(json)), decodes);
    }

    void projectFields()
    {
        const auto bare = decoded<Project>(project({}));
        // Keys that are absent leave their optionals unset; no default value is filled in.
        QVERIFY(bare && !bare->settings && !bare->membersCount && !bare->websiteUrl && !bare->metricsCurrency
                && !bare->market);
        const auto full = decoded<Project>(project(R"("members_count":3,"settings":{"staffing_mode":"ask","project_tone":"warm"},)" + fullMarket));
        QCOMPARE(full->membersCount, std::optional<qint64>(3));
        // The key staffing_mode fills the field projectStaffing, so a search for one name does not
        // find the other.
        QCOMPARE(full->settings->projectStaffing, std::optional<QString>(QStringLiteral("ask")));
        QCOMPARE(full->market->platforms, std::optional<QStringList>({QStringLiteral("Instagram"), QStringLiteral("Etsy")}));
        QCOMPARE(full->market->languageInferred, std::optional<bool>(true));
        QCOMPARE(full->market->typicalTimezone, std::optional<QString>(QStringLiteral("Europe/Stockholm")));
        // An empty object gives settings that are present and equal to a default ProjectSettings,
        // which differs from the unset settings of the bare project above.
        const auto empty = decoded<Project>(project(R"("settings":{})"));
        QCOMPARE(empty->settings, std::optional<ProjectSettings>(ProjectSettings()));
    }

    // Records are values: a change to any field, however deep, makes another value, and
    // equal values hash alike.
    void equalityAndHashing_data()
    {
        // Each row holds a project that departs from the base text in equalityAndHashing() in one
        // respect. If that base changes, these rows have to change with it, or they differ in more
        // than they name.
        QTest::addColumn<QString>("other");
        QTest::newRow("the tone of the settings") << project(R"("settings":{"project_tone":"dry"},)" + fullMarket);
        QTest::newRow("the status") << QString(project(R"("settings":{"project_tone":"warm"},)" + fullMarket))
                                           .replace(QLatin1String("active"), QLatin1String("archived"));
        QTest::newRow("settings present but empty") << project(R"("settings":{},)" + fullMarket);
        // replace() edits in place and fullMarket is const, so the row works on a copy.
        QTest::newRow("a market platform") << project(R"("settings":{"project_tone":"warm"},)"
                                                      + QString(fullMarket).replace(QLatin1String("Etsy"), QLatin1String("Amazon")));
        QTest::newRow("no market") << project(R"("settings":{"project_tone":"warm"})");
    }
    void equalityAndHashing()
    {
        QFETCH(QString, other);
        const QString json = project(R"("settings":{"project_tone":"warm"},)" + fullMarket);
        const Project a = *decoded<Project>(json);
        // Decoded a second time so that equality is tested between two separately built objects.
        const Project same = *decoded<Project>(json);
        const Project b = *decoded<Project>(other);
        QVERIFY(a == same);
        QCOMPARE(qHash(a), qHash(same));
        QVERIFY(!(a == b));
        // Three values go in and two remain, because a and same fall together. That needs both ==
        // and qHash to agree on them.
        QCOMPARE(QSet<Project>({a, same, b}).size(), 2);
    }

    // One project the app cannot read fails the whole list (the caller keeps what it
    // shows); the detail needs both the project and a readable participant list.
    void replies()
    {
        // Both texts are passed in one arg() call, which fills %1 and %2 in a single pass, so a
        // percent sign inside the first text could not be taken for a marker.
        const auto list = decoded<ProjectListResponse>(
            QStringLiteral(R"({"projects":[%1,%2]})").arg(project({}), project(R"("members_count":0)")));
        QVERIFY(list);
        QCOMPARE(list->projects.size(), 2);
        // The middle entry lacks label, brief and status. It stands between two readable ones, so
        // neither the first nor the last entry decides the outcome.
        QVERIFY(!decoded<ProjectListResponse>(
            QStringLiteral(R"({"projects":[%1,{"id":"p2","slug":"x"},%2]})").arg(project({}), project(R"("members_count":0)"))));
        // A missing list is a failure and does not count as an empty one.
        QVERIFY(!decoded<ProjectListResponse>(QStringLiteral(R"({"items":[]})")));

        const auto detail = decoded<ProjectDetailResponse>(QStringLiteral(R"({"project":%1,"members":[]})").arg(project({})));
        QVERIFY(detail && detail->members.isEmpty() && detail->project.slug == QLatin1String("shop"));
        QVERIFY(!decoded<ProjectDetailResponse>(QStringLiteral(R"({"project":%1})").arg(project({}))));
        QVERIFY(!decoded<ProjectDetailResponse>(QStringLiteral(R"({"members":[]})")));
        // The participant has no note, which is enough to refuse it and the detail around it.
        QVERIFY(!decoded<ProjectDetailResponse>(
            QStringLiteral(R"({"project":%1,"members":[{"id":"m","member_kind":"agent"}]})").arg(project({}))));
    }
};

// The moc output is included after this line because the Q_OBJECT class is defined in a .cpp,
// where no header carries it.
QTEST_GUILESS_MAIN(TestProject)
#include "tst_Project.moc"
