/*
 * Checks the work-plan calls against a loopback server that init() scripts afresh for each test
 * function. Reading the state and the three answers share one address, so a row tells them apart
 * by method and by the "action" in the body. operations() supplies the calls by name and
 * requests_data() supplies what each must send. The last test replaces the scripted replies to see
 * how an unreadable state and a refusal reach the caller.
 */
#include "RequestTable.h"
#include "Services/Goals/GoalWorkPlanService.h"
#include "TestSupport.h"

#include <QTest>

namespace {

// The decoded form of the path, as the server matches it: project "a/b" and goal "g 1". The rows
// below expect the encoded form, a%2Fb and g%201.
const std::string planPath = "/api/v2/projects/a/b/goals/g 1/work-plan";

} // namespace

// The work-plan requests: one path, the three answers' bodies, and the state as read.
class TestGoalWorkPlanService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Built anew for each call from the current fixture's client, so no service is kept from one
    // test function to the next.
    GoalWorkPlanService service() { return GoalWorkPlanService(*f->client); }
    const QString slug = QStringLiteral("a/b");
    const QString goal = QStringLiteral("g 1");

    RequestTable::Operations operations()
    {
        // Takes the edits now and returns the call to be made later. The inner lambda must copy
        // them, since the outer parameter is gone by the time the table runs the operation.
        const auto accept = [this](QStringList edits) {
            return [this, edits] { return failureOf(service().accept(slug, goal, edits)); };
        };
        const auto dismiss = [this](QString note) {
            return [this, note] { return failureOf(service().dismiss(slug, goal, note)); };
        };
        // The null QString in "accept two" stands for a step left untouched; it must still take
        // its place in "items" as an empty objective, or the second edit would move to the first
        // step.
        return {
            {QStringLiteral("state"), [this] { return failureOf(service().state(slug, goal)); }},
            {QStringLiteral("accept two"), accept({QString(), QStringLiteral("  Sell 40 mugs ")})},
            {QStringLiteral("accept none"), accept({})},
            {QStringLiteral("dismiss blank"), dismiss(QStringLiteral("  \n"))},
            {QStringLiteral("dismiss note"), dismiss(QStringLiteral("\t Too costly. \n"))},
            {QStringLiteral("let"), [this] { return failureOf(service().letThemDecide(slug, goal)); }},
        };
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        f->server.script("GET", planPath, {200, R"({"cooling":true})"});
        // The POST reply is no JSON, so an answer that tried to parse it would find nothing to
        // read.
        f->server.script("POST", planPath, {200, "not read"});
    }
    void cleanup() { f.reset(); }

    // Accept sends every entry as typed, empty ones included, and no "items" without
    // entries; send-back trims the note and leaves out a blank one.
    void requests_data()
    {
        RequestTable::addColumns();
        const QString path = QStringLiteral("/api/v2/projects/a%2Fb/goals/g%201/work-plan");
        QTest::newRow("state") << "state" << "GET" << path << QByteArray();
        QTest::newRow("accept, one step left empty")
            << "accept two" << "POST" << path
            << QByteArray(R"({"action":"accepted","items":[{"objective":""},{"objective":"  Sell 40 mugs "}]})");
        // An empty list of edits leaves "items" out completely; an empty array would not match
        // this row.
        QTest::newRow("accept without steps") << "accept none" << "POST" << path << QByteArray(R"({"action":"accepted"})");
        QTest::newRow("send back, blank note") << "dismiss blank" << "POST" << path
                                               << QByteArray(R"({"action":"dismissed"})");
        QTest::newRow("send back, note trimmed") << "dismiss note" << "POST" << path
                                                 << QByteArray(R"({"action":"dismissed","feedback":"Too costly."})");
        QTest::newRow("let them decide") << "let" << "POST" << path << QByteArray(R"({"action":"let_them_decide"})");
    }
    void requests() { RequestTable::check(f->server, operations()); }

    void stateAndFailures()
    {
        QVERIFY(runTask(service().state(slug, goal)).cooling);
        // The same readable object as before, but wrapped in a list: the state must be the
        // outermost object, and nothing is dug out of the array.
        f->server.script("GET", planPath, {200, R"([{"cooling":true}])"});
        QVERIFY(apiErrorOf(service().state(slug, goal)));
        // The refusal holds a code as well as a sentence; here it is expected as an APIError whose
        // description is the sentence.
        f->server.script("POST", planPath, {409, R"({"error":"There is no proposed plan to answer.","code":"plan_not_proposed"})"});
        const std::optional<APIError> refused = apiErrorOf(service().letThemDecide(slug, goal));
        QVERIFY(refused);
        QCOMPARE(refused->errorDescription(), QStringLiteral("There is no proposed plan to answer."));
    }
};

QTEST_MAIN(TestGoalWorkPlanService)
#include "tst_GoalWorkPlanService.moc"
