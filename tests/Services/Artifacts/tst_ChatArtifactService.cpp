#include "HeldReply.h"
#include "Services/Artifacts/ChatArtifactService.h"
#include "SoleRequest.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QTest>

namespace {

const std::string definition =
    "{\"id\":\"tbl_1\",\"name\":\"Stockists\",\"columns\":[{\"id\":\"c1\",\"name\":\"City\",\"type\":\"text\"}]}";
// The total is deliberately unlike the number of rows: 12 against one row, so a preview that
// counted its rows instead of reading the total would be noticed.
const std::string rows = "{\"rows\":[{\"id\":\"7\",\"data\":{\"c1\":\"Lyon\"}}],\"total\":12}";

} // namespace

// Notes and tables of an employee's workspace: the requests they send, and a table that
// arrives whole or not at all.
class TestChatArtifactService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup()
    {
        // Pending events run while the fixture they may refer to still exists; after the reset
        // they would find it gone.
        drainEvents();
        f.reset();
    }

    void noteIdentifierStaysOneSegment()
    {
        // The reply is registered under the decoded path, while the escaping is checked below on
        // the raw target.
        f->server.script("GET", "/api/v2/notes/a/b?c#d", {200, "{\"id\":\"a/b?c#d\",\"body\":\"# Hi\"}"});
        const ChatArtifactService service(*f->client);
        const UserNote note = runTask(service.note(QStringLiteral("a/b?c#d"), QStringLiteral("emp 1")));
        QCOMPARE(note.body, QStringLiteral("# Hi"));
        // In the path "/" becomes %2F, "?" %3F and "#" %23, and the space in the query becomes
        // %20. Unescaped, the "?" would start the query early and the "#" would cut off the rest
        // as a fragment.
        const QString mismatch = soleRequestMismatch(f->server, "GET", "/api/v2/notes/a%2Fb%3Fc%23d?agent_id=emp%201", {});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void wrappedNoteFailsToDecode()
    {
        // The note's fields sit one level too deep, under "note"; the service reads them from the
        // top level, as in the reply of the test above.
        f->server.script("GET", "/api/v2/notes/n1", {200, R"({"note":{"id":"n1","body":"x"}})"});
        const ChatArtifactService service(*f->client);
        const auto error = apiErrorOf(service.note(QStringLiteral("n1"), QStringLiteral("emp-1")));
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
    }

    void tableAsksForTheFirstFiftyRows()
    {
        f->server.script("GET", "/api/v2/tables/tbl_1", {200, definition});
        f->server.script("GET", "/api/v2/tables/tbl_1/rows", {200, rows});
        const ChatArtifactService service(*f->client);
        const ChatTablePreview table = runTask(service.table(QStringLiteral("tbl_1"), QStringLiteral("emp-1")));
        QCOMPARE(table.table.name, QStringLiteral("Stockists"));
        QCOMPARE(table.rows.size(), 1);
        QCOMPARE(table.total, 12);
        // Gives the raw target only if the path was asked for exactly once. Otherwise it gives a
        // text such as "(2 requests)", so the failed comparison shows the count instead of reading
        // the front of an empty list.
        const auto targets = [&](const std::string& path) {
            const auto got = f->server.requests("GET", path);
            return got.size() == 1 ? got.front().target : std::string("(" + std::to_string(got.size()) + " requests)");
        };
        // The definition's request carries the employee alone; limit and order belong to the rows
        // request.
        QCOMPARE(targets("/api/v2/tables/tbl_1"), std::string("/api/v2/tables/tbl_1?agent_id=emp-1"));
        QCOMPARE(targets("/api/v2/tables/tbl_1/rows"),
                 std::string("/api/v2/tables/tbl_1/rows?agent_id=emp-1&limit=50&order=asc"));
    }

    // Both requests are out at once: the definition's failure ends the fetch while the rows
    // are still on their way, and the rows request is dropped.
    void failedDefinitionWinsAndCancelsTheRows()
    {
        HeldReply held;
        // Set once the held rows reply has been given; shared, as the server thread may run
        // the handler after this test has ended.
        const auto answered = std::make_shared<std::atomic<bool>>(false);
        f->server.script("GET", "/api/v2/tables/tbl_1", {404, R"({"error":"No such table"})"});
        // Both captures are by value, so the handler owns what it uses even if it runs on after
        // the test function has returned.
        f->server.handle("GET", "/api/v2/tables/tbl_1/rows", [held, answered](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(rows, "application/json");
            *answered = true;
        });
        const ChatArtifactService service(*f->client);
        const auto error = apiErrorOf(service.table(QStringLiteral("tbl_1"), QStringLiteral("emp-1")));
        // The fetch ended without the rows reply: it was dropped, not waited for.
        const bool rowsAnsweredFirst = *answered;
        // The flag is read before this release, since afterwards the handler may set it at any
        // moment. The release in turn comes before the checks, because a failing QVERIFY2 returns
        // at once and would skip it.
        held.release();
        QVERIFY2(error && error->kind() == APIError::Kind::Server && error->status() == 404, qPrintable(describe(error)));
        // The text comes from the "error" field of the 404 reply's body.
        QCOMPARE(error->errorDescription(), std::optional<QString>(QStringLiteral("No such table")));
        QVERIFY(!rowsAnsweredFirst);
    }

    void failedRowsFailTheTable_data()
    {
        // Each row spoils only the rows reply; the definition succeeds throughout, so the error
        // can come from nowhere else.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::newRow("server error") << 500 << QByteArray(R"({"error":"Rows unavailable"})") << int(APIError::Kind::Server);
        QTest::newRow("no total") << 200 << QByteArray(R"({"rows":[]})") << int(APIError::Kind::Decoding);
        // The id is the number 7, where the good reply above has the string "7"; it is not
        // converted.
        QTest::newRow("numeric row id") << 200 << QByteArray(R"({"rows":[{"id":7,"data":{}}],"total":1})")
                                        << int(APIError::Kind::Decoding);
    }
    void failedRowsFailTheTable()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        f->server.script("GET", "/api/v2/tables/tbl_1", {200, definition});
        f->server.script("GET", "/api/v2/tables/tbl_1/rows", {status, body.toStdString()});
        const ChatArtifactService service(*f->client);
        const auto error = apiErrorOf(service.table(QStringLiteral("tbl_1"), QStringLiteral("emp-1")));
        QVERIFY2(error && int(error->kind()) == kind, qPrintable(describe(error)));
    }

    void callerCancellationReachesBothRequests()
    {
        HeldReply held;
        // Neither request can finish by itself while held, which leaves the cancellation as the
        // way for the fetch to end. An early "{}" could end it with another kind of error.
        for (const char* path : {"/api/v2/tables/tbl_1", "/api/v2/tables/tbl_1/rows"})
            f->server.handle("GET", path, [held](const httplib::Request&, httplib::Response& res) {
                held.wait();
                res.set_content("{}", "application/json");
            });
        const ChatArtifactService service(*f->client);
        CancellationSource source;
        // The timer fires from the event loop, so the cancellation arrives 50 ms later, while
        // apiErrorOf is waiting for the fetch that has already been started.
        QTimer::singleShot(50, [&] { source.cancel(); });
        const auto error = apiErrorOf(service.table(QStringLiteral("tbl_1"), QStringLiteral("emp-1"), source.token()));
        held.release();
        QVERIFY2(error && error->kind() == APIError::Kind::Cancelled, qPrintable(describe(error)));
    }

    void standInServesTheSeededNoteAndTable()
    {
        StandInFixture standIn(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        const ChatArtifactService service(*standIn.client);
        const UserNote note = runTask(service.note(QStringLiteral("note_launch"), QStringLiteral("emp-1")));
        QVERIFY(note.body.startsWith(QLatin1String("# Launch checklist")));
        const ChatTablePreview table = runTask(service.table(QStringLiteral("tbl_stockists"), QStringLiteral("emp-1")));
        // Five columns and a total of 12 are facts of the seed file; a change to its stockists
        // table has to be followed here.
        QCOMPARE(table.table.columns.size(), 5);
        QCOMPARE(table.total, 12);
        const auto missing = apiErrorOf(service.note(QStringLiteral("nope"), QStringLiteral("emp-1")));
        QVERIFY2(missing && missing->status() == 404, qPrintable(describe(missing)));
    }
};

// Starts a QCoreApplication, which gives the event loop without a display. The .moc include below
// is needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestChatArtifactService)
#include "tst_ChatArtifactService.moc"
