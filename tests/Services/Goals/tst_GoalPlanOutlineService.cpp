/*
 * Checks how an owner's edits to a goal's plan become one request. GoalPlanOutlineChanges::build()
 * compares the typed titles, the dropped keys and the new step with the outline and keeps only
 * what really changes. GoalPlanOutlineService::body() turns the result into JSON, and edit() sends
 * it. The table covers the first two steps without a server; the last test sends one set of
 * changes through a local server and then has it refused.
 */
#include "Models/Goals/GoalPlanOutlineChanges.h"
#include "Services/Goals/GoalPlanOutlineService.h"
#include "SoleRequest.h"
#include "TestSupport.h"

#include <QTest>

namespace {

using Titles = QHash<QString, QString>;

// Makes a stage that is pending unless told otherwise, which is the state that still accepts
// edits. The texts are read as Latin-1, so titles passed here should be plain ASCII; a UTF-8 "ö"
// would come out as two characters.
GoalPlanStage stage(const char* key, const char* title, const char* state = "pending")
{
    GoalPlanStage s;
    s.key = QLatin1String(key);
    s.title = QLatin1String(title);
    s.state = QLatin1String(state);
    s.source = QStringLiteral("planner");
    return s;
}

// The goal's outline in its order: two pending stages around one under way, and a stage
// that left "pending" while the owner had it open.
const QList<GoalPlanStage> outline{stage("pins", "Open a Pinterest page"), stage("blog", "Start a blog", "running"),
                                   stage("fair", "Book a trade-fair stand"), stage("mail", "Write to stockists", "running")};

} // namespace

