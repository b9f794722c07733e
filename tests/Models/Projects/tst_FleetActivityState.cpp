/*
 * Checks how the fleet activity reply is decoded into rows, teams and an optional summary, and
 * what a row then says about itself. Replies pass through the decoded helper, which yields an
 * empty optional on failure, while single rows are also built directly through Row::fromJson.
 * Decoding is lenient below the root, so a wrong type becomes a default or an absent value. The
 * filters busy and needingYou work on the key and the flag of a row, not on its label.
 */
#include "Decoded.h"
#include "Models/Projects/FleetActivityState.h"

#include <QJsonDocument>
#include <QTest>

using Row = FleetActivityState::Row;
using Summary = FleetActivityState::Summary;

namespace {

// Collects the subjects, not the key field, in list order, so the comparisons in lists() check the
// order of the rows as well.
QStringList keysOf(const QList<Row>& rows)
{
    QStringList out;
    for (const Row& row : rows)
        out.append(row.subject);
    return out;
}

} // namespace

class TestFleetActivityState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Which list the rows come from, and what a malformed part becomes.
    void lists_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("teams");
        QTest::addColumn<bool>("hasSummary");
        QTest::newRow("an empty object") << QStringLiteral("{}") << QStringList() << QStringList() << false;
        // An empty agents list does not count as an answer: the rows are then taken from members.
        QTest::newRow("empty agents, one member")
            << QStringLiteral(R"({"agents":[],"members":[{"subject":"m"}]})") << QStringList{QStringLiteral("m")}
            << QStringList() << false;
        // The two lists are not merged. As soon as agents has a row, members is ignored.
        QTest::newRow("agents win over members")
            << QStringLiteral(R"({"agents":[{"subject":"a"}],"members":[{"subject":"m"}]})")
            << QStringList{QStringLiteral("a")} << QStringList() << false;
        // Only the 3 is lost; the rows on both sides of it stay, in their order.
        QTest::newRow("an element that is not an object is dropped")
            << QStringLiteral(R"({"agents":[{"subject":"a"},3,{"subject":"b"}]})")
            << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QStringList() << false;
        // Neither a null nor a text in place of a list fails the reply; both read as no rows.
        QTest::newRow("agents null, teams a text")
            << QStringLiteral(R"({"agents":null,"teams":"x"})") << QStringList() << QStringList() << false;
        // Teams do not join the rows. The empty summary object still counts as a summary, whereas
        // the list in the next row leaves it absent.
        QTest::newRow("teams kept apart")
            << QStringLiteral(R"({"agents":[{"subject":"a"}],"teams":[{"subject":"t"}],"summary":{}})")
            << QStringList{QStringLiteral("a")} << QStringList{QStringLiteral("t")} << true;
        QTest::newRow("a summary that is a list")
            << QStringLiteral(R"({"agents":[{"subject":"a"}],"summary":[1]})") << QStringList{QStringLiteral("a")}
            << QStringList() << false;
    }
    void lists()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, teams);
        QFETCH(bool, hasSummary);
        const std::optional<FleetActivityState> state = decoded<FleetActivityState>(reply);
        QVERIFY(state);
        QCOMPARE(keysOf(state->rows), rows);
        QCOMPARE(keysOf(state->teams), teams);
        QCOMPARE(state->summary.has_value(), hasSummary);
    }

    void notAnObjectFails()
    {
        QVERIFY(!decoded<FleetActivityState>(QStringLiteral("[]")));
        QVERIFY(!decoded<FleetActivityState>(QStringLiteral("3")));
    }

    void emptyRow()
    {
        // Only the key has a default that is not empty. The id joins two parts with a colon, and
        // as both are empty here the colon is all that is left.
        const Row row = Row::fromJson({});
        QCOMPARE(row.key, QStringLiteral("idle"));
        QVERIFY(row.kind.isEmpty() && row.subject.isEmpty() && !row.needsYou);
        // Missing members stay absent and do not become empty texts, which toJson depends on when
        // it leaves them out.
        QVERIFY(!row.subjectID && !row.agentID && !row.scope && !row.since && !row.nextRunAt && !row.lastActiveAt
                && !row.memberID && !row.memberKind && !row.teamSlug);
        QCOMPARE(row.id(), QStringLiteral(":"));
        QCOMPARE(row.stateLabel(), QStringLiteral("idle"));
        QVERIFY(row.kindLabel().isEmpty());
    }

    void identifier_data()
    {
        // The first half of the id is the member id, else the agent id, else empty; the second
        // half is the subject id, else the kind. With m1, a1, g7 and chat present that gives
        // m1:g7.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("id");
        QTest::newRow("member and subject") << QStringLiteral(R"({"member_id":"m1","agent_id":"a1","subject_id":"g7","kind":"chat"})")
                                            << QStringLiteral("m1:g7");
        QTest::newRow("employee and kind") << QStringLiteral(R"({"agent_id":"a3","kind":"chat"})") << QStringLiteral("a3:chat");
        QTest::newRow("nothing but the kind") << QStringLiteral(R"({"kind":"idle"})") << QStringLiteral(":idle");
        // A member id that is a number counts as absent, so the agent id "a" steps in, and the
        // null subject id gives way to the kind.
        QTest::newRow("identifiers of another type") << QStringLiteral(R"({"member_id":4,"agent_id":"a","subject_id":null,"kind":"schedule"})")
                                                     << QStringLiteral("a:schedule");
    }
    void identifier()
    {
        QFETCH(QString, row);
        QFETCH(QString, id);
        QCOMPARE(Row::fromJson(QJsonDocument::fromJson(row.toUtf8()).object()).id(), id);
    }

    void stateLabel_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("needingYou");
        QTest::newRow("working") << QStringLiteral(R"({"key":"working"})") << QStringLiteral("working") << true << false;
        // The longer label takes both the key "waiting" and the flag; the flag alone does not
        // change the label, as the last two rows show.
        QTest::newRow("waiting for you") << QStringLiteral(R"({"key":"waiting","needs_you":true})") << QStringLiteral("waiting for you") << true << true;
        QTest::newRow("waiting") << QStringLiteral(R"({"key":"waiting","needs_you":false})") << QStringLiteral("waiting") << true << false;
        // needs_you must be a JSON boolean. 1 and "true" read as false, so the row neither changes
        // its label nor counts as needing you.
        QTest::newRow("waiting, needs_you 1") << QStringLiteral(R"({"key":"waiting","needs_you":1})") << QStringLiteral("waiting") << true << false;
        QTest::newRow("waiting, needs_you text") << QStringLiteral(R"({"key":"waiting","needs_you":"true"})") << QStringLiteral("waiting") << true << false;
        QTest::newRow("queued") << QStringLiteral(R"({"key":"queued"})") << QStringLiteral("queued") << true << false;
        QTest::newRow("scheduled") << QStringLiteral(R"({"key":"scheduled"})") << QStringLiteral("scheduled") << true << false;
        QTest::newRow("paused") << QStringLiteral(R"({"key":"paused"})") << QStringLiteral("paused") << true << false;
        // Keys are matched with their case, and an unknown one is labelled "idle". The row still
        // counts as busy, because busy() leaves out the key "idle" itself, not the label.
        QTest::newRow("Working, capital") << QStringLiteral(R"({"key":"Working"})") << QStringLiteral("idle") << true << false;
        QTest::newRow("offline") << QStringLiteral(R"({"key":"offline"})") << QStringLiteral("idle") << true << false;
        // A missing key becomes "idle", so the row is not busy, yet needingYou() still finds it:
        // the two filters are independent.
        QTest::newRow("no key") << QStringLiteral(R"({"needs_you":true})") << QStringLiteral("idle") << false << true;
        QTest::newRow("idle needing you") << QStringLiteral(R"({"key":"idle","needs_you":true})") << QStringLiteral("idle") << false << true;
    }
    void stateLabel()
    {
        QFETCH(QString, row);
        QFETCH(QString, label);
        QFETCH(bool, busy);
        QFETCH(bool, needingYou);
        // Wraps the row in an agents list of one, so that it takes the normal path through the
        // decoder and both filters give either one row or none.
        const std::optional<FleetActivityState> state =
            decoded<FleetActivityState>(QStringLiteral(R"({"agents":[)") + row + QStringLiteral("]}"));
        QVERIFY(state);
        QCOMPARE(state->rows.size(), 1);
        QCOMPARE(state->rows.first().stateLabel(), label);
        QCOMPARE(state->busy().size(), busy ? 1 : 0);
        QCOMPARE(state->needingYou().size(), needingYou ? 1 : 0);
    }

    void kindLabel_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("label");
        QTest::newRow("goal_review") << QStringLiteral("goal_review") << QStringLiteral("a result needs your call");
        QTest::newRow("goal_paused") << QStringLiteral("goal_paused") << QStringLiteral("the goal is stopped");
        QTest::newRow("goal_running") << QStringLiteral("goal_running") << QStringLiteral("on a goal");
        QTest::newRow("chat") << QStringLiteral("chat") << QStringLiteral("in a chat");
        QTest::newRow("schedule") << QStringLiteral("schedule") << QStringLiteral("on a schedule");
        // An idle row has nothing to add to its state label, so the text is empty rather than
        // "idle".
        QTest::newRow("idle") << QStringLiteral("idle") << QString();
        // A kind without a fixed wording is shown as it came, with underscores turned into blanks.
        QTest::newRow("unknown") << QStringLiteral("web_research") << QStringLiteral("web research");
        // The case counts here too: "Chat" does not match "chat" and passes through unchanged.
        QTest::newRow("other case") << QStringLiteral("Chat") << QStringLiteral("Chat");
        QTest::newRow("empty") << QString() << QString();
    }
    void kindLabel()
    {
        QFETCH(QString, kind);
        QFETCH(QString, label);
        Row row;
        row.kind = kind;
        QCOMPARE(row.kindLabel(), label);
    }

    void summaryReadsLoosely()
    {
        const std::optional<FleetActivityState> state = decoded<FleetActivityState>(
            QStringLiteral(R"({"summary":{"working":"3","idle":2.9,"waiting":null,"queued":"many","total":-1.7}})"));
        QVERIFY(state && state->summary);
        // Numeric text is read, other text and null give 0, and fractions are cut toward zero: 2.9
        // becomes 2 and -1.7 becomes -1. The values stand in field order, so reordering the fields
        // of Summary changes what this line checks. The outer parentheses keep the macro from
        // splitting at the commas.
        QCOMPARE(*state->summary, (Summary{3, 0, 0, 0, 0, 2, -1}));
    }

    // Every field written comes back; absent optionals are left out.
    void rowRoundTrip()
    {
        // Sets every member of a row, each with a value that is not its default, so that one
        // dropped by fromJson or toJson makes the comparison with the source fail.
        const QString full = QStringLiteral(
            R"({"key":"waiting","kind":"goal_review","subject":"Stand C14","subject_id":"g7","agent_id":"a1","scope":"project",)"
            R"("since":"2026-01-01T09:00:00Z","next_run_at":"2026-01-02T09:30:00Z","last_active_at":"2026-01-01T08:00:00Z",)"
            R"("needs_you":true,"member_id":"m1","member_kind":"agent","team_slug":"ops"})");
        const QJsonObject source = QJsonDocument::fromJson(full.toUtf8()).object();
        const Row row = Row::fromJson(source);
        QCOMPARE(row.toJson(), source);
        QCOMPARE(Row::fromJson(row.toJson()), row);
        const QJsonObject bare = Row().toJson();
        // The four are the members that are not optional: key, kind, subject and needs_you. They
        // are written even when empty or false.
        QCOMPARE(bare.size(), 4);
        // Seven different numbers, so a field filled from the key of another one shows up.
        const Summary summary{1, 2, 3, 4, 5, 6, 21};
        QCOMPARE(Summary::fromJson(summary.toJson()), summary);
        QCOMPARE(summary.toJson().size(), 7);
    }
};

// No application object is created; the tests only parse and compare values and need no event
// loop.
QTEST_APPLESS_MAIN(TestFleetActivityState)
#include "tst_FleetActivityState.moc"
