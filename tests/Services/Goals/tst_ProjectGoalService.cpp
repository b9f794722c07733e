/*
 * Checks the goal actions from both ends: the request each one sends, and what it makes of the
 * reply. scriptAll() gives every goal address the same reply; a test then replaces single ones
 * where an action needs its own. operations() feeds the request table, while outcomes() runs the
 * actions that return a value and reduces each result to a pair of strings, so that readable and
 * unreadable replies can be compared as whole lists. The remaining tests cover refusals and
 * cancellation, where the action must fail instead of falling back to success.
 */
#include "HeldReply.h"
#include "RequestTable.h"
#include "Services/Goals/ProjectGoalService.h"
#include "TestSupport.h"

#include <QTest>
#include <QTimer>

namespace {

// The decoded path, as the server matches it: project "a/b", goal "g 1/x". On the wire these are
// a%2Fb and g%201%2Fx, and the POST actions add a suffix such as /revise.
const std::string goalPath = "/api/v2/projects/a/b/goals/g 1/x";
// The id equals the goal member below, so a result that carries this goal can be compared directly
// with it.
const std::string changedGoal = R"({"goal":{"id":"g 1/x","objective":"Sell 40 mugs","status":"paused","version":4}})";

} // namespace

// The goal actions' requests, what their replies give, and what they give for a 2xx reply
// that cannot be read.
class TestProjectGoalService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    ProjectGoalService service() { return ProjectGoalService(*f->client); }
    const QString slug = QStringLiteral("a/b");
    const QString goal = QStringLiteral("g 1/x");

    // One PATCH address serves pause, resume, stop, raise and cancel, and four POST addresses
    // serve the rest. A test that wants a different reply for one of them must script it after
    // this call.
    void scriptAll(const std::string& reply, int status = 200)
    {
        f->server.script("PATCH", goalPath, {status, reply});
        for (const char* suffix : {"/revise", "/access", "/effect", "/decision"})
            f->server.script("POST", goalPath + suffix, {status, reply});
    }

    // Each lambda captures this and builds its service when it runs, so it uses the fixture of the
    // test function in progress.
    RequestTable::Operations operations()
    {
        return {
            {QStringLiteral("pause"),
             [this] { return failureOf(service().transition(slug, goal, QStringLiteral("pause"))); }},
            {QStringLiteral("resume"),
             [this] { return failureOf(service().transition(slug, goal, QStringLiteral("resume"))); }},
            {QStringLiteral("stop"), [this] { return failureOf(service().transition(slug, goal, QStringLiteral("stop"))); }},
            {QStringLiteral("raise"), [this] { return failureOf(service().raiseBudget(slug, goal)); }},
            {QStringLiteral("cancel"), [this] { return failureOf(service().cancelSubgoal(slug, goal)); }},
            {QStringLiteral("revise"),
             [this] { return failureOf(service().revise(slug, goal, QStringLiteral("  Shorter posts,\nplease. "))); }},
            {QStringLiteral("empty note"), [this] { return failureOf(service().revise(slug, goal, QString())); }},
            {QStringLiteral("access"), [this] { return failureOf(service().confirmAccess(slug, goal)); }},
            {QStringLiteral("effect"), [this] { return failureOf(service().confirmEffect(slug, goal)); }},
            {QStringLiteral("decide"),
             [this] { return failureOf(service().answerDecision(slug, goal, QStringLiteral("newsletter"), false)); }},
            {QStringLiteral("decide signed in"),
             [this] { return failureOf(service().answerDecision(slug, goal, QStringLiteral("instagram_dm"), true)); }},
        };
    }

    // Every operation, run against the scripted replies, with what it gave reduced to
    // (goal id or "none", and the budget summary or the revision line where there is one).
    QList<std::pair<QString, QString>> outcomes()
    {
        // Turns a missing goal into the word "none", so that a list of outcomes shows in a failure
        // message which action lost its goal.
        const auto id = [](const std::optional<ProjectGoal>& g) { return g ? g->id : QStringLiteral("none"); };
        QList<std::pair<QString, QString>> out;
        // The order of these seven entries is what the expected lists rely on: transition, raise,
        // cancel, revise, access, effect, decision. An action added here needs an entry at the
        // same place in both lists.
        out.append({id(runTask(service().transition(slug, goal, QStringLiteral("pause")))), QString()});
        // The raise gives more than a goal, so it is kept in a variable: its summary goes into the
        // pair's second half, as the revision's line does further down.
        const ProjectGoalBudgetRaise raise = runTask(service().raiseBudget(slug, goal));
        out.append({id(raise.goal), raise.summary()});
        out.append({id(runTask(service().cancelSubgoal(slug, goal))), QString()});
        const ProjectGoalRevision revision = runTask(service().revise(slug, goal, QStringLiteral("note")));
        out.append({id(revision.goal), revision.outcomeLine()});
        out.append({id(runTask(service().confirmAccess(slug, goal))), QString()});
        out.append({id(runTask(service().confirmEffect(slug, goal))), QString()});
        out.append({id(runTask(service().answerDecision(slug, goal, QStringLiteral("o"), true))), QString()});
        return out;
    }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    // The slug and the goal's id are one path segment each; the note goes out exactly as
    // written; "signed_in" is sent only as true.
    void requests_data()
    {
        RequestTable::addColumns();
        // The encoded target. Both slashes that belong to identifiers become %2F, while the suffix
        // is added afterwards with a real slash and so stays a segment of its own.
        const QString path = QStringLiteral("/api/v2/projects/a%2Fb/goals/g%201%2Fx");
        QTest::newRow("pause") << "pause" << "PATCH" << path << QByteArray(R"({"action":"pause"})");
        QTest::newRow("resume") << "resume" << "PATCH" << path << QByteArray(R"({"action":"resume"})");
        QTest::newRow("stop") << "stop" << "PATCH" << path << QByteArray(R"({"action":"stop"})");
        QTest::newRow("raise the ceiling") << "raise" << "PATCH" << path << QByteArray(R"({"action":"raise_budget"})");
        QTest::newRow("cancel a subgoal") << "cancel" << "PATCH" << path << QByteArray(R"({"action":"cancel"})");
        QTest::newRow("a note, untrimmed") << "revise" << "POST" << path + "/revise"
                                           << QByteArray(R"({"note":"  Shorter posts,\nplease. "})");
        // Unlike a blank note in the work plan or staffing calls, an empty one here keeps its key
        // and is sent as "".
        QTest::newRow("an empty note is sent too") << "empty note" << "POST" << path + "/revise"
                                                   << QByteArray(R"({"note":""})");
        QTest::newRow("confirm a sign-in") << "access" << "POST" << path + "/access"
                                           << QByteArray(R"({"action":"confirm_and_resume"})");
        QTest::newRow("confirm an action") << "effect" << "POST" << path + "/effect"
                                           << QByteArray(R"({"action":"confirm_and_resume"})");
        // False is expressed by leaving "signed_in" out; a body with "signed_in":false would fail
        // this row.
        QTest::newRow("a decision, not signed in") << "decide" << "POST" << path + "/decision"
                                                   << QByteArray(R"({"option_id":"newsletter"})");
        QTest::newRow("a decision after signing in") << "decide signed in" << "POST" << path + "/decision"
                                                     << QByteArray(R"({"option_id":"instagram_dm","signed_in":true})");
    }
    void requests()
    {
        scriptAll(changedGoal);
        RequestTable::check(f->server, operations());
    }

    void readableReplies()
    {
        scriptAll(changedGoal);
        // Pause and cancel receive this budget too, since they share the PATCH address, but only
        // the raise reports it. From 3 to 6, "cycles" and resumed true come out as "3 → 6 cycles ·
        // running again".
        f->server.script("PATCH", goalPath,
                         {200, R"({"goal":{"id":"g 1/x","objective":"o","status":"active"},)"
                               R"("budget":{"from":3,"to":6,"dimension":"cycles","resumed":true}})"});
        // The route "review" is what selects the line "Sent back for revision with your note." in
        // the expected list. The other three POST addresses keep the reply from scriptAll().
        f->server.script("POST", goalPath + "/revise", {200, R"({"ok":true,"route":"review","goal":{"id":"g 1/x","objective":"o","status":"active"}})"});
        const QList<std::pair<QString, QString>> expected{
            {goal, QString()},
            {goal, QStringLiteral("3 \u2192 6 cycles \u00B7 running again")},
            {goal, QString()},
            {goal, QStringLiteral("Sent back for revision with your note.")},
            {goal, QString()},
            {goal, QString()},
            {goal, QString()},
        };
        QCOMPARE(outcomes(), expected);
    }

    // A 2xx reply that cannot be read is still a success: no goal, no budget, and a note
    // counted as taken. A reply is read whole: one member of the wrong type makes all of
    // it unreadable, while members a reply does not have are not looked at.
    void unreadableReplies_data()
    {
        // Each row's status and body go to every address, so one row shows how all the actions
        // treat the same reply.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("goal");  // what the operations that give a goal give
        QTest::addColumn<bool>("fallback"); // the note's reply is the stated fallback
        // An empty object is readable: it merely lacks every member. The revision therefore comes
        // back with no "ok" at all and not with the fallback's true.
        QTest::newRow("an empty object") << 200 << QByteArray("{}") << "none" << false;
        QTest::newRow("a null goal") << 200 << QByteArray(R"({"goal":null})") << "none" << false;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>OK</html>") << "none" << true;
        // A 204 has no body to parse, yet it is a success status and has to be treated like the
        // other unreadable replies.
        QTest::newRow("no body") << 204 << QByteArray() << "none" << true;
        QTest::newRow("a list") << 200 << QByteArray(R"([{"goal":{}}])") << "none" << true;
        // The status is the number 7 where text is needed. That spoils the goal, and with it the
        // whole reply, so the note falls back.
        QTest::newRow("a goal that cannot be read")
            << 200 << QByteArray(R"({"goal":{"id":"g","objective":"o","status":7}})") << "none" << true;
        // Actions that look only at "goal" still give "g". The raise also reads "budget", whose
        // "from" is the text "3", and the revision also reads "ok", which is "yes" instead of a
        // boolean, so both of those lose the readable goal.
        QTest::newRow("members of the wrong type beside a readable goal")
            << 201 << QByteArray(R"({"goal":{"id":"g","objective":"o","status":"active"},"budget":{"from":"3"},"ok":"yes"})")
            << "g" << true;
    }
    void unreadableReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, goal);
        QFETCH(bool, fallback);
        scriptAll(reply.toStdString(), status);
        const QString none = QStringLiteral("none");
        // The second and fourth places are fixed for all rows: the raise and the revision end with
        // "none" even in the last row, where the others give "g".
        const QList<std::pair<QString, QString>> expected{
            {goal, QString()},
            {none, QString()}, // neither goal nor budget
            {goal, QString()},
            {none, QStringLiteral("Note saved. It goes into the next cycle.")},
            {goal, QString()},
            {goal, QString()},
            {goal, QString()},
        };
        QCOMPARE(outcomes(), expected);
        // this->goal is needed because the fetched column hides the member of the same name. The
        // local one holds "none" or "g", and neither is the goal the server was scripted for.
        const ProjectGoalRevision note = runTask(service().revise(slug, this->goal, QStringLiteral("note")));
        // Separates two results that outcomes() shows alike: the fallback sets ok to true, while a
        // readable reply without the member leaves it unset.
        QCOMPARE(note.ok, fallback ? std::optional<bool>(true) : std::nullopt);
        // The fallback claims nothing beyond ok: even in the last row, where the reply does hold a
        // readable goal, the note's result has none.
        QVERIFY(!note.route && !note.door && !note.code && !note.resumed && !note.goal && !note.followUp);
    }

    // A refusal with a code arrives as APICodedError, for the revision form and the goal
    // card to word; one without a code, and the statuses the client keeps for itself, as
    // APIError.
    void failures()
    {
        // Every address refuses with the same code, so each action can be checked for passing it
        // on.
        scriptAll(R"({"error":"This goal is not paused.","code":"goal_not_paused"})", 409);
        const auto coded = codedErrorOf(service().transition(slug, goal, QStringLiteral("resume")));
        QVERIFY(coded);
        QCOMPARE(coded->status, 409);
        QCOMPARE(coded->code, QStringLiteral("goal_not_paused"));
        QCOMPARE(coded->message, QStringLiteral("This goal is not paused."));
        // The braced list runs all six actions before the loop body starts. Together with the
        // transition above, they cover every method that outcomes() calls.
        for (auto error : {codedErrorOf(service().raiseBudget(slug, goal)), codedErrorOf(service().cancelSubgoal(slug, goal)),
                           codedErrorOf(service().revise(slug, goal, QStringLiteral("n"))),
                           codedErrorOf(service().confirmAccess(slug, goal)), codedErrorOf(service().confirmEffect(slug, goal)),
                           codedErrorOf(service().answerDecision(slug, goal, QStringLiteral("o"), false))})
            QVERIFY(error && error->code == QLatin1String("goal_not_paused"));

        // The same kind of refusal without a "code" must come as a plain APIError that keeps the
        // status, 404, and the server's sentence.
        scriptAll(R"({"error":"Goal not found"})", 404);
        auto plain = apiErrorOf(service().revise(slug, goal, QStringLiteral("n")));
        QVERIFY2(plain && plain->kind() == APIError::Kind::Server && plain->status() == 404, qPrintable(describe(plain)));
        QCOMPARE(plain->errorDescription(), std::optional<QString>(QStringLiteral("Goal not found")));

        // Here the reply does have a code, but a 401 is reported as Unauthorized all the same: for
        // this status the code does not lead to an APICodedError.
        scriptAll(R"({"error":"Sign in","code":"not_signed_in"})", 401);
        plain = apiErrorOf(service().transition(slug, goal, QStringLiteral("pause")));
        QVERIFY2(plain && plain->kind() == APIError::Kind::Unauthorized, qPrintable(describe(plain)));
    }

    // A cancelled action is a cancellation, not an unreadable reply taken as success.
    void cancelledAction()
    {
        HeldReply held;
        // The server holds the reply back until release(), so the action is certain to be still
        // under way when it is cancelled. The body it would give, "{}", would count as a success.
        f->server.handle("POST", goalPath + "/decision", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content("{}", "application/json");
        });
        CancellationSource source;
        // Fires from the event loop that runs while the call below is being waited for. Capturing
        // source by reference is possible because this function does not return before the action
        // has ended.
        QTimer::singleShot(50, [&source] { source.cancel(); });
        const auto error = apiErrorOf(service().answerDecision(slug, goal, QStringLiteral("o"), false, source.token()));
        // Comes before the check because a failed QVERIFY2 returns at once, and the server's
        // handler would then be left waiting.
        held.release();
        QVERIFY2(error && error->kind() == APIError::Kind::Cancelled, qPrintable(describe(error)));
    }
};

// No windows are needed, but a QCoreApplication is: the single-shot timer in cancelledAction()
// depends on its event dispatcher.
QTEST_GUILESS_MAIN(TestProjectGoalService)
#include "tst_ProjectGoalService.moc"