// How the owner's edits become the plan-outline request: which stages are sent, with what,
// in which order, and the one new step; and the request that carries them.
class TestGoalPlanOutlineService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the titles typed per stage key, the keys marked for dropping, the text of the
    // new step, and the exact bytes expected.
    void body_data()
    {
        QTest::addColumn<Titles>("titles");
        QTest::addColumn<QSet<QString>>("dropped");
        QTest::addColumn<QString>("newTitle");
        QTest::addColumn<QByteArray>("body"); // empty: nothing to send
        // A braced list cannot stand directly after "<<", so this small helper gives it the type
        // of the column.
        const auto t = [](std::initializer_list<std::pair<QString, QString>> list) { return Titles(list); };
        const QString pins = QStringLiteral("pins");
        const QString fair = QStringLiteral("fair");
        const QString mail = QStringLiteral("mail");
        QTest::newRow("nothing typed") << t({}) << QSet<QString>() << "" << QByteArray();
        // Titles are trimmed before they are compared, so the first one equals the current title.
        // A blank one means no new title, not an empty one, and a blank new step adds nothing.
        QTest::newRow("the current title, or blanks")
            << t({{pins, QStringLiteral("  Open a Pinterest page\n")}, {fair, QStringLiteral(" \n\t")}})
            << QSet<QString>() << "   " << QByteArray();
        QTest::newRow("a title differing only in case counts")
            << t({{pins, QStringLiteral("open a pinterest page")}}) << QSet<QString>() << ""
            << QByteArray(R"({"stages":[{"key":"pins","title":"open a pinterest page"}]})");
        // The entry has no title, because the stage was not reworded; the reason is filled in by
        // the code and not by the owner.
        QTest::newRow("drop only") << t({}) << QSet<QString>{fair} << ""
                                   << QByteArray(R"({"stages":[{"drop":true,"dropped_reason":"owner_removed","key":"fair"}]})");
        QTest::newRow("reworded and dropped, in one entry")
            << t({{pins, QStringLiteral("\n Open a Pinterest shop ")}}) << QSet<QString>{pins} << ""
            << QByteArray(
                   R"({"stages":[{"drop":true,"dropped_reason":"owner_removed","key":"pins","title":"Open a Pinterest shop"}]})");
        // The titles sit in a hash, which has no order of its own, so the order has to come from
        // the outline: "pins" before "fair", although "fair" is listed first here.
        QTest::newRow("stage order, not typing order")
            << t({{fair, QStringLiteral("Book the Malmö fair")}, {pins, QStringLiteral("Pin the mugs")}})
            << QSet<QString>() << ""
            << QByteArray(R"({"stages":[{"key":"pins","title":"Pin the mugs"},{"key":"fair","title":"Book the Malmö fair"}]})");
        // "mail" and "blog" are both running in the outline. Their title and drop marks are
        // ignored, and as nothing else was edited, the whole request falls away.
        QTest::newRow("a stage no longer pending is left out")
            << t({{mail, QStringLiteral("Call the stockists")}}) << QSet<QString>{mail, QStringLiteral("blog")} << ""
            << QByteArray();
        // A key missing from the outline, such as that of a stage that has since vanished, must
        // not be sent on.
        QTest::newRow("marks on unknown keys are left out")
            << t({{QStringLiteral("gone"), QStringLiteral("x")}}) << QSet<QString>{QStringLiteral("gone")} << ""
            << QByteArray();
        QTest::newRow("only a new step, trimmed") << t({}) << QSet<QString>() << "\t Ask three galleries \n"
                                                  << QByteArray(R"({"add":[{"title":"Ask three galleries"}]})");
        QTest::newRow("both lists") << t({}) << QSet<QString>{pins} << "Ask galleries"
                                    << QByteArray(
                                           R"({"add":[{"title":"Ask galleries"}],"stages":[{"drop":true,"dropped_reason":"owner_removed","key":"pins"}]})");
    }
    void body()
    {
        QFETCH(Titles, titles);
        QFETCH(QSet<QString>, dropped);
        QFETCH(QString, newTitle);
        QFETCH(QByteArray, body);
        const GoalPlanOutlineChanges changes = GoalPlanOutlineChanges::build(outline, titles, dropped, newTitle);
        // isEmpty() is what tells a caller that there is nothing to send, so it must agree with
        // the rows that expect no body.
        QCOMPARE(changes.isEmpty(), body.isEmpty());
        // The comparison is byte for byte, so the order of keys matters too: they come out
        // alphabetically, "add" before "stages" and "drop" before "key".
        if (!body.isEmpty())
            QCOMPARE(JSONValue::serialize(GoalPlanOutlineService::body(changes)), body);
    }

    // PATCH with the slug and the goal as one encoded segment each; a failure is the
    // client's error, unchanged.
    void request()
    {
        LoopbackFixture f;
        const std::string path = "/api/v2/projects/a/b/goals/g 1/plan-outline";
        // The reply is not JSON, yet the edit below must succeed, so a successful answer is not
        // decoded.
        f.server.script("PATCH", path, {200, "not read"});
        GoalPlanOutlineService service(*f.client);
        const GoalPlanOutlineChanges changes =
            GoalPlanOutlineChanges::build(outline, {}, {QStringLiteral("pins")}, QStringLiteral("Ask galleries"));
        // A null exception pointer means that the edit finished without an error.
        QVERIFY(!failureOf(service.edit(QStringLiteral("a/b"), QStringLiteral("g 1"), changes)));
        // This has to come before the second edit, which adds another request to those the server
        // has recorded.
        const QString mismatch = soleRequestMismatch(
            f.server, QStringLiteral("PATCH"), QStringLiteral("/api/v2/projects/a%2Fb/goals/g%201/plan-outline"),
            R"({"add":[{"title":"Ask galleries"}],"stages":[{"drop":true,"dropped_reason":"owner_removed","key":"pins"}]})");
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // The same path now refuses. The description must be the sentence under "error", curly
        // quotes included, without the code beside it.
        f.server.script("PATCH", path, {409, R"({"error":"“Open a Pinterest page” has already started.","code":"stage_not_pending"})"});
        const std::optional<APIError> error = apiErrorOf(service.edit(QStringLiteral("a/b"), QStringLiteral("g 1"), changes));
        QVERIFY(error);
        QCOMPARE(error->errorDescription(), QStringLiteral("“Open a Pinterest page” has already started."));
    }
};

QTEST_MAIN(TestGoalPlanOutlineService)
#include "tst_GoalPlanOutlineService.moc"
