/*
 * Sends project requests to a scripted loopback server and checks both directions: the target and
 * body that go out, and the value or error that comes back. In the request test, the first column
 * of a data row names an entry in operations(), so a new row needs an entry of the same name
 * there. The server holds its replies by method and path, and a later script for the same pair
 * replaces the earlier one, which some tests use to change the answer midway. The fixture is
 * rebuilt around every test function and data row, so no scripted reply carries over.
 */
#include "Models/Json/JsonDecode.h"
#include "Models/Memory/ProjectTableCell.h"
#include "RequestTable.h"
#include "Services/Projects/ProjectService.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// moc reads a raw string as plain text: no "//" or "#" inside one, or it loses count of
// the braces and skips the test class.
const std::string materials = R"({"files":[{"id":"f1","url":"https:\/\/shop.example","name":"shop.example","source":"link"}]})";
// Answers both the read and the writes of the memory, and doubles as the readable case in
// changedNotes, where its single note gives the count of 1. The id has to be a JSON number: the
// same note with "42" in quotes is expected to fail there.
const std::string notes = R"({"blocks":{"shared_md":"Shop"},"notes":[{"id":42,"author":"You","content":"Payouts take two days"}]})";

} // namespace

// The project service's requests on materials, the shared memory and knowledge-table rows.
class TestProjectServiceMaterials : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Makes a new service over the fixture's client for each call. The temporary lasts until the
    // end of the full expression, so the task has to be run in that same expression, as
    // failureOf(service().files(slug)) does.
    ProjectService service() { return ProjectService(*f->client); }
    const QString slug = QStringLiteral("a/b");

    // Builds the named calls that the rows of requests_data() refer to. They are closures, so
    // building the table sends nothing; a request goes out when its entry is called.
    RequestTable::Operations operations()
    {
        // The space and the slash both need escaping in a path: "tbl 1/x" has to go out as
        // tbl%201%2Fx. It is a local that is gone by the time the closures run, so those using it
        // capture it by copy with [=, this].
        const QString table = QStringLiteral("tbl 1/x");
        return {
            {QStringLiteral("files"), [this] { return failureOf(service().files(slug)); }},
            {QStringLiteral("two links"),
             [this] {
                 // The trailing space and the b-before-a order are deliberate: the expected body
                 // keeps both, so trimming or sorting the links would fail the row.
                 return failureOf(
                     service().addLinks(slug, {QStringLiteral("https://b.example "), QStringLiteral("https://a.example")}));
             }},
            {QStringLiteral("no links"), [this] { return failureOf(service().addLinks(slug, {})); }},
            {QStringLiteral("delete file"),
             [this] { return failureOf(service().deleteFile(slug, QStringLiteral("f 1/2&x=y"))); }},
            {QStringLiteral("memory"), [this] { return failureOf(service().memory(slug)); }},
            {QStringLiteral("add note"),
             [this] { return failureOf(service().addNote(slug, QStringLiteral("  Payouts take two days\n"))); }},
            {QStringLiteral("delete note"), [this] { return failureOf(service().deleteNote(slug, 42)); }},
            {QStringLiteral("delete a large note"),
             [this] { return failureOf(service().deleteNote(slug, Q_INT64_C(9007199254740993))); }},
            {QStringLiteral("save blocks"),
             [this] {
                 // The null QString has to arrive as an empty string, "decisions_md":"", and not
                 // as JSON null or a missing key. Blocks that are not passed, such as shared_md,
                 // must not appear in the body.
                 return failureOf(service().saveBlocks(
                     slug, {{QStringLiteral("decisions_md"), QString()}, {QStringLiteral("glossary_md"), QStringLiteral("x")}}));
             }},
            {QStringLiteral("table rows"), [=, this] { return failureOf(service().tableRows(slug, table)); }},
            {QStringLiteral("append row"),
             [=, this] {
                 // Three kinds of cell: " 24 " in a number column becomes the number 24, a blank
                 // text without a column type becomes null, and a plain bool goes through as it
                 // is.
                 JSONObject cells;
                 cells.insert(QStringLiteral("mugs"),
                              ProjectTableCell::payload(QStringLiteral(" 24 "), QStringLiteral("number")));
                 cells.insert(QStringLiteral("city"), ProjectTableCell::payload(QStringLiteral(" "), std::nullopt));
                 cells.insert(QStringLiteral("paid"), true);
                 // The cells go in as mugs, city, paid, while the expected body lists city, mugs,
                 // paid. The comparison is on text, so it relies on the keys being written in
                 // sorted order.
                 return failureOf(service().appendTableRow(slug, table, cells));
             }},
            {QStringLiteral("delete row"),
             [=, this] { return failureOf(service().deleteTableRow(slug, table, QStringLiteral("row/1"))); }},
        };
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and again for every data row, so each row
    // starts with a new server and client.
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    // Each request as it goes out. The three memory writes share one PUT whose body has
    // exactly one of "note", "delete_note_id" and "blocks"; the material to delete is named
    // in the query only; identifiers in the path stay one segment each.
    void requests_data()
    {
        // The shared columns have to exist before the first newRow(). The values that follow a
        // row's name are the operation, the method, the target as sent and the body.
        RequestTable::addColumns();
        QTest::newRow("materials") << "files" << "GET" << "/api/v2/projects/a%2Fb/files" << QByteArray();
        // An ordinary escaped literal, because the URLs contain the "//" that a raw string here
        // must not have; the materials constant gets round the same limit by writing the slashes
        // as \/.
        QTest::newRow("links keep their order and their text")
            << "two links" << "POST" << "/api/v2/projects/a%2Fb/files"
            << QByteArray("{\"links\":[{\"url\":\"https://b.example \"},{\"url\":\"https://a.example\"}]}");
        QTest::newRow("no links") << "no links" << "POST" << "/api/v2/projects/a%2Fb/files" << QByteArray(R"({"links":[]})");
        // "f 1/2&x=y" becomes f%201%2F2%26x%3Dy. Left unescaped, the & would end the id at "f 1/2"
        // and start a second parameter, x=y.
        QTest::newRow("a material is named in the query")
            << "delete file" << "DELETE" << "/api/v2/projects/a%2Fb/files?id=f%201%2F2%26x%3Dy" << QByteArray();
        QTest::newRow("memory") << "memory" << "GET" << "/api/v2/projects/a%2Fb/memory" << QByteArray();
        QTest::newRow("a note as typed") << "add note" << "PUT" << "/api/v2/projects/a%2Fb/memory"
                                         << QByteArray(R"({"note":"  Payouts take two days\n"})");
        QTest::newRow("a note's id is a number") << "delete note" << "PUT" << "/api/v2/projects/a%2Fb/memory"
                                                 << QByteArray(R"({"delete_note_id":42})");
        // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. An id that
        // passed through a double would go out ending in 992 and name another note.
        QTest::newRow("a large note id keeps every digit")
            << "delete a large note" << "PUT" << "/api/v2/projects/a%2Fb/memory"
            << QByteArray(R"({"delete_note_id":9007199254740993})");
        QTest::newRow("only the blocks given, an empty one included")
            << "save blocks" << "PUT" << "/api/v2/projects/a%2Fb/memory"
            << QByteArray(R"({"blocks":{"decisions_md":"","glossary_md":"x"}})");
        // The operation passes just the slug and the table, so limit=200 and order=asc are the
        // service's own additions.
        QTest::newRow("a table's rows") << "table rows" << "GET"
                                        << "/api/v2/projects/a%2Fb/tables/tbl%201%2Fx/rows?limit=200&order=asc" << QByteArray();
        QTest::newRow("a new row's cells") << "append row" << "POST" << "/api/v2/projects/a%2Fb/tables/tbl%201%2Fx/rows"
                                           << QByteArray(R"({"data":{"city":null,"mugs":24,"paid":true}})");
        QTest::newRow("a row") << "delete row" << "DELETE" << "/api/v2/projects/a%2Fb/tables/tbl%201%2Fx/rows/row%2F1"
                               << QByteArray();
    }
    void requests()
    {
        // The server is scripted with decoded paths, a/b, while the data rows expect the escaped
        // target, a%2Fb. The script alone could not tell an escaped slash from a real one; the
        // comparison of the target does. Queries are left out here too, so the deletion with ?id=…
        // still finds its reply.
        f->server.script("GET", "/api/v2/projects/a/b/files", {200, materials});
        f->server.script("POST", "/api/v2/projects/a/b/files", {201, materials});
        f->server.script("DELETE", "/api/v2/projects/a/b/files", {200, R"({"ok":true})"});
        f->server.script("GET", "/api/v2/projects/a/b/memory", {200, notes});
        f->server.script("PUT", "/api/v2/projects/a/b/memory", {200, notes});
        f->server.script("GET", "/api/v2/projects/a/b/tables/tbl 1/x/rows",
                         {200, R"({"table":{"id":"t","name":"S","columns":[],"created_at":"a","updated_at":"b"},"rows":[],"total":0,"limit":200})"});
        f->server.script("POST", "/api/v2/projects/a/b/tables/tbl 1/x/rows", {201, R"({"row":{"id":"r1","data":{}}})"});
        f->server.script("DELETE", "/api/v2/projects/a/b/tables/tbl 1/x/rows/row/1", {200, R"({"ok":true})"});
        RequestTable::check(f->server, operations());
    }

    // A reply with more rows or columns than the sheet lays out is cut to them before it
    // comes back; the footer's numbers then say so: the total counts no fewer rows than came,
    // the limit names no more than were kept.
    void tableRowsCutToTheLimit_data()
    {
        // The first four columns shape the reply, the last four are what must come back from it.
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("keptRows");
        QTest::addColumn<int>("keptColumns");
        QTest::addColumn<int>("shownTotal");
        QTest::addColumn<int>("shownLimit");
        // Exactly at both bounds, 200 rows and 100 columns, nothing is cut.
        QTest::newRow("as asked") << 200 << 100 << 5000 << 200 << 200 << 100 << 5000 << 200;
        // The 201st row is dropped, yet the total stays 201, so it can exceed the number of rows
        // handed back.
        QTest::newRow("one row over") << 201 << 3 << 201 << 200 << 200 << 3 << 201 << 200;
        QTest::newRow("far more rows, the limit echoed as sent") << 2500 << 2 << 2500 << 2500 << 200 << 2 << 2500 << 200;
        // The total is raised to the 900 rows that came, not to the 200 that were kept: the larger
        // of 10 and 900.
        QTest::newRow("more rows than the total says") << 900 << 2 << 10 << 200 << 200 << 2 << 900 << 200;
        QTest::newRow("far more columns") << 3 << 1500 << 3 << 200 << 3 << 100 << 3 << 200;
        // The limit is lowered to 200 when it is above that, never raised: 20 stays 20.
        QTest::newRow("a smaller limit stays") << 20 << 2 << 40 << 20 << 20 << 2 << 40 << 20;
    }
    void tableRowsCutToTheLimit()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(int, total);
        QFETCH(int, limit);
        QJsonArray columnList;
        // Ids and names carry their index, so the checks at the end can tell which columns
        // survived and not just how many.
        for (int c = 0; c < columns; ++c)
            columnList.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("c%1").arg(c)},
                                          {QStringLiteral("name"), QStringLiteral("Column %1").arg(c)}});
        QJsonArray rowList;
        // A row has one cell, in c0, however many columns there are, so the row data stays small
        // in the 1500-column case.
        for (int r = 0; r < rows; ++r)
            rowList.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("r%1").arg(r)},
                                       {QStringLiteral("data"), QJsonObject{{QStringLiteral("c0"), r}}}});
        const QJsonObject reply{{QStringLiteral("table"), QJsonObject{{QStringLiteral("id"), QStringLiteral("t")},
                                                                      {QStringLiteral("name"), QStringLiteral("S")},
                                                                      {QStringLiteral("columns"), columnList},
                                                                      {QStringLiteral("created_at"), QStringLiteral("a")},
                                                                      {QStringLiteral("updated_at"), QStringLiteral("b")}}},
                                {QStringLiteral("rows"), rowList},
                                {QStringLiteral("total"), total},
                                {QStringLiteral("limit"), limit}};
        f->server.script("GET", "/api/v2/projects/s/tables/t/rows",
                         {200, QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString()});
        const ProjectTablePreviewResponse read = runTask(service().tableRows(QStringLiteral("s"), QStringLiteral("t")));
        // QTEST compares with the data column of that name and needs the same type, hence the
        // casts to int.
        QTEST(int(read.rows.size()), "keptRows");
        QTEST(int(read.table.columns.size()), "keptColumns");
        QTEST(int(read.total), "shownTotal");
        QTEST(int(read.limit), "shownLimit");
        // The first ones, in the order they came.
        QCOMPARE(read.rows.front().id, QStringLiteral("r0"));
        // Of 2500 rows 200 are kept, so the last id must be r199; had the tail been kept instead,
        // it would be r2499. front() and back() need a row to exist, and the smallest case has 3.
        QCOMPARE(read.rows.back().id, QStringLiteral("r%1").arg(read.rows.size() - 1));
        QCOMPARE(read.table.columns.back().name, QStringLiteral("Column %1").arg(read.table.columns.size() - 1));
    }

    // A note change whose 2xx reply has no readable notes fails with "Could not …" rather
    // than an empty list that would blank the notes on screen.
    void changedNotes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("count"); // -1: it fails
        QTest::newRow("the notes") << QByteArray::fromStdString(notes) << 1;
        // An empty list is a valid answer, for instance after the last note is deleted, and has to
        // stay distinct from the failures below.
        QTest::newRow("no notes left") << QByteArray(R"({"notes":[]})") << 0;
        // The body is sound JSON with readable blocks, but without the notes key it still counts
        // as unreadable. Escaped rather than raw because of the "#".
        QTest::newRow("blocks without notes") << QByteArray("{\"blocks\":{\"shared_md\":\"# Shop\"}}") << -1;
        QTest::newRow("a note id as text") << QByteArray(R"({"notes":[{"id":"42","author":"You","content":"x"}]})") << -1;
        QTest::newRow("not JSON") << QByteArray("OK") << -1;
        QTest::newRow("no body") << QByteArray() << -1;
    }
    void changedNotes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, count);
        // An empty body goes out as 204, the others as 200, so both kinds of success status are
        // covered. The one script answers both passes of the loop.
        f->server.script("PUT", "/api/v2/projects/s/memory", {reply.isEmpty() ? 204 : 200, reply.toStdString()});
        for (bool add : {true, false}) {
            try {
                const auto list = add ? runTask(service().addNote(QStringLiteral("s"), QStringLiteral("x")))
                                      : runTask(service().deleteNote(QStringLiteral("s"), 42));
                // This also catches a missing exception: a size is never -1, so a call that
                // returns where a failure is expected fails here.
                QCOMPARE(int(list.size()), count);
            } catch (const DecodeError& e) {
                // The opposite case: a DecodeError where a list was expected. Other exception
                // types are not caught, so they fail the test as well.
                QCOMPARE(count, -1);
                QCOMPARE(e.text(), QStringLiteral("Could not read the project's notes after the change."));
            }
        }
    }

    // Reads report an unreadable reply as APIError decoding; a new row's reply fails with
    // the decoder's own error; the writes whose reply is not read succeed on any 2xx.
    void replies()
    {
        // Each reply is valid JSON of the wrong shape: a material with nothing but an id, no files
        // at all, notes as an object, rows without their table.
        f->server.script("GET", "/api/v2/projects/s/files", {200, R"({"files":[{"id":"f1"}]})"});
        f->server.script("POST", "/api/v2/projects/s/files", {201, "{}"});
        f->server.script("GET", "/api/v2/projects/s/memory", {200, R"({"notes":{}})"});
        f->server.script("GET", "/api/v2/projects/s/tables/t/rows", {200, R"({"rows":[]})"});
        const QString s = QStringLiteral("s");
        for (auto error : {apiErrorOf(service().files(s)), apiErrorOf(service().addLinks(s, {QStringLiteral("x.example")})),
                           apiErrorOf(service().memory(s)), apiErrorOf(service().tableRows(s, QStringLiteral("t")))})
            QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));

        f->server.script("POST", "/api/v2/projects/s/tables/t/rows", {201, R"({"ok":true})"});
        // The 201 does not help: without a "row" object there is nothing to return. This is a
        // DecodeError and not the APIError that the reads above give.
        QVERIFY_THROWS_EXCEPTION(DecodeError, runTask(service().appendTableRow(s, QStringLiteral("t"), {})));
        // Replaces the 201 script for the same path. With an error status the server's own code
        // has to reach the caller, not a complaint about a missing row.
        f->server.script("POST", "/api/v2/projects/s/tables/t/rows",
                         {400, R"({"error":"No column named colour.","code":"unknown_column"})"});
        const auto refused = codedErrorOf(service().appendTableRow(s, QStringLiteral("t"), {}));
        QVERIFY(refused);
        QCOMPARE(refused->code, QStringLiteral("unknown_column"));

        // Neither an empty 204 nor a 200 with plain text can be decoded, so success here shows
        // that the body is ignored. saveBlocks uses the same PUT as the note changes, which fail
        // on such replies.
        for (const ScriptedReply& reply : {ScriptedReply{204, ""}, ScriptedReply{200, "not json"}}) {
            f->server.script("DELETE", "/api/v2/projects/s/files", reply);
            f->server.script("PUT", "/api/v2/projects/s/memory", reply);
            f->server.script("DELETE", "/api/v2/projects/s/tables/t/rows/r", reply);
            // failureOf gives an empty result when the call succeeds, hence the negation.
            QVERIFY(!failureOf(service().deleteFile(s, QStringLiteral("f1"))));
            QVERIFY(!failureOf(service().saveBlocks(s, {{QStringLiteral("shared_md"), QStringLiteral("# Shop")}})));
            QVERIFY(!failureOf(service().deleteTableRow(s, QStringLiteral("t"), QStringLiteral("r"))));
        }
        // Ignoring the body does not mean ignoring the status: a 404 still fails the deletion.
        f->server.script("DELETE", "/api/v2/projects/s/files", {404, R"({"error":"File not found"})"});
        const auto missing = apiErrorOf(service().deleteFile(s, QStringLiteral("f9")));
        QVERIFY2(missing && missing->status() == 404, qPrintable(describe(missing)));
    }
};

// Runs under QCoreApplication, so no display is needed. The class is declared in a .cpp file,
// which is why its moc output is included after it.
QTEST_GUILESS_MAIN(TestProjectServiceMaterials)
#include "tst_ProjectServiceMaterials.moc"
