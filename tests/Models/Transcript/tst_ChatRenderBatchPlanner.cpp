/*
 * Checks how many earlier rows one reveal adds above the rows already shown, and the byte estimate
 * of a single row. The data rows turn lists of sizes into one-message rows, oldest first, and
 * compare the count for a given render window. Together they pin a reveal of at least four rows
 * whatever their size, as far as that many are hidden, a ceiling of sixteen, and a byte budget
 * that decides in between.
 */
#include "Models/Transcript/ChatRenderBatchPlanner.h"

#include "TranscriptFixtures.h"

#include <QTest>

using namespace Fixtures;

Q_DECLARE_METATYPE(QList<int>)

namespace {

// Rows of single messages whose contents have the given UTF-8 sizes, oldest first.
QList<ChatRowItem> rowsOfSizes(const QList<int>& sizes)
{
    QList<ChatRowItem> rows;
    // Identifiers run upwards from 1, and 'x' takes one byte in UTF-8, so the number of characters
    // equals the byte size asked for.
    for (int size : sizes)
        rows.append(ChatRowItem::single(reply(rows.size() + 1, QString(size, QLatin1Char('x')))));
    return rows;
}

QList<int> repeated(int size, int count)
{
    // Round brackets matter here: braces would make a list of the two numbers instead of count
    // copies of size.
    return QList<int>(count, size);
}

} // namespace

class TestChatRenderBatchPlanner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void earlierBatchCount_data()
    {
        QTest::addColumn<QList<int>>("sizes"); // oldest first
        QTest::addColumn<int>("renderWindow");
        QTest::addColumn<int>("revealed");
        QTest::newRow("every row shown") << repeated(10, 5) << 5 << 0;
        QTest::newRow("window larger than the rows") << repeated(10, 5) << 50 << 0;
        QTest::newRow("no rows") << QList<int>{} << 0 << 0;
        QTest::newRow("three huge rows") << repeated(100000, 3) << 0 << 3;
        // Two rows make 20,000 bytes and a third 30,000, yet four are revealed: the minimum wins
        // over the budget.
        QTest::newRow("rows of 10,000 bytes") << repeated(10000, 30) << 0 << 4;
        // Twenty-four such rows would fit the budget, so only the ceiling can stop the walk at
        // sixteen.
        QTest::newRow("rows of 1,000 bytes: the cap") << repeated(1000, 40) << 0 << 16;
        QTest::newRow("four hidden") << repeated(10, 4) << 0 << 4;
        QTest::newRow("seventeen hidden: sixteen") << repeated(10, 17) << 0 << 16;
        QTest::newRow("rows of 5,000 bytes: a fifth would pass the budget") << repeated(5000, 10) << 0 << 4;
        // Newest first 4,000 ×4, 8,000, 1,000: 24,000 is within the budget, 25,000 is not.
        QTest::newRow("budget edge") << QList<int>{1000, 8000, 4000, 4000, 4000, 4000} << 0 << 5;
        // The five newest add up to 16,000 + 8,576 = 24,576 bytes and still pass; the single byte
        // of the oldest row is one too many.
        QTest::newRow("exactly the budget") << QList<int>{1, 8576, 4000, 4000, 4000, 4000} << 0 << 5;
        QTest::newRow("negative window counts as 0") << repeated(10, 10) << -3 << 10;
        // The shown rows are the newest: the walk starts just above them.
        QTest::newRow("walk starts above the window") << repeated(10, 10) + QList<int>{30000, 30000} << 2 << 10;
    }
    void earlierBatchCount()
    {
        QFETCH(QList<int>, sizes);
        QFETCH(int, renderWindow);
        QFETCH(int, revealed);
        QCOMPARE(ChatRenderBatchPlanner::earlierBatchCount(rowsOfSizes(sizes), renderWindow), revealed);
    }

    void estimatedUTF8Bytes()
    {
        using ChatRenderBatchPlanner::estimatedUTF8Bytes;
        // UTF-8 bytes of the content: "é" is two, "€" three.
        QCOMPARE(estimatedUTF8Bytes(ChatRowItem::single(reply(1, QStringLiteral("\u00e9\u20ac")))), 5);
        // The content only: message parts do not count.
        QCOMPARE(estimatedUTF8Bytes(ChatRowItem::single(reply(1, QStringLiteral("abc"), QStringLiteral("{'msg_parts':['a long part']}")))),
                 3);
        // A one-message group counts its message twice.
        const ChatMessage s = step(1, {}, QStringLiteral("12345"));
        QCOMPARE(estimatedUTF8Bytes(ChatRowItem::stepGroup(s, {}, s)), 10);
        // First, middle and last are added up: 5 + 2 + 5.
        QCOMPARE(estimatedUTF8Bytes(ChatRowItem::stepGroup(s, {step(2, {}, QStringLiteral("12"))}, s)), 12);
        QCOMPARE(estimatedUTF8Bytes(ChatRowItem::artifactChips({reply(1, QStringLiteral("ab")), reply(2, QStringLiteral("c"))})), 3);
        QCOMPARE(estimatedUTF8Bytes(ChatRowItem::artifactChips({})), 0);
        GoalReviewItem review;
        review.objective = QString(5000, QLatin1Char('o'));
        // A goal review has a fixed estimate, which the 5,000 characters of its objective do not
        // change.
        QCOMPARE(estimatedUTF8Bytes(ChatRowItem::goalReview(review)), 512);
    }
};

QTEST_GUILESS_MAIN(TestChatRenderBatchPlanner)
#include "tst_ChatRenderBatchPlanner.moc"
