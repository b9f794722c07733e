/*
 * Checks how a marketplace worker is read from JSON, written back, and turned into the texts shown
 * for it: service, badge, specialty, pitch, showcase lists and name number. Rows go in either as
 * raw JSON through workerFrom(), which runs the decoder, or as ready fields through described(),
 * which skips it. The pitch cutter is also called directly, so its length rules are tested apart
 * from the dash split. A last table covers the looser reader of detail documents, which drops
 * entries it can't use where the worker decoder throws. Tests share no state except the
 * process-wide default locale, which one of them changes and restores.
 */
#include "Core/Foundation/Config.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Marketplace/MarketplaceDetail.h"
#include "Models/Marketplace/MarketplaceWorker.h"
#include "Models/Marketplace/MarketplaceWorkerTexts.h"

#include <QJsonDocument>
#include <QLocale>
#include <QTest>

namespace {

// The round-trip test also calls this alone, to get the plain JSON value it compares with what the
// worker writes.
QJsonValue parsed(const QByteArray& json)
{
    return Json::parseDocument(json);
}

// Lets DecodeError escape. decodesStrictly() catches it as its result; in the other tests it would
// surface as a failure.
MarketplaceWorker workerFrom(const QByteArray& json)
{
    return MarketplaceWorker::fromJson(parsed(json));
}

// Builds a worker straight from its fields, so a row can hold values without wording them as JSON.
// The id and name are fixed, as the texts tested through here depend on the three arguments.
MarketplaceWorker described(const std::optional<QString>& description, const std::optional<QString>& sector = {},
                            const std::optional<QString>& capabilityService = {})
{
    MarketplaceWorker::Fields f;
    f.id = QStringLiteral("w-1");
    f.name = QStringLiteral("Ava");
    f.description = description;
    f.sectorSlug = sector;
    // Without a capability the whole member stays absent, instead of being present with no service
    // in it.
    if (capabilityService)
        f.capabilities = MarketplaceCapabilities{capabilityService};
    return MarketplaceWorker(std::move(f));
}

// An empty optional with the type the worker returns, so that both sides of QCOMPARE have one
// type; std::nullopt has a type of its own.
std::optional<QString> none()
{
    return std::nullopt;
}

} // namespace

