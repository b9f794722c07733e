// The knowledge requests: paths (the slug and identifiers one segment each), the fact
// query's order, the bodies that leave empty values out, which competitor list a reply
// gives, and how a news refresh that is not news fails.
#include "HeldReply.h"
#include "Models/Json/JsonDecode.h"
#include "RequestTable.h"
#include "Services/Market/ProjectKnowledgeService.h"
#include "TestSupport.h"

#include <QTest>
#include <QTimer>

// Bodies that hold "//" are plain string literals: a raw string holding "//" inside the test
// class makes moc lose the class.

namespace {

// The decoded address, used for scripting replies. The server matches on this form, while the
// recorded request is compared with the encoded one in target.
const std::string base = "/api/v2/projects/a/b";
const QString slug = QStringLiteral("a/b");
// The same project as it must appear on the wire: the slash inside the slug "a/b" becomes %2F, so
// the slug stays one segment.
const QString target = QStringLiteral("/api/v2/projects/a%2Fb");

} // namespace

// Each test function works on its own fixture. The request table covers every call the service is
// given here, and the later tests script single addresses to look at replies, failures and waiting
// times.
class TestProjectKnowledgeService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    ProjectKnowledgeService service() { return ProjectKnowledgeService(*f->client); }

    // Every address the table uses gets a short reply. The identifiers "f 1/x" and "c?1" are
    // written decoded here and appear as f%201%2Fx and c%3F1 in the rows.
    void scriptAll()
    {
        f->server.script("GET", base + "/knowledge", {200, "{}"});
        f->server.script("POST", base + "/knowledge", {201, R"({"item":{}})"});
        f->server.script("PATCH", base + "/knowledge/f 1/x", {200, "{}"});
        f->server.script("GET", base + "/competitors", {200, "{}"});
        f->server.script("POST", base + "/competitors", {201, "{}"});
        f->server.script("DELETE", base + "/competitors/c?1", {200, R"({"ok":true})"});
        f->server.script("GET", base + "/research", {200, "{}"});
        f->server.script("POST", base + "/research", {202, "{}"});
        f->server.script("GET", base + "/news", {200, "{}"});
        f->server.script("POST", base + "/news", {200, "{}"});
    }

    RequestTable::Operations operations()
    {
        // Builds the four fact queries from their arguments. The inner lambda copies topic, status
        // and limit, because it runs after this outer call has ended; this is named beside the =
        // to make its capture explicit.
        const auto facts = [this](std::optional<QString> topic, std::optional<QString> status, int limit) {
            return [=, this] { return failureOf(service().knowledge(slug, topic, status, limit)); };
        };
        // The names are the keys by which the rows in requests_data() pick an operation, so a name
        // changed here has to be changed there too.
        return {
            {QStringLiteral("active facts"), facts(QString(), QStringLiteral("active"), 60)},
            {QStringLiteral("all pricing facts"), facts(QStringLiteral("pricing"), QStringLiteral("all"), 60)},
            {QStringLiteral("no topic, no status"), facts(std::nullopt, std::nullopt, 5)},
            {QStringLiteral("a topic to encode"), facts(QStringLiteral("go&to market"), QString(), 60)},
            {QStringLiteral("add a fact"),
             [this] {
                 // The euro sign takes the text beyond ASCII, so the row also checks that it
                 // reaches the body intact.
                 return failureOf(service().addKnowledge(slug, QStringLiteral("Mugs sell at €28."),
                                                         QStringLiteral("pricing"), QStringLiteral("https://x.example")));
             }},
            {QStringLiteral("add a fact without a source"),
             [this] {
                 // The empty source must drop "source_url" from the body, while the spaces around
                 // the text stay.
                 return failureOf(service().addKnowledge(slug, QStringLiteral(" as typed "), QStringLiteral("other"), QString()));
             }},
            {QStringLiteral("dismiss"),
             [this] { return failureOf(service().changeKnowledge(slug, QStringLiteral("f 1/x"), QStringLiteral("dismiss"))); }},
            {QStringLiteral("competitors"), [this] { return failureOf(service().competitors(slug)); }},
            {QStringLiteral("add a competitor with a site"),
             [this] {
                 return failureOf(service().addCompetitor(slug, QStringLiteral("Kiln & Co"), QStringLiteral("kilnandco.example"),
                                                          QString(), QString()));
             }},
            {QStringLiteral("add a competitor by name"),
             [this] { return failureOf(service().addCompetitor(slug, QStringLiteral("Kiln & Co"), QString(), QString(), QString())); }},
            {QStringLiteral("add a competitor in full"),
             [this] {
                 return failureOf(service().addCompetitor(slug, QStringLiteral("K"), QStringLiteral("https://k.example"),
                                                          QStringLiteral("Premium"), QStringLiteral("€32")));
             }},
            {QStringLiteral("remove a competitor"),
             [this] { return failureOf(service().removeCompetitor(slug, QStringLiteral("c?1"))); }},
            {QStringLiteral("research"), [this] { return failureOf(service().research(slug)); }},
            {QStringLiteral("a deep read"),
             [this] { return failureOf(service().startResearch(slug, QStringLiteral("full"), QString())); }},
            {QStringLiteral("a scan with a directive"),
             [this] {
                 return failureOf(service().startResearch(slug, QStringLiteral("competitor_scan"), QStringLiteral("EU only")));
             }},
            {QStringLiteral("news"), [this] { return failureOf(service().news(slug)); }},
            {QStringLiteral("refresh the news"), [this] { return failureOf(service().refreshNews(slug)); }},
        };
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    void requests_data()
    {
        RequestTable::addColumns();
        const QString k = target + "/knowledge";
        // The operation passes an empty topic, not a missing one, and the parameter is still left
        // out: no "topic=" without a value appears.
        QTest::newRow("no topic: limit, then status") << "active facts" << "GET" << k + "?limit=60&status=active" << QByteArray();
        QTest::newRow("limit, topic, status in order")
            << "all pricing facts" << "GET" << k + "?limit=60&topic=pricing&status=all" << QByteArray();
        // Here topic and status are nullopt. Together with the row above, this shows that a
        // missing value and an empty one are treated alike.
        QTest::newRow("the limit alone") << "no topic, no status" << "GET" << k + "?limit=5" << QByteArray();
        // The topic "go&to market" has to become go%26to%20market; a bare ampersand would end the
        // value at "go" and start another parameter. The empty status passed with it is dropped.
        QTest::newRow("a topic is one query value")
            << "a topic to encode" << "GET" << k + "?limit=60&topic=go%26to%20market" << QByteArray();
        QTest::newRow("a fact with its source")
            << "add a fact" << "POST" << k
            << QByteArray("{\"text\":\"Mugs sell at €28.\",\"topic\":\"pricing\",\"source_url\":\"https://x.example\"}");
        QTest::newRow("no source, the text as given")
            << "add a fact without a source" << "POST" << k << QByteArray(R"({"text":" as typed ","topic":"other"})");
        QTest::newRow("an action on one fact")
            << "dismiss" << "PATCH" << k + "/f%201%2Fx" << QByteArray(R"({"action":"dismiss"})");
        QTest::newRow("competitors") << "competitors" << "GET" << target + "/competitors" << QByteArray();
        // The caller gives one site, and the service writes it to both "website_url" and
        // "source_url" exactly as typed, without adding a scheme.
        QTest::newRow("a site fills both keys")
            << "add a competitor with a site" << "POST" << target + "/competitors"
            << QByteArray(R"({"name":"Kiln & Co","website_url":"kilnandco.example","source_url":"kilnandco.example"})");
        // With no site both keys go, and so do the empty positioning and pricing note, which
        // leaves the name alone.
        QTest::newRow("no site, neither key")
            << "add a competitor by name" << "POST" << target + "/competitors" << QByteArray(R"({"name":"Kiln & Co"})");
        // The last two arguments become "positioning" and "pricing_note". The site again fills two
        // keys, so four values after the slug make five members.
        QTest::newRow("every field")
            << "add a competitor in full" << "POST" << target + "/competitors"
            << QByteArray("{\"name\":\"K\",\"website_url\":\"https://k.example\",\"source_url\":\"https://k.example\","
                          "\"positioning\":\"Premium\",\"pricing_note\":\"€32\"}");
        // An unencoded "c?1" would address a competitor "c" with the query "1", so the question
        // mark must be sent as %3F.
        QTest::newRow("removal by encoded id")
            << "remove a competitor" << "DELETE" << target + "/competitors/c%3F1" << QByteArray();
        QTest::newRow("research") << "research" << "GET" << target + "/research" << QByteArray();
        // The mode is sent as given, and the empty directive is left out instead of being sent as
        // "".
        QTest::newRow("a deep read: action and mode only")
            << "a deep read" << "POST" << target + "/research" << QByteArray(R"({"action":"refresh","mode":"full"})");
        QTest::newRow("a directive when there is one")
            << "a scan with a directive" << "POST" << target + "/research"
            << QByteArray(R"({"action":"refresh","mode":"competitor_scan","directive":"EU only"})");
        QTest::newRow("news") << "news" << "GET" << target + "/news" << QByteArray();
        // The refresh has nothing to say, but it still sends an object, so the body is {} and not
        // empty.
        QTest::newRow("refresh with the empty object") << "refresh the news" << "POST" << target + "/news" << QByteArray("{}");
    }
    void requests()
    {
        scriptAll();
        RequestTable::check(f->server, operations());
    }

    void competitorsWinOverItems()
    {
        // Both lists are present and differ, so the single result with the id c1 shows that
        // "competitors" is taken and "items" is neither used nor added to it.
        f->server.script("GET", base + "/competitors",
                         {200, R"({"competitors":[{"id":"c1","name":"Kiln & Co"}],"items":[{"id":"c2","name":"Other"}]})"});
        const QList<ProjectCompetitor> list = runTask(service().competitors(slug));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().id, QStringLiteral("c1"));
    }

    // A read whose reply breaks one rule fails as the client's decoding error.
    void aBadReadFailsAsDecoding()
    {
        // The reply is valid JSON and has its list, so the failure comes from the shape of the one
        // item inside. That item fails the whole read; it is not skipped.
        f->server.script("GET", base + "/knowledge", {200, R"({"items":[{"id":"f1","topic":"t","text":"x"}]})"});
        const auto error = apiErrorOf(service().knowledge(slug, std::nullopt, QStringLiteral("active"), 60));
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
    }

    // A refresh whose answer is not news fails with the reader's own error, not the client's.
    void aRefreshThatIsNotNews()
    {
        // "items" is text where a list is needed, in a reply that is otherwise a successful JSON
        // object.
        f->server.script("POST", base + "/news", {200, R"({"items":"none"})"});
        const auto failure = failureOf(service().refreshNews(slug));
        QVERIFY(failure);
        // Each check starts a refresh of its own against the same scripted reply. Code that
        // catches only APIError would miss this failure, so a caller of refreshNews has to be
        // ready for DecodeError too.
        QVERIFY(!apiErrorOf(service().refreshNews(slug)));
        QVERIFY(errorOf<DecodeError>(service().refreshNews(slug)));
    }

    // A deep read and a news refresh wait longer than the other requests: past their own
    // time-out they fail as timed out, while the reads keep the client's default, so the same
    // short time-out does not touch them.
    void timeOuts_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("timesOut");
        QTest::newRow("start a deep read") << "start" << true;
        QTest::newRow("refresh the news") << "refresh" << true;
        QTest::newRow("read the deep-read state") << "research" << false;
        QTest::newRow("read the news") << "news" << false;
    }
    void timeOuts()
    {
        QFETCH(QString, operation);
        QFETCH(bool, timesOut);
        // The normal wait for the long requests, in seconds. It is checked as a value because
        // waiting it out would take two minutes.
        QCOMPARE(service().longTimeout(), 120.0);
        HeldReply held;
        // The handler keeps its own copy of held and is shared by all four routes, so the rows
        // differ only in how long the client is willing to wait.
        const auto slow = [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content("{}", "application/json");
        };
        f->server.handle("POST", base + "/research", slow);
        f->server.handle("POST", base + "/news", slow);
        f->server.handle("GET", base + "/research", slow);
        f->server.handle("GET", base + "/news", slow);
        // The reply is let go well after the short time-out has passed.
        QTimer::singleShot(600, [held] { held.release(); });
        // The second argument, 0.2 seconds, replaces the long time-out. A deep read or a refresh
        // gives up at about 200 ms, well before the reply is let go at 600 ms; the two reads
        // ignore the value and get their answer.
        const ProjectKnowledgeService impatient(*f->client, 0.2);
        std::optional<APIError> error;
        // Runs just the operation the row names. "news" has no test of its own and falls to the
        // last branch, so a new row needs a branch before it.
        if (operation == QLatin1String("start"))
            error = apiErrorOf(impatient.startResearch(slug, QStringLiteral("full"), QString()));
        else if (operation == QLatin1String("refresh"))
            error = apiErrorOf(impatient.refreshNews(slug));
        else if (operation == QLatin1String("research"))
            error = apiErrorOf(impatient.research(slug));
        else
            error = apiErrorOf(impatient.news(slug));
        // After a time-out the handler is usually still waiting, as the timer has not fired yet,
        // so it is let go here, before any check can return early. For the reads this is a second
        // release, after the timer's.
        held.release();
        // A read must end without any error: it outlasts the 0.2 seconds and also accepts the
        // empty object as its reply.
        if (!timesOut) {
            QVERIFY2(!error, qPrintable(describe(error)));
            return;
        }
        QVERIFY2(error && error->kind() == APIError::Kind::Transport, qPrintable(describe(error)));
        // Transport alone would also fit other connection trouble, so the message is compared to
        // be sure that the wait ran out.
        QCOMPARE(error->message(), std::optional<QString>(QStringLiteral("The request timed out.")));
    }

    void refusalsKeepTheirCode()
    {
        // A 409 with a code, as when a second deep read is started while one is running.
        f->server.script("POST", base + "/research",
                         {409, R"({"error":"A deep read of this kind is already running.","code":"research_running"})"});
        // codedErrorOf finds the failure only if it came as the coded kind, so this shows that the
        // long request keeps the code as well as the server's sentence.
        const auto refused = codedErrorOf(service().startResearch(slug, QStringLiteral("full"), QString()));
        QVERIFY(refused);
        QCOMPARE(refused->errorDescription(), QStringLiteral("A deep read of this kind is already running."));
    }
};

// The timer in timeOuts() needs an event dispatcher but no windows, so a QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(TestProjectKnowledgeService)
#include "tst_ProjectKnowledgeService.moc"
