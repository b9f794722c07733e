/*
 * Decodes literal JSON replies into GoalProposalsState and checks what comes out: defaults for
 * absent members, the filter behind pendingOnes(), and the all-or-nothing reading of the list.
 * Each test builds its own state through decoded(), so the tests share nothing. The data-driven
 * test runs once for each row of the _data slot that carries its name.
 */
#include "IdsOf.h"
#include "Models/Goals/GoalProposalsState.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Text that is not a JSON object gives an empty QJsonObject here, so a typo in a literal shows up
// as defaults and not as a parse error.
GoalProposalsState decoded(const char* json)
{
    return GoalProposalsState::fromJson(QJsonDocument::fromJson(json).object());
}

} // namespace

// The proposals a project offers: lenient members, a list read whole, and which still wait.
class TestGoalProposalsState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyReply()
    {
        const GoalProposalsState state = decoded("{}");
        QVERIFY(state.proposals.isEmpty());
        QVERIFY(!state.autonomy);
    }

    void defaultsAndPending()
    {
        const GoalProposalsState state = decoded(R"({"autonomy":"propose","proposals":[
            {"id":"p1","objective":"Open a wholesale line"},
            {"id":"p2","status":"Pending"},
            {"id":"p3","status":"accepted"},
            {"id":"p4","kind":"until_target","status":"pending","metric_hint":{"metric_key":"orders","target":"40.5"}},
            {"id":"p5","metric_hint":"orders"}]})");
        QCOMPARE(state.autonomy, std::optional<QString>(QStringLiteral("propose")));
        QCOMPARE(state.proposals[0].kind, QStringLiteral("once"));
        QCOMPARE(state.proposals[0].status, QStringLiteral("pending"));
        // p1 and p5 carry no status and count through the default; p2 is left out because
        // "Pending" differs in case from "pending".
        QCOMPARE(idsOf(state.pendingOnes()), (QStringList{"p1", "p4", "p5"}));
        QCOMPARE(state.proposals[3].metricHint->target, std::optional<double>(40.5));
        QCOMPARE(state.proposals[3].metricHint->metricKey, std::optional<QString>(QStringLiteral("orders")));
        // A hint that is text and not an object is absent, yet p5 itself stays in the list.
        QVERIFY(!state.proposals[4].metricHint);
    }

    // One proposal that cannot be answered (no text id) empties the whole list.
    void oneWithoutAnIdEmptiesTheList_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QTest::newRow("missing") << QByteArray(R"({"objective":"x"})");
        QTest::newRow("null") << QByteArray(R"({"id":null})");
        QTest::newRow("a number") << QByteArray(R"({"id":7})");
        QTest::newRow("not an object") << QByteArray(R"("p9")");
    }
    void oneWithoutAnIdEmptiesTheList()
    {
        QFETCH(QByteArray, bad);
        // The bad element follows a good p1, so an empty result proves that p1 was dropped with
        // it.
        const QByteArray json = R"({"proposals":[{"id":"p1"},)" + bad + "]}";
        QVERIFY(decoded(json.constData()).proposals.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGoalProposalsState)
#include "tst_GoalProposalsState.moc"
