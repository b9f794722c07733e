/*
 * Exercises goals, task board, activity feed and spend against a loopback server, first as
 * requests on the wire and then as results, decoding errors, cancellation and time-out. The
 * request test adds a "kind" column to the shared ones; the operations read it while they run, so
 * one "assign" entry serves a team, an employee and no assignee. Task changes are answered with a
 * whole board, which replaces the caller's copy, so much of the error testing is about never
 * passing off an unreadable reply as an empty board.
 */
#include "HeldReply.h"
#include "Models/Json/JsonDecode.h"
#include "RequestTable.h"
#include "Services/Projects/ProjectService.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

namespace {

// One card, split over two raw literals that the compiler joins. It answers the reading, adding
// and changing of tasks alike, and results() looks for its label, Milo.
const std::string board = R"({"tasks":[{"id":"t1","text":"Photograph the glazes","status":"pending",)"
                          R"("assignee_kind":"agent","assignee_id":"a1","assignee_label":"Milo"}]})";
// The goal sits inside a "goal" object, and results() expects the id from within it.
const std::string createdGoal = R"({"goal":{"id":"g1","objective":"Sell 40 mugs","status":"planning"}})";

// Turns the "kind" text of a data row into an assignee: "team" gives {team, content}, while
// "agent" and "worker" give {agent, a1} and {worker, a1}.
std::optional<ProjectAssignee> assignee(const QString& kind)
{
    // Data rows write "" for no assignee, which has to become nullopt and not an assignee of an
    // empty kind.
    if (kind.isEmpty())
        return std::nullopt;
    return ProjectAssignee{kind, kind == QLatin1String("team") ? QStringLiteral("content") : QStringLiteral("a1")};
}

} // namespace

