/*
 * Follows goals from JSON to the owner's review list. The goal() helper reads one GoalListItem,
 * GoalReviewBuilder::pending() picks those that wait for a decision at a given time, and the
 * resulting items are checked for their fallbacks and trimming. The last test goes one step
 * further back, to GoalListResponse, which drops single goals it cannot read but throws when the
 * list itself is absent. The time is passed in as a fixed value, so no result depends on the
 * clock.
 */
#include "Models/Goals/GoalListResponse.h"
#include "Models/Goals/GoalReviewBuilder.h"
#include "Models/Json/JsonDecode.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// The deadlines in the rows are set around this instant, so moving it changes which of them have
// passed. It is in UTC to match their "Z" suffix.
const QDateTime now = QDateTime(QDate(2025, 3, 7), QTime(9, 30), Qt::UTC);

// Unlike a goal inside a list reply, one read here has nothing around it to drop it, so the rows
// must hold goals that can be read.
GoalListItem goal(const QString& json)
{
    return GoalListItem::fromJson(QJsonDocument::fromJson(json.toUtf8()).object());
}

} // namespace

class TestGoalReviewBuilder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Which goals wait for the owner's review now.
    void pending_data()
    {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<bool>("listed");
        // The status matches in any letter case. The missing status in the row's name is the
        // acceptance status, whose absence counts as still pending.
        QTest::newRow("awaiting review, no status, no deadline")
            << R"({"id":"g1","status":"Awaiting_Review","pending_review":{"run_id":"r1"}})" << true;
        QTest::newRow("acceptance pending in capitals")
            << R"({"id":"g1","status":"awaiting_review","pending_review":{"run_id":"r1","acceptance_status":"PENDING"}})"
            << true;
        QTest::newRow("already accepted")
            << R"({"id":"g1","status":"awaiting_review","pending_review":{"run_id":"r1","acceptance_status":"accepted"}})"
            << false;
        QTest::newRow("still running")
            << R"({"id":"g1","status":"running","pending_review":{"run_id":"r1","acceptance_status":"pending"}})" << false;
        QTest::newRow("no status") << R"({"id":"g1","pending_review":{"run_id":"r1"}})" << false;
        QTest::newRow("no review") << R"({"id":"g1","status":"awaiting_review"})" << false;
        // An empty run id is treated like no review at all: the goal reads, but nothing is listed.
        QTest::newRow("empty run") << R"({"id":"g1","status":"awaiting_review","pending_review":{"run_id":""}})" << false;
        QTest::newRow("deadline a minute ago")
            << R"({"id":"g1","status":"awaiting_review","pending_review":{"run_id":"r1","review_deadline":"2025-03-07T09:29:00Z"}})"
            << false;
        // A deadline with fractional seconds needs its own row: if that form were not recognised,
        // it would count as no date and the goal would wrongly stay listed.
        QTest::newRow("deadline a minute ago, with fraction")
            << R"({"id":"g1","status":"awaiting_review","pending_review":{"run_id":"r1","review_deadline":"2025-03-07T09:29:00.500Z"}})"
            << false;
        // The limit itself is already too late: a deadline equal to "now" has passed.
        QTest::newRow("deadline now") << R"({"id":"g1","status":"awaiting_review","pending_review":{"run_id":"r1","review_deadline":"2025-03-07T09:30:00Z"}})"
                                      << false;
        QTest::newRow("deadline in a minute")
            << R"({"id":"g1","status":"awaiting_review","pending_review":{"run_id":"r1","review_deadline":"2025-03-07T09:31:00Z"}})"
            << true;
        // A deadline that cannot be read does not hide the goal; it is handled as if none were
        // set.
        QTest::newRow("deadline that is no date")
            << R"({"id":"g1","status":"awaiting_review","pending_review":{"run_id":"r1","review_deadline":"next week"}})"
            << true;
    }
    void pending()
    {
        QFETCH(QString, goal);
        QFETCH(bool, listed);
        // The fetched string "goal" hides the helper of the same name, hence the "::" in front of
        // the call.
        QCOMPARE(GoalReviewBuilder::pending({::goal(goal)}, now).size(), listed ? 1 : 0);
    }

    // What an item carries.
    void itemFields()
    {
        const auto items = GoalReviewBuilder::pending(
            {goal(R"({"id":"g1","status":"awaiting_review","objective":"  ","definition_of_done":"\n\n Ten leads \n\n",
                      "pending_review":{"run_id":"r1","review_deadline":"next week","on_expiry":"auto_accept"}})"),
             goal(R"({"id":"g2","status":"awaiting_review","objective":"\n Grow sales\t","version":4,
                      "pending_review":{"run_id":"r2"}})")},
            now);
        // Both goals must be listed before items[1] is read; the failed check would leave the test
        // here.
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].goalId, QStringLiteral("g1"));
        QCOMPARE(items[0].runId, QStringLiteral("r1"));
        // The first goal sends no version, which reads as 0.
        QCOMPARE(items[0].version, qint64(0));
        // An objective of blanks is replaced by a neutral phrase that still fits into a sentence.
        QCOMPARE(items[0].objective, QStringLiteral("this goal"));
        // The definition of done loses its line breaks too, unlike the objective below, where the
        // leading "\n" stops the trimming and protects the blank after it.
        QCOMPARE(items[0].definitionOfDone, QStringLiteral("Ten leads"));
        // The deadline is handed on as the text that was sent, even when it is no date; making a
        // label of it is left to later code.
        QCOMPARE(items[0].reviewDeadline, std::optional<QString>(QStringLiteral("next week")));
        QCOMPARE(items[0].onExpiry, std::optional<QString>(QStringLiteral("auto_accept")));
        QCOMPARE(items[1].objective, QStringLiteral("\n Grow sales")); // only spaces and tabs are trimmed
        QCOMPARE(items[1].version, qint64(4));
        QCOMPARE(items[1].definitionOfDone, QString());
    }

    // Goals that cannot be read are dropped from the list, the rest kept in order.
    void listDropsUnreadableGoals()
    {
        // b fails on a target sent as text, c on a review without a run id, and e on a version
        // that is not whole. A review of null is allowed, so d stays.
        const auto reply = GoalListResponse::fromJson(QJsonDocument::fromJson(R"({"goals":[
            {"id":"a"}, {"objective":"no id"}, {"id":"b","target":"10"}, {"id":"c","pending_review":{"status":"x"}},
            {"id":"d","pending_review":null}, {"id":"e","version":1.5}, {"id":"f","version":2}]})").object());
        QStringList kept;
        for (const auto& g : reply.goals)
            kept << g.id;
        QCOMPARE(kept, (QStringList{"a", "d", "f"}));
        // Index 1 is d, because the unreadable goals leave no gap in the list.
        QVERIFY(!reply.goals[1].pendingReview);
        bool failed = false;
        // A reply without "goals" is an error and not an empty list, so that a wrong answer cannot
        // pass for "no goals".
        try {
            GoalListResponse::fromJson(QJsonDocument::fromJson(R"({"items":[]})").object());
        } catch (const DecodeError&) {
            failed = true;
        }
        QVERIFY(failed);
    }
};

QTEST_GUILESS_MAIN(TestGoalReviewBuilder)
#include "tst_GoalReviewBuilder.moc"
