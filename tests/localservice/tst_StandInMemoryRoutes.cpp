// The stand-in's memory routes refuse what the service refuses: a request outside the
// employee's own workspace, a note without a body, an employee the account does not have,
// a run list without its limit.

#include "StandInFixture.h"

#include <QTest>

namespace {

// The seeded employee the rows use wherever the employee itself must be valid.
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");

} // namespace

// The table stores whole queries and bodies as columns; the declarations make both types known to
// addColumn and QFETCH. The macro has to stand outside namespaces and classes.
Q_DECLARE_METATYPE(QueryItems)
Q_DECLARE_METATYPE(JSONObject)

class tst_StandInMemoryRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        // Every request is made with a session, so none of the refusals below is merely a missing
        // sign-in.
        f->signIn();
    }
    void cleanup() { f.reset(); }

    void refusals_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        // Only GET and DELETE rows send their query, and only POST and PATCH rows send their body.
        // What a row puts in the other column is ignored.
        QTest::addColumn<QueryItems>("query");
        QTest::addColumn<JSONObject>("body");
        QTest::addColumn<int>("status");
        // A complete, valid address of ada's own workspace, for rows in which something else must
        // be the reason for the refusal.
        const QueryItems own{{QStringLiteral("agent_id"), ada}, {QStringLiteral("workspace_scope"), QStringLiteral("agent")}};
        QTest::newRow("notes without a scope")
            << "GET" << "api/v2/notes" << QueryItems{{QStringLiteral("agent_id"), ada}} << JSONObject() << 400;
        // The scope is given but is not the employee's own, which counts as a malformed request
        // (400) and not as something unfound.
        QTest::newRow("notes of a project's workspace")
            << "GET" << "api/v2/notes"
            << QueryItems{{QStringLiteral("agent_id"), ada}, {QStringLiteral("workspace_scope"), QStringLiteral("project")}}
            << JSONObject() << 400;
        QTest::newRow("notes of an unknown employee")
            << "GET" << "api/v2/notes"
            << QueryItems{{QStringLiteral("agent_id"), QStringLiteral("nobody")}, {QStringLiteral("workspace_scope"), QStringLiteral("agent")}}
            << JSONObject() << 404;
        // The text is two spaces: a body of blanks counts as no body.
        QTest::newRow("a note without a body")
            << "POST" << "api/v2/notes" << QueryItems()
            << JSONObject{{QStringLiteral("agent_id"), ada}, {QStringLiteral("workspace_scope"), QStringLiteral("agent")},
                          {QStringLiteral("body"), QStringLiteral("  ")}}
            << 400;
        // The query is complete, so the 404 is about the note's id alone.
        QTest::newRow("forgetting a note that is not there")
            << "DELETE" << "api/v2/notes/note_none" << own << JSONObject() << 404;
        // The facts are the number 3, which is refused and not turned into text.
        QTest::newRow("facts that are not text")
            << "PATCH" << "api/v2/custom-agents/" + ada + "/memory-profile" << QueryItems()
            << JSONObject{{QStringLiteral("worker_user_facts"), 3}, {QStringLiteral("workspace_scope"), QStringLiteral("agent")}}
            << 400;
        QTest::newRow("runs without a limit")
            << "GET" << "api/v2/custom-agents/" + ada + "/goals/goal-2c7a5e18-2/runs" << QueryItems() << JSONObject() << 400;
        // The file to remove has to be named in the query, which is empty here.
        QTest::newRow("removing a file without its address")
            << "DELETE" << "api/v2/custom-agents/" + ada + "/files" << QueryItems() << JSONObject() << 400;
    }
    void refusals()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QueryItems, query);
        QFETCH(JSONObject, body);
        QFETCH(int, status);
        APIClient& api = *f->client;
        std::optional<APIError> error;
        // The last branch takes every method not named above it. A new method in the table needs
        // its own branch, or it would be sent as DELETE.
        if (method == QLatin1String("GET"))
            error = apiErrorOf(api.getRaw(path, query));
        else if (method == QLatin1String("POST"))
            error = apiErrorOf(api.postJSONRaw(path, body));
        else if (method == QLatin1String("PATCH"))
            error = apiErrorOf(api.patchJSONRaw(path, body));
        else
            error = apiErrorOf(api.deleteRaw(path, query));
        // A request that succeeds leaves the optional empty and fails here, before the error is
        // dereferenced.
        QVERIFY(error);
        QCOMPARE(error->status(), status);
    }
};

// No GUI is needed: the test only sends requests and compares statuses.
QTEST_GUILESS_MAIN(tst_StandInMemoryRoutes)
#include "tst_StandInMemoryRoutes.moc"