// Qt Test pairs slots by name: a slot ending in _data fills a table, and the slot without that
// ending then runs once for each row. Renaming one of a pair without the other breaks the link,
// and each QFETCH must use the exact name and type of its column.
class TestMarketplaceWorker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Strict reading: required texts, every present member of its own type, null as absent.
    void decodesStrictly_data()
    {
        // A streamed value must have the type of its column, hence the explicit QByteArray around
        // each raw literal.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("id and name alone") << QByteArray(R"({"id":"w1","name":"Ava"})") << true;
        // Null counts as absent for optional members only; the same null as an id is refused
        // further down.
        QTest::newRow("nulls are absent")
            << QByteArray(R"({"id":"w1","name":"Ava","description":null,"sector_slug":null,"tools_count":null,)"
                          R"("rating_avg":null,"skills":null,"example_tasks":null,"capabilities":null,"tools_summary":null})")
            << true;
        QTest::newRow("unknown members are ignored") << QByteArray(R"({"id":"w1","name":"Ava","price":{"x":1}})") << true;
        // JSON has a single number type, so a count is judged by its value: 3.0 is the whole
        // number 3 and decodes, while 2.5 below is refused, not rounded.
        QTest::newRow("a whole count written with a point") << QByteArray(R"({"id":"w1","name":"Ava","installs_count":3.0})") << true;
        QTest::newRow("no name") << QByteArray(R"({"id":"w1"})") << false;
        QTest::newRow("a null id") << QByteArray(R"({"id":null,"name":"Ava"})") << false;
        QTest::newRow("a numeric id") << QByteArray(R"({"id":7,"name":"Ava"})") << false;
        QTest::newRow("a count as text") << QByteArray(R"({"id":"w1","name":"Ava","tools_count":"3"})") << false;
        QTest::newRow("a fractional count") << QByteArray(R"({"id":"w1","name":"Ava","installs_count":2.5})") << false;
        QTest::newRow("a rating as text") << QByteArray(R"({"id":"w1","name":"Ava","rating_avg":"4.5"})") << false;
        QTest::newRow("skills as an object") << QByteArray(R"({"id":"w1","name":"Ava","skills":{}})") << false;
        // The type checks reach into lists and nested objects: one wrong element or inner member
        // fails the whole worker and isn't just dropped.
        QTest::newRow("a skill that is text") << QByteArray(R"({"id":"w1","name":"Ava","skills":["web"]})") << false;
        QTest::newRow("a skill's numeric name") << QByteArray(R"({"id":"w1","name":"Ava","skills":[{"name":5}]})") << false;
        QTest::newRow("capabilities as text") << QByteArray(R"({"id":"w1","name":"Ava","capabilities":"Etsy"})") << false;
        QTest::newRow("a capability's numeric service")
            << QByteArray(R"({"id":"w1","name":"Ava","capabilities":{"service":1}})") << false;
        QTest::newRow("a numeric example task") << QByteArray(R"({"id":"w1","name":"Ava","example_tasks":[1]})") << false;
        QTest::newRow("a tools summary as text") << QByteArray(R"({"id":"w1","name":"Ava","tools_summary":"gmail"})") << false;
        QTest::newRow("not an object") << QByteArray(R"(["w1","Ava"])") << false;
    }
    void decodesStrictly()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        bool decoded = true;
        try {
            (void)workerFrom(json);
        } catch (const DecodeError&) {
            // Only DecodeError counts as a refusal. Another exception type leaves the slot and
            // fails the test, so a row expecting false can't pass through an unrelated error.
            decoded = false;
        }
        QCOMPARE(decoded, decodes);
    }

    // With every optional member absent, each text must still have a defined result: the label
    // "Other" for service and specialty, no badge, an empty pitch and empty lists. The name number
    // needs nothing but the name, so it matches the "abc" row of makesTheNameNumber().
    void aWorkerWithOnlyItsIdentityFallsBackEverywhere()
    {
        const MarketplaceWorker worker = workerFrom(R"({"id":"w1","name":"abc"})");
        QCOMPARE(worker.service(), QStringLiteral("Other"));
        QCOMPARE(worker.serviceBadgeURL(), none());
        QCOMPARE(worker.specialtyLabel(), QStringLiteral("Other"));
        QCOMPARE(worker.shortPitch(), QString());
        QVERIFY(worker.showcaseTasks().isEmpty());
        QVERIFY(worker.showcaseTools().isEmpty());
        QCOMPARE(worker.nameNumberLabel(), QStringLiteral("3,269"));
    }

    // What is written reads back as the same record; absent members and derived texts are
    // not written.
    void encodesWhatItRead()
    {
        // The empty skill and the empty capabilities object matter here: both must be written back
        // as empty objects, since dropping them would make the written record differ from the one
        // read.
        const QByteArray json = R"({"id":"w1","name":"Ava","description":"Runs Google Ads daily","tools_count":3,)"
                                R"("rating_avg":4.5,"skills":[{"name":"web_search"},{}],"example_tasks":["Audit"],)"
                                R"("capabilities":{},"tools_summary":["gmail"]})";
        const MarketplaceWorker worker = workerFrom(json);
        const QJsonObject written = worker.toJson();
        // Objects compare by members, not by their order in the text, so this fails on an extra
        // null or a derived text but not on reordering.
        QCOMPARE(written, parsed(json).toObject());
        QCOMPARE(MarketplaceWorker::fromJson(written), worker);
        // The service isn't among the written members. It is worked out again after reading:
        // capabilities holds no service, so the description supplies "Google Ads".
        QCOMPARE(MarketplaceWorker::fromJson(written).service(), QStringLiteral("Google Ads"));
    }

    void derivesItsService_data()
    {
        QTest::addColumn<std::optional<QString>>("capability");
        QTest::addColumn<std::optional<QString>>("description");
        QTest::addColumn<std::optional<QString>>("sector");
        QTest::addColumn<QString>("service");
        // A typed empty optional for the rows, because a bare std::nullopt would not match the
        // column type.
        const std::optional<QString> no;
        QTest::newRow("the capability, trimmed, over the description")
            << std::optional(QStringLiteral("  Etsy \n")) << std::optional(QStringLiteral("Runs Google Ads daily")) << no
            << QStringLiteral("Etsy");
        // The sources are tried in the order capability, description, sector, "Other". A
        // capability of blanks is empty once trimmed and so must not win with an empty label.
        QTest::newRow("a blank capability falls through to the description")
            << std::optional(QStringLiteral("   ")) << std::optional(QStringLiteral("Runs Google Ads daily")) << no
            << QStringLiteral("Google Ads");
        QTest::newRow("the catalogue's order, not the text's")
            << no << std::optional(QStringLiteral("Books tables through Google Maps and answers questions on Google"))
            << no << QStringLiteral("Google Maps");
        // Detection sees the description untrimmed. The two leading blanks keep "Web design" from
        // standing at the start, so the sector "design" gives "Design". Trimming first would turn
        // the result into "Web Design".
        QTest::newRow("the raw description: an opening pattern after leading blanks misses")
            << no << std::optional(QStringLiteral("  Web design studio")) << std::optional(QStringLiteral("design"))
            << QStringLiteral("Design");
        // A sector slug becomes a label by turning separators into blanks and raising each word:
        // "home_services" gives "Home Services", and "e-commerce" below gives "E Commerce".
        QTest::newRow("no pattern: the sector for people") << no << std::optional(QStringLiteral("Answers the phone"))
                                                           << std::optional(QStringLiteral("home_services"))
                                                           << QStringLiteral("Home Services");
        QTest::newRow("an empty description: the sector") << no << std::optional(QString())
                                                          << std::optional(QStringLiteral("e-commerce"))
                                                          << QStringLiteral("E Commerce");
        QTest::newRow("an empty sector: Other") << no << no << std::optional(QString()) << QStringLiteral("Other");
    }
    void derivesItsService()
    {
        QFETCH(std::optional<QString>, capability);
        QFETCH(std::optional<QString>, description);
        QFETCH(std::optional<QString>, sector);
        QFETCH(QString, service);
        QCOMPARE(described(description, sector, capability).service(), service);
    }

    // The badge is looked up by the derived service, so trimming or detection has already
    // happened: " Etsy " finds the entry for "Etsy".
    void theBadgeIsTheCatalogueEntryOfTheService()
    {
        QCOMPARE(described(std::nullopt, std::nullopt, QStringLiteral(" Etsy ")).serviceBadgeURL(),
                 std::optional(Config::brandIconServiceURL().toString() + QStringLiteral("/etsy/F1641E")));
        // The lookup is case-sensitive and a capability keeps its own case, so "etsy" stays a
        // valid service but has no badge.
        QCOMPARE(described(std::nullopt, std::nullopt, QStringLiteral("etsy")).serviceBadgeURL(), none());
        QCOMPARE(described(QStringLiteral("Web design for cafés")).serviceBadgeURL(),
                 std::optional(QStringLiteral("/svc-webdesign.svg")));
    }

    // A description may open with a title, then a dash, then the body. The title becomes the
    // specialty and the body feeds the pitch. Without a split the whole description is the body,
    // and the specialty falls back to the sector or "Other".
    void splitsSpecialtyAndPitch_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<std::optional<QString>>("sector");
        QTest::addColumn<QString>("specialty");
        QTest::addColumn<QString>("pitch");
        const std::optional<QString> no;
        QTest::newRow("an em dash; one full stop")
            << QStringLiteral("Growth Marketer — finds leads. Then follows up.") << no << QStringLiteral("Growth Marketer")
            << QStringLiteral("Finds leads.");
        // A plain hyphen splits when it has blanks around it. The leading "Your" is removed from
        // the title, leaving "SEO writer".
        QTest::newRow("a spaced hyphen; a leading Your goes")
            << QStringLiteral("Your SEO writer - writes articles") << no << QStringLiteral("SEO writer")
            << QStringLiteral("Writes articles.");
        QTest::newRow("Your in any case") << QStringLiteral("YOUR\tcloser – books calls") << no << QStringLiteral("closer")
                                          << QStringLiteral("Books calls.");
        // "AI" has two characters, one short of the least title length of three, so the dash stays
        // in the pitch as ordinary text.
        QTest::newRow("a dash after two characters does not split")
            << QStringLiteral("AI—helps") << no << QStringLiteral("Other") << QStringLiteral("AI—helps.");
        QTest::newRow("no split: the sector is the title") << QStringLiteral("AI—helps") << std::optional(QStringLiteral("real_estate"))
                                                           << QStringLiteral("Real Estate") << QStringLiteral("AI—helps.");
        QTest::newRow("a hyphen inside a word does not split")
            << QStringLiteral("Data-driven analyst") << no << QStringLiteral("Other") << QStringLiteral("Data-driven analyst.");
        // Splitting happens once, at the first dash that qualifies. "Ads pro" has 7 characters, so
        // the second dash remains in the body.
        QTest::newRow("the first dash with 3 to 48 characters before it")
            << QStringLiteral("Ads pro — Meta — Google") << no << QStringLiteral("Ads pro") << QStringLiteral("Meta — Google.");
        // 49 is one past the longest title allowed. The outer QString() fixes the streamed type
        // even where + yields a string builder object.
        QTest::newRow("a dash after 49 characters does not split")
            << QString(QString(49, u'a') + QStringLiteral(" — tail")) << no << QStringLiteral("Other")
            << QString(QString(49, u'a') + QStringLiteral(" — tail."));
        // White space is collapsed before the split, including line breaks and the no-break space.
        // Otherwise the title would keep its inner break, and the blanks would count towards its
        // length.
        QTest::newRow("white space is one blank first")
            << QStringLiteral("  Growth\n\tMarketer \u00a0—  finds\r\n leads  ") << no << QStringLiteral("Growth Marketer")
            << QStringLiteral("Finds leads.");
        // The raise must work beyond ASCII, é to É, and must leave later capitals such as those in
        // "iPhone" alone.
        QTest::newRow("the body's first letter only is raised")
            << QStringLiteral("Closer — élan and iPhone") << no << QStringLiteral("Closer") << QStringLiteral("Élan and iPhone.");
    }
    void splitsSpecialtyAndPitch()
    {
        QFETCH(QString, description);
        QFETCH(std::optional<QString>, sector);
        QFETCH(QString, specialty);
        QFETCH(QString, pitch);
        const MarketplaceWorker worker = described(description, sector);
        QCOMPARE(worker.specialtyLabel(), specialty);
        QCOMPARE(worker.shortPitch(), pitch);
    }

    // 118 user-perceived characters at most, then the closing mark.
    void cutsThePitch_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("pitch");
        const QString clause = QStringLiteral("finds twenty new leads a day"); // 28 characters
        // Five clauses joined by ", " make 5 * 28 + 4 * 2 = 148 characters, which is too long.
        // Four make 4 * 28 + 3 * 2 = 118, exactly the cap, so four are kept and the full stop
        // comes on top.
        const QString clauses = QStringList{clause, clause, clause, clause, clause}.join(QStringLiteral(", "));
        QTest::newRow("whole leading clauses within the cap")
            << clauses << QString(QStringList{clause, clause, clause, clause}.join(QStringLiteral(", ")) + u'.');
        // The second clause would bring the length to 28 + 2 + 100 = 130. The short "a" after it
        // would fit, but clauses are taken from the front without gaps, so it is not reached.
        QTest::newRow("a clause that does not fit stops the others")
            << QString(clause + QStringLiteral(", ") + QString(100, u'x') + QStringLiteral(", a"))
            << QString(clause + u'.');
        const QString words = QStringLiteral("word ").repeated(30); // a blank every five characters
        // The first 118 characters end inside a word, with the last blank at offset 114. Cutting
        // there leaves 23 whole words, and the ellipsis marks the cut.
        QTest::newRow("a long clause is cut after its last whole word")
            << words << QString(QStringLiteral("word ").repeated(22) + QStringLiteral("word\u2026"));
        // The opening words take 17 characters, so the last blank is at offset 16. Cutting there
        // would leave too little text, so all 118 characters are kept and the word is broken.
        const QString early = QStringLiteral("Short words then ") + QString(120, u'y');
        QTest::newRow("a last blank before offset 41 cuts mid-word")
            << early << QString(early.left(118) + QChar(0x2026));
        // Three emoji joined by zero-width joiners are one visible character but eight UTF-16
        // units. After 117 letters it is the 118th character and fits whole; counting units would
        // cut through it.
        const QString family = QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("an emoji at the cut stays whole")
            << QString(QString(117, u'a') + family + QStringLiteral("bbb"))
            << QString(QString(117, u'a') + family + QChar(0x2026));
        // Each of these takes two UTF-16 units, so 118 of them are 236 units and yet reach the cap
        // without passing it. The result ends in a full stop, not an ellipsis.
        QTest::newRow("emoji count one character each")
            << QStringLiteral("\U0001F44D").repeated(118) << QString(QStringLiteral("\U0001F44D").repeated(118) + u'.');
        QTest::newRow("closing marks go") << QStringLiteral("Great results!!! More to come") << QStringLiteral("Great results.");
        // The mark that ended the sentence isn't kept: a question also closes with a full stop.
        QTest::newRow("a question ends the sentence") << QStringLiteral("Need leads? We help.") << QStringLiteral("Need leads.");
        QTest::newRow("a point inside a word ends nothing") << QStringLiteral("Ships v1.2 today") << QStringLiteral("Ships v1.2 today.");
        // The comma at the front would otherwise give an empty first clause. With it removed, the
        // clause of 28 fits, and the 120 letters after it do not.
        QTest::newRow("commas and blanks at the ends go")
            << QString(QStringLiteral(", ") + clause + QStringLiteral(", ") + QString(120, u'z'))
            << QString(clause + u'.');
        QTest::newRow("nothing") << QStringLiteral(" \n ") << QString();
    }
    void cutsThePitch()
    {
        QFETCH(QString, body);
        QFETCH(QString, pitch);
        // Called without the worker, so no title is split off and no first letter is raised, which
        // is why the expected texts above keep their small letters.
        QCOMPARE(MarketplaceWorkerTexts::shortPitch(body), pitch);
    }

    void showcasesTasksAndTools_data()
    {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<QStringList>("tasks");
        QTest::addColumn<QStringList>("tools");
        // Empty tasks are dropped before the limit of three applies; counting them first would
        // leave "Write the brief" alone. "Four" is past the limit.
        QTest::newRow("tasks: normalised, empty ones dropped, three")
            << QByteArray(R"("example_tasks":[" Write  the\tbrief ","","   ","Two","Three","Four"])")
            << QStringList{QStringLiteral("Write the brief"), QStringLiteral("Two"), QStringLiteral("Three")} << QStringList();
        // The skipped names are matched by how they begin, whatever their case, as
        // "Proven-Plays-cold" shows. The remaining name is made readable: "web_search" gives "Web
        // Search".
        QTest::newRow("skills: revenue and proven plays skipped, nameless ones too")
            << QByteArray(R"("skills":[{"name":"revenue-offer"},{"name":"web_search"},{"description":"x"},{"name":"Proven-Plays-cold"}])")
            << QStringList() << QStringList{QStringLiteral("Web Search")};
        // Each of the three places takes the summary item with its index, or else the skill with
        // that index. "gmail" holds place 0, so the skill "a-one" is never shown, and places 1 and
        // 2 take the second and third skills.
        QTest::newRow("places are filled one by one")
            << QByteArray(R"("tools_summary":["gmail"],"skills":[{"name":"a-one"},{"name":"b two"},{"name":"c_three"}])")
            << QStringList() << QStringList{QStringLiteral("Gmail"), QStringLiteral("B Two"), QStringLiteral("C Three")};
        // "_-_" has no text left once its separators go, yet it still occupies place 0, so skill
        // "x" does not move in. Place 1 is "crmSync" and place 2 is the third skill, which leaves
        // two tools.
        QTest::newRow("a summary item of separators leaves its place empty")
            << QByteArray(R"("tools_summary":["_-_","crmSync"],"skills":[{"name":"x"},{"name":"y"},{"name":"zed"}])")
            << QStringList() << QStringList{QStringLiteral("CrmSync"), QStringLiteral("Zed")};
    }
    void showcasesTasksAndTools()
    {
        QFETCH(QByteArray, members);
        QFETCH(QStringList, tasks);
        QFETCH(QStringList, tools);
        // The members are spliced in after a trailing comma, so a row must hold at least one
        // member and no outer braces.
        const MarketplaceWorker worker = workerFrom(QByteArray(R"({"id":"w1","name":"Ava",)") + members + QByteArrayLiteral("}"));
        QCOMPARE(worker.showcaseTasks(), tasks);
        QCOMPARE(worker.showcaseTools(), tools);
    }

    // A hash of the name: the same in every locale, grouped with "," everywhere.
    void makesTheNameNumber_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        QTest::newRow("abc") << QStringLiteral("abc") << QStringLiteral("w-42") << QStringLiteral("3,269");
        // The id differs from the row above but the number doesn't: the id counts only when the
        // name is empty, as the next row shows.
        QTest::newRow("ABC: lower-cased first") << QStringLiteral("ABC") << QStringLiteral("other") << QStringLiteral("3,269");
        QTest::newRow("an empty name: the id") << QString() << QStringLiteral("w-42") << QStringLiteral("4,617");
        QTest::newRow("both empty") << QString() << QString() << QStringLiteral("7,781");
        QTest::newRow("a letter with a mark") << QStringLiteral("Zoë") << QString() << QStringLiteral("2,971");
        QTest::newRow("a scalar past 16 bits gives its low 16 bits") << QStringLiteral("\U0001F600") << QString()
                                                                      << QStringLiteral("10,389");
        QTest::newRow("a five-digit number") << QStringLiteral("Local Review Responder") << QString()
                                             << QStringLiteral("15,188");
    }
    void makesTheNameNumber()
    {
        QFETCH(QString, name);
        QFETCH(QString, id);
        QFETCH(QString, label);
        // A default-built QLocale copies the current default, which is kept here to be restored.
        // German groups digits with a point, so a label that followed the locale would read
        // "3.269".
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        MarketplaceWorker::Fields f;
        f.id = id;
        f.name = name;
        const QString made = MarketplaceWorker(f).nameNumberLabel();
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the German default to the tests after it.
        QLocale::setDefault(before);
        QCOMPARE(made, label);
    }

    void readsDetailsFromAnyDocument_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("tools");
        QTest::addColumn<QStringList>("constraints");
        QTest::addColumn<int>("knowledgeSources");
        // Entries may be texts or objects. Texts are trimmed, and the empty text and the number
        // are dropped. An empty label does not stop the search, so "name" supplies "Write".
        QTest::newRow("steps under an object's steps; texts and naming members")
            << QByteArray("{'playbook':{'steps':[{'title':'  Research '},'',5,{'label':'','name':'Write'}]}}")
            << QStringList{QStringLiteral("Research"), QStringLiteral("Write")} << QStringList() << QStringList() << 0;
        // "id" is asked before "tool", so " crm " wins over "gmail". An id that is a number is
        // passed over, and "maps" is used. Unlike the showcase, names are kept as written:
        // "web_search" stays so.
        QTest::newRow("naming members in order: label, name, title, id, tool")
            << QByteArray("{'tools':[' web_search ',{'tool':'gmail','id':' crm '},{'id':3,'tool':'maps'},{'x':'y'}]}")
            << QStringList() << QStringList{QStringLiteral("web_search"), QStringLiteral("crm"), QStringLiteral("maps")}
            << QStringList() << 0;
        // Knowledge sources are only counted: the blank text and the object don't count, which
        // leaves 1.
        QTest::newRow("texts only; a text where a list belongs gives none")
            << QByteArray("{'knowledge_urls':['https://a.example','  ',{}],'constraints':'Never call'}")
            << QStringList() << QStringList() << QStringList() << 1;
        QTest::newRow("constraints under steps as well")
            << QByteArray("{'constraints':{'steps':[' No refunds ',true]},'playbook':null}")
            << QStringList() << QStringList() << QStringList{QStringLiteral("No refunds")} << 0;
        QTest::newRow("an object without a steps list") << QByteArray("{'playbook':{'steps':'one'}}") << QStringList()
                                                        << QStringList() << QStringList() << 0;
        QTest::newRow("empty") << QByteArray("{}") << QStringList() << QStringList() << QStringList() << 0;
    }
    void readsDetailsFromAnyDocument()
    {
        QFETCH(QByteArray, document);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, tools);
        QFETCH(QStringList, constraints);
        QFETCH(int, knowledgeSources);
        // Rows use single quotes to spare escaping, so no row may contain an apostrophe, which
        // would turn into a double quote. Each row must also parse to an object, since the result
        // is dereferenced here.
        const MarketplaceDetail detail(*JSONValue::parse(document.replace('\'', '"')).objectValue());
        QCOMPARE(detail.playbookSteps, steps);
        QCOMPARE(detail.tools, tools);
        QCOMPARE(detail.constraints, constraints);
        QCOMPARE(detail.knowledgeSources, knowledgeSources);
    }
};

// Supplies a main() with a core application and no GUI. The moc output is included after the class
// because Q_OBJECT is used in a source file, not a header.
QTEST_GUILESS_MAIN(TestMarketplaceWorker)
#include "tst_MarketplaceWorker.moc"
