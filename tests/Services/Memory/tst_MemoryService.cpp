#include "RequestTable.h"
#include "Services/Memory/MemoryService.h"
#include "TestSupport.h"

#include <QTest>

// The memory client: the request each operation sends, how the reply of a new note is read
// in its three shapes, and the list replies read whole. (The addresses inside raw strings
// escape their slashes: moc would read "//" there as a comment.)
class TestMemoryService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    MemoryService service() { return MemoryService(*f->client); }

    // Every operation on the employee "a/1" (an identifier that must stay one segment).
    RequestTable::Operations operations()
    {
        const QString agent = QStringLiteral("a/1");
        return {
            {QStringLiteral("notes"), [=, this] { return failureOf(service().notes(agent)); }},
            {QStringLiteral("tables"), [=, this] { return failureOf(service().tables(agent)); }},
            {QStringLiteral("files"), [=, this] { return failureOf(service().files(agent)); }},
            {QStringLiteral("skills"), [=, this] { return failureOf(service().skills(agent)); }},
            {QStringLiteral("profile"), [=, this] { return failureOf(service().memoryProfile(agent)); }},
            {QStringLiteral("runs"), [=, this] { return failureOf(service().goalRuns(agent, QStringLiteral("g?1"))); }},
            {QStringLiteral("note, no title"),
             [=, this] { return failureOf(service().addNote(agent, std::nullopt, QStringLiteral("Likes tea"))); }},
            {QStringLiteral("note, empty title"),
             [=, this] { return failureOf(service().addNote(agent, QString(), QStringLiteral("Likes tea"))); }},
            {QStringLiteral("note, blank title"),
             [=, this] { return failureOf(service().addNote(agent, QStringLiteral("   "), QStringLiteral("Likes tea"))); }},
            {QStringLiteral("delete note"),
             [=, this] { return failureOf(service().deleteNote(agent, QStringLiteral("n/2"))); }},
            {QStringLiteral("facts"),
             [=, this] { return failureOf(service().patchWorkerUserFacts(agent, QStringLiteral("A\n\n---\nB"))); }},
            {QStringLiteral("patch"),
             [=, this] {
                 return failureOf(service().patchAgent(
                     agent, {{QStringLiteral("knowledge_urls"), JSONValue::Array{JSONValue("https://a.example/x")}}}));
             }},
            {QStringLiteral("remove file"),
             [=, this] { return failureOf(service().removeFile(agent, QStringLiteral("https://f.example/a b?c=1&d"))); }},
            {QStringLiteral("undo"),
             [=, this] { return failureOf(service().undoMemoryWrite(agent, Q_INT64_C(9007199254740993))); }},
            {QStringLiteral("promote"),
             [=, this] {
                 return failureOf(service().decideMemoryPromotion(agent, 12, QStringLiteral("promote")));
             }},
            {QStringLiteral("resolve"),
             [=, this] {
                 return failureOf(service().resolveMemoryConflict(agent, 13, QStringLiteral("keep_both")));
             }},
        };
    }

    void scriptEveryRoute()
    {
        const std::string base = "/api/v2/custom-agents/a/1";
        f->server.script("GET", "/api/v2/notes", {200, R"({"notes":[]})"});
        f->server.script("GET", "/api/v2/tables", {200, R"({"tables":[]})"});
        f->server.script("GET", base + "/files", {200, R"({"files":[]})"});
        f->server.script("GET", base + "/skills", {200, R"({"skills":[]})"});
        f->server.script("GET", base + "/memory-profile", {200, R"({"workspace_kind":"agent"})"});
        f->server.script("GET", base + "/goals/g?1/runs", {200, R"({"runs":[]})"});
        f->server.script("POST", "/api/v2/notes", {201, R"({"ok":true})"});
        f->server.script("DELETE", "/api/v2/notes/n/2", {200, R"({"ok":true})"});
        f->server.script("PATCH", base + "/memory-profile", {200, "{}"});
        f->server.script("PATCH", base, {200, "{}"});
        f->server.script("DELETE", base + "/files", {200, R"({"ok":true})"});
        for (const char* action : {"undo", "promote", "resolve"})
            f->server.script("POST", base + "/memory/" + action, {200, R"({"ok":true})"});
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    void requests_data()
    {
        RequestTable::addColumns();
        const QString base = QStringLiteral("/api/v2/custom-agents/a%2F1");
        const QString scoped = QStringLiteral("?agent_id=a%2F1&workspace_scope=agent");
        QTest::newRow("notes") << "notes" << "GET" << "/api/v2/notes" + scoped << QByteArray();
        QTest::newRow("tables") << "tables" << "GET" << "/api/v2/tables" + scoped << QByteArray();
        QTest::newRow("files") << "files" << "GET" << base + "/files" << QByteArray();
        QTest::newRow("skills") << "skills" << "GET" << base + "/skills" << QByteArray();
        QTest::newRow("memory profile") << "profile" << "GET" << base + "/memory-profile?workspace_scope=agent"
                                        << QByteArray();
        QTest::newRow("runs: the goal one segment, at most 20")
            << "runs" << "GET" << base + "/goals/g%3F1/runs?limit=20" << QByteArray();
        QTest::newRow("note without a title")
            << "note, no title" << "POST" << "/api/v2/notes"
            << QByteArray(R"({"body":"Likes tea","agent_id":"a/1","workspace_scope":"agent"})");
        QTest::newRow("an empty title is left out")
            << "note, empty title" << "POST" << "/api/v2/notes"
            << QByteArray(R"({"body":"Likes tea","agent_id":"a/1","workspace_scope":"agent"})");
        QTest::newRow("a title of spaces goes as it is")
            << "note, blank title" << "POST" << "/api/v2/notes"
            << QByteArray(R"({"body":"Likes tea","agent_id":"a/1","workspace_scope":"agent","title":"   "})");
        QTest::newRow("delete a note: its id one segment, then the employee and scope")
            << "delete note" << "DELETE" << "/api/v2/notes/n%2F2" + scoped << QByteArray();
        QTest::newRow("workspace facts")
            << "facts" << "PATCH" << base + "/memory-profile"
            << QByteArray(R"({"worker_user_facts":"A\n\n---\nB","workspace_scope":"agent"})");
        QTest::newRow("employee fields, sent whole")
            << "patch" << "PATCH" << base << QByteArray(R"({"knowledge_urls":["https:\/\/a.example/x"]})");
        QTest::newRow("remove a file: its address one query value, encoded")
            << "remove file" << "DELETE" << base + "/files?url=https%3A%2F%2Ff.example%2Fa%20b%3Fc%3D1%26d" << QByteArray();
        QTest::newRow("undo: the message id a number, every digit")
            << "undo" << "POST" << base + "/memory/undo"
            << QByteArray(R"({"message_id":9007199254740993,"workspace_scope":"agent"})");
        QTest::newRow("promote") << "promote" << "POST" << base + "/memory/promote"
                                 << QByteArray(R"({"message_id":12,"choice":"promote","workspace_scope":"agent"})");
        QTest::newRow("resolve") << "resolve" << "POST" << base + "/memory/resolve"
                                 << QByteArray(R"({"message_id":13,"choice":"keep_both","workspace_scope":"agent"})");
    }
    void requests()
    {
        scriptEveryRoute();
        RequestTable::check(f->server, operations());
    }

    // A new note comes back wrapped, bare or not at all; only a failed request fails.
    void createdNote_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("noteId"); // empty: no note
        const QByteArray note = R"({"id":"n1","body":"Likes tea"})";
        QTest::newRow("wrapped") << QByteArray(R"({"ok":true,"note":)" + note + "}") << "n1";
        QTest::newRow("bare") << note << "n1";
        QTest::newRow("an object without a note") << QByteArray(R"({"ok":true})") << "";
        QTest::newRow("note null") << QByteArray(R"({"note":null})") << "";
        QTest::newRow("empty body") << QByteArray() << "";
        QTest::newRow("not JSON") << QByteArray("accepted") << "";
        QTest::newRow("a list") << QByteArray("[" + note + "]") << "";
        QTest::newRow("a wrapped note that cannot be read, the reply itself a note")
            << QByteArray(R"({"id":"outer","body":"x","note":{"id":7}})") << "outer";
    }
    void createdNote()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, noteId);
        f->server.script("POST", "/api/v2/notes", {201, reply.toStdString()});
        const std::optional<UserNote> created =
            runTask(service().addNote(QStringLiteral("a1"), std::nullopt, QStringLiteral("Likes tea")));
        QCOMPARE(created.has_value(), !noteId.isEmpty());
        if (created)
            QCOMPARE(created->id, noteId);
    }

    void addNoteFailureReachesTheCaller()
    {
        f->server.script("POST", "/api/v2/notes", {500, errorBody("Notes are down")});
        const auto error = apiErrorOf(service().addNote(QStringLiteral("a1"), std::nullopt, QStringLiteral("x")));
        QVERIFY(error);
        QCOMPARE(error->status(), 500);
    }

    // A list reply is read whole: a missing, null or unreadable list, or one bad element,
    // fails the read instead of showing fewer items.
    void listsReadWhole_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("count"); // -1: fails as unreadable
        QTest::newRow("empty list") << QByteArray(R"({"files":[]})") << 0;
        QTest::newRow("two files") << QByteArray(R"({"files":[{"url":"https:\/\/f.example/a"},{"url":"https:\/\/f.example/b"}]})")
                                   << 2;
        QTest::newRow("empty object") << QByteArray("{}") << -1;
        QTest::newRow("files null") << QByteArray(R"({"files":null})") << -1;
        QTest::newRow("files not a list") << QByteArray(R"({"files":{}})") << -1;
        QTest::newRow("one element without its address")
            << QByteArray(R"({"files":[{"url":"https:\/\/f.example/a"},{"name":"b"}]})") << -1;
        QTest::newRow("a bare list") << QByteArray(R"([{"url":"https:\/\/f.example/a"}])") << -1;
    }
    void listsReadWhole()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, count);
        f->server.script("GET", "/api/v2/custom-agents/a1/files", {200, reply.toStdString()});
        if (count < 0) {
            const auto error = apiErrorOf(service().files(QStringLiteral("a1")));
            QVERIFY(error);
            QCOMPARE(error->kind(), APIError::Kind::Decoding);
            return;
        }
        QCOMPARE(runTask(service().files(QStringLiteral("a1"))).size(), count);
    }

    void memoryProfileMustBeAnObject()
    {
        f->server.script("GET", "/api/v2/custom-agents/a1/memory-profile", {200, "[]"});
        const auto error = apiErrorOf(service().memoryProfile(QStringLiteral("a1")));
        QVERIFY(error);
        QCOMPARE(error->kind(), APIError::Kind::Decoding);
    }

    // The facts rewrite never fails on the shape of a success.
    void factsReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("keys");
        QTest::newRow("empty body") << QByteArray() << 0;
        QTest::newRow("null") << QByteArray("null") << 0;
        QTest::newRow("a list") << QByteArray("[1]") << 0;
        QTest::newRow("the profile") << QByteArray(R"({"worker_user_facts":"A","workspace_kind":"team"})") << 2;
    }
    void factsReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, keys);
        f->server.script("PATCH", "/api/v2/custom-agents/a1/memory-profile", {200, reply.toStdString()});
        QCOMPARE(runTask(service().patchWorkerUserFacts(QStringLiteral("a1"), QStringLiteral("A"))).size(), keys);
    }
};

QTEST_GUILESS_MAIN(TestMemoryService)
#include "tst_MemoryService.moc"
