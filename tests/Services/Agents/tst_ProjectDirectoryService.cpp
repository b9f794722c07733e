/*
 * Checks the project operations against a loopback server: the requests they send, the project
 * they return and the kind of error they raise. For the request test, operations() supplies a
 * table of named calls, and RequestTable checks them against the rows, whose first cell is the
 * name of a call. The other tests script a reply and call the service directly. Across them,
 * changes are told apart from reads, because an unreadable reply raises a different error type in
 * each, and coded updates from plain ones, which matters when the service refuses.
 */
#include "Models/Agents/ProjectUpdateResponse.h"
#include "Models/Json/JsonDecode.h"
#include "RequestTable.h"
#include "Services/Agents/ProjectDirectoryService.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// The label "New" and status "active" differ on purpose from the "Old" and "archived" sent in
// changesReturnTheStoredProject, so a result that merely echoed the input would be noticed.
const std::string projectReply
    = R"({"ok":true,"project":{"id":"p1","slug":"a/b","label":"New","brief":"","status":"active","members_count":2}})";

} // namespace

class TestProjectDirectoryService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    ProjectDirectoryService service() { return ProjectDirectoryService(*f->client); }

    // The operations on the project "a/b", each with its failure, if any.
    RequestTable::Operations operations()
    {
        // Each entry copies the slug, because the calls run after this method has returned and a
        // reference to it would dangle. Nothing is sent while the table is built; an entry makes
        // its own service when it is called.
        const QString slug = QStringLiteral("a/b");
        return {
            {QStringLiteral("list"), [=, this] { return failureOf(service().list()); }},
            {QStringLiteral("members"), [=, this] { return failureOf(service().members(slug)); }},
            {QStringLiteral("rename"), [=, this] { return failureOf(service().rename(slug, QStringLiteral(" New "))); }},
            {QStringLiteral("update"),
             [=, this] {
                 // The final argument selects the coded form of the update. It changes how a
                 // refusal is reported, not the request, so both forms use the same method and
                 // path.
                 return failureOf(service().update(slug, {{QStringLiteral("brief"), " Cups "}, {QStringLiteral("status"), "active"}},
                                                   false));
             }},
            {QStringLiteral("coded update"),
             [=, this] { return failureOf(service().update(slug, {{QStringLiteral("website_url"), ""}}, true)); }},
            {QStringLiteral("delete"), [=, this] { return failureOf(service().remove(slug)); }},
        };
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    // Texts go out as given; the slug stays one path segment whatever it holds.
    void requests_data()
    {
        RequestTable::addColumns();
        QTest::newRow("the list") << "list" << "GET" << "/api/v2/projects" << QByteArray();
        // The slash in the slug "a/b" goes out as %2F. Sent as it is, it would make two path
        // segments and address something else.
        QTest::newRow("members") << "members" << "GET" << "/api/v2/projects/a%2Fb/members" << QByteArray();
        QTest::newRow("rename sends the label unchanged")
            << "rename" << "PATCH" << "/api/v2/projects/a%2Fb" << QByteArray(R"({"label":" New "})");
        QTest::newRow("an update sends its fields unchanged")
            << "update" << "PATCH" << "/api/v2/projects/a%2Fb" << QByteArray(R"({"brief":" Cups ","status":"active"})");
        // An empty text is a value like any other and is sent, not dropped.
        QTest::newRow("a coded update sends its fields unchanged")
            << "coded update" << "PATCH" << "/api/v2/projects/a%2Fb" << QByteArray(R"({"website_url":""})");
        QTest::newRow("delete without query") << "delete" << "DELETE" << "/api/v2/projects/a%2Fb" << QByteArray();
    }
    void requests()
    {
        // Scripts name the decoded path, "a/b", while the rows hold the encoded target. All four
        // replies are set up for every row, and the row's operation picks the one it meets.
        f->server.script("GET", "/api/v2/projects/a/b/members", {200, R"({"members":[]})"});
        f->server.script("GET", "/api/v2/projects", {200, R"({"projects":[]})"});
        f->server.script("PATCH", "/api/v2/projects/a/b", {200, projectReply});
        f->server.script("DELETE", "/api/v2/projects/a/b", {204, ""});
        RequestTable::check(f->server, operations());
    }

    // A change answers with the service's record, not the value sent.
    void changesReturnTheStoredProject()
    {
        f->server.script("PATCH", "/api/v2/projects/a/b", {200, projectReply});
        // The expected project is decoded from the same reply text. The two literal checks below
        // keep the test meaningful if the decoder itself were to misread a field, since both sides
        // would then be wrong alike.
        const Project stored = ProjectUpdateResponse::fromJson(Json::parseDocument(QByteArray::fromStdString(projectReply))).project;
        const Project renamed = runTask(service().rename(QStringLiteral("a/b"), QStringLiteral("Old")));
        QCOMPARE(renamed, stored);
        QCOMPARE(renamed.label, QStringLiteral("New"));
        QCOMPARE(renamed.membersCount, std::optional<qint64>(2));
        // The coded form returns the stored project as well: "archived" is sent, yet the result
        // has the "active" of the reply.
        QCOMPARE(runTask(service().update(QStringLiteral("a/b"), {{QStringLiteral("status"), "archived"}}, true)), stored);
    }

    // A change whose reply lacks the project fails with the decoder's own error; the same
    // defect in a read is a decoding APIError.
    void unreadableReplies()
    {
        f->server.script("PATCH", "/api/v2/projects/s", {200, R"({"ok":true})"});
        // All three changes run while this list is built, before the first check. They cover the
        // rename, the plain update and the coded update, so no variant can wrap the decoder's
        // error differently.
        for (auto failure : {failureOf(service().rename(QStringLiteral("s"), QStringLiteral("x"))),
                             failureOf(service().update(QStringLiteral("s"), {{QStringLiteral("brief"), "x"}}, false)),
                             failureOf(service().update(QStringLiteral("s"), {{QStringLiteral("label"), "x"}}, true))}) {
            // Has to come first, because rethrowing a null exception pointer is undefined
            // behaviour.
            QVERIFY(failure);
            QVERIFY_THROWS_EXCEPTION(DecodeError, std::rethrow_exception(failure));
        }
        // The reply is valid JSON but lacks the "members" list. For a read, this surfaces as an
        // APIError of the Decoding kind and not as a bare DecodeError.
        f->server.script("GET", "/api/v2/projects/s/members", {200, R"({"people":[]})"});
        auto error = apiErrorOf(service().members(QStringLiteral("s")));
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
        f->server.script("GET", "/api/v2/projects", {200, R"({"items":[]})"});
        error = apiErrorOf(service().list());
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
    }

    // An empty 204 and a 200 with text that is not JSON both count as success, so the status alone
    // decides. The second script replaces the first for the same path.
    void deleteReadsNoBody()
    {
        f->server.script("DELETE", "/api/v2/projects/s", {204, ""});
        QVERIFY(!failureOf(service().remove(QStringLiteral("s"))));
        f->server.script("DELETE", "/api/v2/projects/s", {200, "not json"});
        QVERIFY(!failureOf(service().remove(QStringLiteral("s"))));
    }

    // The coded verb turns a refusal with a code into APICodedError; a rename keeps APIError.
    void refusals_data()
    {
        QTest::addColumn<bool>("coded");
        QTest::addColumn<QString>("code"); // empty: an APIError is expected
        QTest::newRow("rename: not a coded verb") << false << QString();
        QTest::newRow("a coded update") << true << QStringLiteral("invalid_label");
    }
    void refusals()
    {
        QFETCH(bool, coded);
        QFETCH(QString, code);
        // Both rows get this same 400 reply, code included, so the type of the error can depend
        // only on the operation that was called.
        f->server.script("PATCH", "/api/v2/projects/shop",
                         {400, R"({"error":"Project name cannot be empty.","code":"invalid_label"})"});
        const QString slug = QStringLiteral("shop");
        const std::exception_ptr failure = coded
            ? failureOf(service().update(slug, {{QStringLiteral("label"), ""}}, true))
            : failureOf(service().rename(slug, QString()));
        QVERIFY(failure);
        // Any exception type other than these two leaves the test function uncaught and fails the
        // test.
        try {
            std::rethrow_exception(failure);
        } catch (const APICodedError& e) {
            // Also guards the rename row: its expected code is empty, so a coded error carrying
            // "invalid_label" would fail here.
            QCOMPARE(e.code, code);
            QCOMPARE(e.status, 400);
            QCOMPARE(e.message, QStringLiteral("Project name cannot be empty."));
        } catch (const APIError& e) {
            // Reached with a code in the row only if the coded update lost its code and raised a
            // plain error.
            QVERIFY2(code.isEmpty(), "expected a coded error");
            QCOMPARE(e.kind(), APIError::Kind::Server);
        }
    }
};

QTEST_GUILESS_MAIN(TestProjectDirectoryService)
#include "tst_ProjectDirectoryService.moc"