// The project service's requests on goals, the task board, the activity feed and spend.
class TestProjectServiceWork : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // The service is a temporary that ends with the full expression, so its task has to be run
    // there and not stored for later.
    ProjectService service() { return ProjectService(*f->client); }
    // Contains a slash so that a missing escape shows: the target must have a%2Fb, not two
    // segments.
    const QString slug = QStringLiteral("a/b");

    // Gives every operation in the table a reply it can read. Tests that need another answer
    // script the same path again afterwards, as results() does for the goals.
    void scriptAll()
    {
        f->server.script("GET", "/api/v2/projects/a/b/goals", {200, R"({"goals":[]})"});
        f->server.script("POST", "/api/v2/projects/a/b/goals", {201, createdGoal});
        f->server.script("GET", "/api/v2/projects/a/b/tasks", {200, board});
        f->server.script("POST", "/api/v2/projects/a/b/tasks", {201, board});
        // Changing a status and changing an assignee are both a PATCH on the card, so one script
        // serves the two.
        f->server.script("PATCH", "/api/v2/projects/a/b/tasks/t 1/x", {200, board});
        f->server.script("GET", "/api/v2/projects/a/b/events", {200, R"({"events":[]})"});
        f->server.script("GET", "/api/v2/projects/a/b/usage",
                         {200, R"({"spent_usd":1,"budget_usd":0,"exceeded":false,"warn":false})"});
    }

    // The assignee of the table's row (its "kind" column).
    static std::optional<ProjectAssignee> rowAssignee()
    {
        // QFETCH reads the data row that is running, so this works just in a test whose data has a
        // "kind" column. Calls without such data, as in results(), pass their assignee directly.
        QFETCH(QString, kind);
        return assignee(kind);
    }

    // Calls rowAssignee() inside the closures, so the kind is read when an operation runs and not
    // when the table is built.
    RequestTable::Operations operations()
    {
        // Copied into the closures by [=, this], since this local is gone when they run. It must
        // go out as t%201%2Fx.
        const QString task = QStringLiteral("t 1/x");
        return {
            {QStringLiteral("goals"), [this] { return failureOf(service().goals(slug)); }},
            {QStringLiteral("add goal"),
             [this] { return failureOf(service().addGoal(slug, QStringLiteral(" Sell 40 mugs "), rowAssignee())); }},
            {QStringLiteral("tasks"), [this] { return failureOf(service().tasks(slug)); }},
            {QStringLiteral("add task"),
             [this] { return failureOf(service().addTask(slug, QStringLiteral("Glaze\n"), rowAssignee())); }},
            {QStringLiteral("status"),
             [=, this] { return failureOf(service().setTaskStatus(slug, task, QStringLiteral("pending"))); }},
            {QStringLiteral("assign"), [=, this] { return failureOf(service().assignTask(slug, task, rowAssignee())); }},
            {QStringLiteral("events"), [this] { return failureOf(service().events(slug, std::nullopt)); }},
            {QStringLiteral("usage"), [this] { return failureOf(service().usage(slug)); }},
        };
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    // The assignee's keys by kind: a goal without one belongs to the project, a card
    // without one has no assignee keys, and unassigning a card says "none". The slug and
    // the card's id stay one path segment each.
    void requests_data()
    {
        RequestTable::addColumns();
        // Added after the shared columns, so the kind is the last value of every row; it has to be
        // given even where the operation takes no assignee.
        QTest::addColumn<QString>("kind");
        QTest::newRow("goals") << "goals" << "GET" << "/api/v2/projects/a%2Fb/goals" << QByteArray() << "";
        // No assignee still sends a kind here, "project", unlike a new card, which leaves the key
        // out. The spaces around the objective are kept.
        QTest::newRow("a goal of the project")
            << "add goal" << "POST" << "/api/v2/projects/a%2Fb/goals"
            << QByteArray(R"({"objective":" Sell 40 mugs ","assignee_kind":"project"})") << "";
        // The id's key depends on the kind: a team's goes under team_slug, other kinds' under
        // agent_id.
        QTest::newRow("a goal of a team") << "add goal" << "POST" << "/api/v2/projects/a%2Fb/goals"
                                          << QByteArray(R"({"objective":" Sell 40 mugs ","assignee_kind":"team","team_slug":"content"})") << "team";
        QTest::newRow("a goal of an employee") << "add goal" << "POST" << "/api/v2/projects/a%2Fb/goals"
                                               << QByteArray(R"({"objective":" Sell 40 mugs ","assignee_kind":"agent","agent_id":"a1"})") << "agent";
        QTest::newRow("tasks") << "tasks" << "GET" << "/api/v2/projects/a%2Fb/tasks" << QByteArray() << "";
        QTest::newRow("a card without an assignee") << "add task" << "POST" << "/api/v2/projects/a%2Fb/tasks"
                                                    << QByteArray(R"({"text":"Glaze\n"})") << "";
        QTest::newRow("a card for a team") << "add task" << "POST" << "/api/v2/projects/a%2Fb/tasks"
                                           << QByteArray(R"({"text":"Glaze\n","assignee_kind":"team","team_slug":"content"})") << "team";
        // "worker" is passed on unchanged and not turned into "agent"; its id a1 still goes under
        // agent_id.
        QTest::newRow("a card for an employee of another kind")
            << "add task" << "POST" << "/api/v2/projects/a%2Fb/tasks"
            << QByteArray(R"({"text":"Glaze\n","assignee_kind":"worker","agent_id":"a1"})") << "worker";
        QTest::newRow("dispatch") << "status" << "PATCH" << "/api/v2/projects/a%2Fb/tasks/t%201%2Fx"
                                  << QByteArray(R"({"status":"pending"})") << "";
        // Leaving the key out, as for a new card, would send a change that says nothing about the
        // assignee, so clearing it needs the explicit "none".
        QTest::newRow("unassign") << "assign" << "PATCH" << "/api/v2/projects/a%2Fb/tasks/t%201%2Fx"
                                  << QByteArray(R"({"assignee_kind":"none"})") << "";
        QTest::newRow("assign a team") << "assign" << "PATCH" << "/api/v2/projects/a%2Fb/tasks/t%201%2Fx"
                                       << QByteArray(R"({"assignee_kind":"team","team_slug":"content"})") << "team";
        QTest::newRow("assign an employee") << "assign" << "PATCH" << "/api/v2/projects/a%2Fb/tasks/t%201%2Fx"
                                            << QByteArray(R"({"assignee_kind":"agent","agent_id":"a1"})") << "agent";
        // nullopt means no cursor and therefore no "?before="; eventsCursor() covers the case with
        // one.
        QTest::newRow("the first page has no query") << "events" << "GET" << "/api/v2/projects/a%2Fb/events"
                                                     << QByteArray() << "";
        QTest::newRow("usage") << "usage" << "GET" << "/api/v2/projects/a%2Fb/usage" << QByteArray() << "";
    }
    void requests()
    {
        scriptAll();
        RequestTable::check(f->server, operations());
    }

    // The cursor goes out with every digit, 0 included.
    void eventsCursor()
    {
        f->server.script("GET", "/api/v2/projects/shop/events", {200, R"({"events":[],"has_more":false})"});
        // 0 is a real cursor and must not be mistaken for a missing one. The second value is far
        // above 2^53, where doubles are 256 apart, so a detour through a double would change its
        // last digits.
        for (const qint64 before : {Q_INT64_C(0), Q_INT64_C(1874201338600000025)}) {
            // Without this the second pass would find two requests and front() would be the one
            // from the first.
            f->server.clearRequests();
            runTask(service().events(QStringLiteral("shop"), before));
            const auto sent = f->server.requests();
            QCOMPARE(sent.size(), std::size_t(1));
            QCOMPARE(QString::fromStdString(sent.front().target),
                     QStringLiteral("/api/v2/projects/shop/events?before=") + QString::number(before));
        }
    }

    void results()
    {
        scriptAll();
        // Replaces the empty list from scriptAll(). The second goal has just an id, so it is
        // dropped and one goal is left, while the summary's total stays 2 as the server sent it.
        f->server.script("GET", "/api/v2/projects/a/b/goals",
                         {200, R"({"goals":[{"id":"g1","objective":"o","status":"active"},{"id":"g2"}],"summary":{"total":2}})"});
        const auto goals = runTask(service().goals(slug));
        QCOMPARE(goals.goals.size(), 1);
        QCOMPARE(goals.summary->total, std::optional<qint64>(2));
        QCOMPARE(runTask(service().addGoal(slug, QStringLiteral("Sell 40 mugs"), std::nullopt)).id, QStringLiteral("g1"));
        // The status sent is "done" but the scripted board says "pending": what comes back is the
        // server's board, and the card's label is read from it.
        const auto tasks = runTask(service().setTaskStatus(slug, QStringLiteral("t 1/x"), QStringLiteral("done")));
        QCOMPARE(tasks.size(), 1);
        QCOMPARE(tasks.first().assigneeLabel, QStringLiteral("Milo"));
        QCOMPARE(runTask(service().usage(slug)).spentUsd, 1.0);
    }

    // A read or a creation whose reply cannot be read is APIError decoding; the goals list
    // fails only when its body is not an object.
    void unreadableReads()
    {
        // An object with a bad goal in it is still readable, as results() shows, so it takes a
        // body that is an array to make the list fail.
        f->server.script("GET", "/api/v2/projects/s/goals", {200, "[]"});
        // For a creation there is no list to drop the goal from: if the goal cannot be read, the
        // call fails.
        f->server.script("POST", "/api/v2/projects/s/goals", {201, R"({"goal":{"id":"g1","objective":"o","status":"x","target":"10"}})"});
        // Stricter than the goals: a single incomplete card makes the whole board unreadable.
        f->server.script("GET", "/api/v2/projects/s/tasks", {200, R"({"tasks":[{"id":"t1"}]})"});
        f->server.script("POST", "/api/v2/projects/s/tasks", {201, "{}"});
        f->server.script("GET", "/api/v2/projects/s/events", {200, R"({"events":[{"id":"1"}]})"});
        f->server.script("GET", "/api/v2/projects/s/usage", {200, R"({"spent_usd":1})"});
        const QString s = QStringLiteral("s");
        for (auto error : {apiErrorOf(service().goals(s)), apiErrorOf(service().addGoal(s, QStringLiteral("o"), std::nullopt)),
                           apiErrorOf(service().tasks(s)), apiErrorOf(service().addTask(s, QStringLiteral("x"), std::nullopt)),
                           apiErrorOf(service().events(s, std::nullopt)), apiErrorOf(service().usage(s))})
            QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
    }

    // A change whose 2xx reply is not a readable board fails with "Could not …" instead of
    // handing back an empty board that would blank the one on screen.
    void changedBoardThatCannotBeRead_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("an empty object") << QByteArray("{}");
        QTest::newRow("not JSON") << QByteArray("<html>OK</html>");
        QTest::newRow("no body") << QByteArray();
        // The body has the right outline, a "tasks" array, but one bad card must fail the change
        // and not vanish from the board.
        QTest::newRow("one card that cannot be read")
            << QByteArray(R"({"tasks":[{"id":"t1","text":"x","status":"done","assignee_kind":"none","assignee_label":null}]})");
    }
    void changedBoardThatCannotBeRead()
    {
        QFETCH(QByteArray, reply);
        // An empty body is sent with 204, the rest with 200. Both calls in the loop get this same
        // reply.
        f->server.script("PATCH", "/api/v2/projects/s/tasks/t1", {reply.isEmpty() ? 204 : 200, reply.toStdString()});
        for (auto failure : {failureOf(service().setTaskStatus(QStringLiteral("s"), QStringLiteral("t1"), QStringLiteral("done"))),
                             failureOf(service().assignTask(QStringLiteral("s"), QStringLiteral("t1"), std::nullopt))}) {
            // Has to come before the rethrow, since std::rethrow_exception must not be given a
            // null pointer. It also catches a change that wrongly succeeded.
            QVERIFY(failure);
            try {
                std::rethrow_exception(failure);
            } catch (const DecodeError& e) {
                QCOMPARE(e.text(), QStringLiteral("Could not read the task board after the change."));
            } catch (...) {
                // An APIError would end up here: unlike the reads, a change must report a
                // DecodeError with its own text.
                QFAIL("not a DecodeError");
            }
        }
    }

    // An error status throws before any reading; a cancelled change is a cancellation,
    // not an unreadable board.
    void failuresOfAChange()
    {
        // Were the body read first, this would come out as an unreadable board, because it has no
        // tasks.
        f->server.script("PATCH", "/api/v2/projects/s/tasks/t1", {404, R"({"error":"Task not found"})"});
        auto error = apiErrorOf(service().setTaskStatus(QStringLiteral("s"), QStringLiteral("t1"), QStringLiteral("done")));
        QVERIFY2(error && error->status() == 404, qPrintable(describe(error)));
        QCOMPARE(error->errorDescription(), std::optional<QString>(QStringLiteral("Task not found")));

        HeldReply held;
        // The handler holds its own copy of held, yet release() on the local one has to wake it,
        // so the copies work on shared state.
        f->server.handle("PATCH", "/api/v2/projects/s/tasks/t2", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content("{}", "application/json");
        });
        CancellationSource source;
        // Fires from the event loop while the call below is waiting. The held reply keeps the
        // request open, so the cancellation arrives in mid-flight and not after an answer.
        QTimer::singleShot(50, [&source] { source.cancel(); });
        error = apiErrorOf(service().assignTask(QStringLiteral("s"), QStringLiteral("t2"), std::nullopt, source.token()));
        // Released before the check, because a failing QVERIFY returns from the function at once
        // and would skip this line.
        held.release();
        QVERIFY2(error && error->kind() == APIError::Kind::Cancelled, qPrintable(describe(error)));
    }

    // Adding a goal waits 120 s, longer than other requests; past its time-out it fails as
    // the client's time-out (here on a short one, against a reply that never comes).
    void addGoalTimeOut()
    {
        // Pins the default, which the short time-out below does not touch because it belongs to
        // another service object.
        QCOMPARE(service().addGoalTimeoutSeconds(), 120.0);
        HeldReply held;
        f->server.handle("POST", "/api/v2/projects/s/goals", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 503;
        });
        // The last argument is the time-out for adding a goal, 0.2 s here instead of 120; the one
        // before it keeps its usual value.
        const ProjectService impatient(*f->client, ProjectService::intakeTimeout, 0.2);
        const auto error = apiErrorOf(impatient.addGoal(QStringLiteral("s"), QStringLiteral("o"), std::nullopt));
        held.release();
        // The 503 is set after release(), when the client has already given up, so the error must
        // be a transport failure and not one carrying a status.
        QVERIFY2(error && error->kind() == APIError::Kind::Transport, qPrintable(describe(error)));
        QCOMPARE(error->message(), std::optional<QString>(QStringLiteral("The request timed out.")));
    }
};

// The tests need an event loop for timers and tasks but no window, which the guiless main
// provides.
QTEST_GUILESS_MAIN(TestProjectServiceWork)
#include "tst_ProjectServiceWork.moc"
