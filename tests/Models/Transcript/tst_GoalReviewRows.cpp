/*
 * Checks where review rows are placed among a chat's rows. The helpers build reviews of a run and
 * messages whose metadata names a run; attach combines the two, and most tests compare the result
 * as a short text. In that text a number is a message, R with a run id is a review, square
 * brackets hold a step group and braces hold chips.
 */
#include "Models/Transcript/GoalReviewRows.h"

#include "TranscriptFixtures.h"

#include <QTest>

using namespace Fixtures;

Q_DECLARE_METATYPE(QList<ChatRowItem>)

namespace {

GoalReviewItem review(const QString& runId, const QString& goalId = QStringLiteral("g"))
{
    GoalReviewItem item;
    item.goalId = goalId;
    item.runId = runId;
    return item;
}

// The run id is pasted in as JSON, so the caller also picks its type: 'r1' in quotes gives a text,
// a bare 7 gives a number.
ChatMessage reporting(qint64 id, const QString& runJSON)
{
    return reply(id, QStringLiteral("Goal finished."), QStringLiteral("{'goal_run_id':%1}").arg(runJSON));
}

} // namespace

class TestGoalReviewRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void attach()
    {
        const QList<ChatRowItem> rows{ChatRowItem::single(user(1)), ChatRowItem::single(reporting(2, QStringLiteral("'r1'"))),
                                      ChatRowItem::single(reply(3))};
        QCOMPARE(shape(GoalReviewRows::attach(rows, {review(QStringLiteral("r1"))})), QStringLiteral("1 2 Rr1 3"));
        // No row reports r9, so its review goes after the last row instead of being dropped.
        QCOMPARE(shape(GoalReviewRows::attach(rows, {review(QStringLiteral("r9"))})), QStringLiteral("1 2 3 Rr9"));
        QCOMPARE(GoalReviewRows::attach(rows, {}), rows);
        QCOMPARE(shape(GoalReviewRows::attach({}, {review(QStringLiteral("r1"))})), QStringLiteral("Rr1"));
    }

    // Two reviews of one run: the later in the list stands directly under the message.
    void sharedAnchor()
    {
        const QList<ChatRowItem> rows{ChatRowItem::single(reporting(1, QStringLiteral("'r1'"))), ChatRowItem::single(reply(2))};
        const QList<ChatRowItem> out =
            GoalReviewRows::attach(rows, {review(QStringLiteral("r1"), QStringLiteral("A")), review(QStringLiteral("r1"), QStringLiteral("B")),
                                          review(QStringLiteral("r7"), QStringLiteral("C")), review(QStringLiteral("r7"), QStringLiteral("D"))});
        // Both reviews of r1 would read Rr1 in the short text, so the order is checked by goal id
        // instead, with message rows shown by their scroll id.
        QStringList goals;
        for (const ChatRowItem& row : out)
            goals.append(row.review() ? row.review()->goalId : QString::number(row.scrollId()));
        // A and B share an anchor and come out reversed, B directly under message 1. C and D have
        // no anchor and keep their list order at the end.
        QCOMPARE(goals, (QStringList{QStringLiteral("1"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("2"),
                                     QStringLiteral("C"), QStringLiteral("D")}));
    }

    // The first single row of the run anchors; messages inside groups or chips, or a run
    // id that is not a non-empty text, never do.
    void anchors_data()
    {
        QTest::addColumn<QList<ChatRowItem>>("rows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first of two") << QList<ChatRowItem>{ChatRowItem::single(reporting(1, QStringLiteral("'r1'"))),
                                                            ChatRowItem::single(reporting(2, QStringLiteral("'r1'")))}
                                      << QStringLiteral("1 Rr1 2");
        QTest::newRow("numeric run id") << QList<ChatRowItem>{ChatRowItem::single(reporting(1, QStringLiteral("7")))}
                                        << QStringLiteral("1 Rr1");
        QTest::newRow("empty run id") << QList<ChatRowItem>{ChatRowItem::single(reporting(1, QStringLiteral("''")))}
                                      << QStringLiteral("1 Rr1");
        // Message 1 names the run but sits inside the group. The reply after the group makes the
        // difference visible: an anchored review would come before 3, this one comes after it.
        QTest::newRow("inside a step group")
            << QList<ChatRowItem>{ChatRowItem::stepGroup(reporting(1, QStringLiteral("'r1'")), {}, step(2)),
                                  ChatRowItem::single(reply(3))}
            << QStringLiteral("[1,2] 3 Rr1");
        QTest::newRow("inside chips") << QList<ChatRowItem>{ChatRowItem::artifactChips({reporting(1, QStringLiteral("'r1'"))})}
                                      << QStringLiteral("{1} Rr1");
    }
    void anchors()
    {
        QFETCH(QList<ChatRowItem>, rows);
        QFETCH(QString, expected);
        QCOMPARE(shape(GoalReviewRows::attach(rows, {review(QStringLiteral("r1"))})), expected);
    }

    void emptyRunIdOfAReviewNeverAnchors()
    {
        // The run id is empty on both sides, so comparing ids for equality alone would put the
        // review under message 1. It has to land at the end, where it shows as a bare R.
        const QList<ChatRowItem> rows{ChatRowItem::single(reporting(1, QStringLiteral("''"))), ChatRowItem::single(reply(2))};
        QCOMPARE(shape(GoalReviewRows::attach(rows, {review(QString())})), QStringLiteral("1 2 R"));
    }
};

QTEST_GUILESS_MAIN(TestGoalReviewRows)
#include "tst_GoalReviewRows.moc"
