/*
 * Rebuilds a transcript's cells from one message list to another and checks which input objects
 * survive. Messages are turned into rows by DerivedRowsStore, and ChatRowCells::update then
 * receives those rows, the values shared by the chat and a function that gives a row's own state.
 * Survival is judged by pointer, content by value, so a kept cell must be both the same object and
 * up to date. The order matters: the first build's cells have to be collected before the second
 * update replaces them.
 */
#include "ViewModels/Transcript/ChatRowCells.h"

#include "Models/Transcript/DerivedRowsStore.h"
#include "Models/Transcript/MessageListRules.h"
#include "TranscriptFixtures.h"

#include <QTest>

using namespace Fixtures;

namespace {

// Both ends are included, odd ids are the user's and even ids are replies. range(1, 4) gives user
// 1, reply 2, user 3, reply 4, and the same id has the same text in any range, so overlapping
// ranges share equal messages.
QList<ChatMessage> range(qint64 from, qint64 to)
{
    QList<ChatMessage> out;
    for (qint64 id = from; id <= to; ++id)
        out.append(id % 2 ? user(id) : reply(id, QStringLiteral("Reply %1").arg(id)));
    return out;
}

struct Build {
    QList<ChatMessage> messages;
    bool thinking = false;
    QString title = QStringLiteral("Mira");
};

// Takes the cells by reference, since calling it twice on one object is what makes the second call
// a rebuild. The title goes in as a shared value, while stepsSettled is worked out row by row from
// the thinking flag.
void build(ChatRowCells& cells, const Build& b)
{
    ChatRowCellInputs shared;
    shared.title = b.title;
    cells.update(DerivedRowsStore::derive(b.messages, ChatSurface::solo).rows, shared,
                 [&b](const QList<ChatRowItem>& rows, qsizetype index) {
                     ChatRowState state;
                     state.stepsSettled = MessageListRules::stepsSettled(rows, rows.at(index), b.thinking);
                     return state;
                 });
}

} // namespace

// The cells of the transcript's rows across a rebuild: only rows whose item, own state or
// the chat's shared values changed get new inputs; every other row keeps its object.
class TestChatRowCells : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyWhatChangedIsMadeAgain_data()
    {
        QTest::addColumn<QList<ChatMessage>>("before");
        QTest::addColumn<QList<ChatMessage>>("after");
        QTest::addColumn<bool>("thinkingBefore");
        QTest::addColumn<bool>("thinkingAfter");
        QTest::addColumn<QString>("title");
        // The rows (written as Fixtures::shape writes them) that get new inputs.
        QTest::addColumn<QString>("made");

        const QString mira = QStringLiteral("Mira");
        QTest::newRow("nothing changed") << range(1, 8) << range(1, 8) << false << false << mira << QString();
        QTest::newRow("an older page in front")
            << range(10, 16) << range(4, 16) << false << false << mira << QStringLiteral("4 5 6 7 8 9");
        // The page ends in steps that go on in the rows that were first: the run is one
        // row again, under its new first step.
        const QList<ChatMessage> runBefore = QList<ChatMessage>{step(5), step(6)} + range(7, 10);
        // Steps 5 and 6 are one row in the first build. With 3 and 4 in front, the four steps
        // become one row that starts at 3, so it is made again, while rows 7 to 10 are kept.
        const QList<ChatMessage> runAfter = QList<ChatMessage>{user(1), reply(2), step(3), step(4)} + runBefore;
        QTest::newRow("a step run goes on into the page")
            << runBefore << runAfter << false << false << mira << QStringLiteral("1 2 [3,4,5,6]");
        // The messages are equal and only the thinking flag drops. It counts for the last row
        // alone, so row 6 changes from unsettled to settled and rows 1 to 5 keep their inputs.
        QTest::newRow("the newest row settles") << range(1, 6) << range(1, 6) << true << false << mira << QStringLiteral("6");
        QList<ChatMessage> grown = range(1, 6);
        grown.last().content += QStringLiteral(" And more.");
        QTest::newRow("the newest reply grows") << range(1, 6) << grown << false << false << mira << QStringLiteral("6");
        QTest::newRow("a message at the end") << range(1, 6) << range(1, 7) << false << false << mira << QStringLiteral("7");
        QTest::newRow("a new title") << range(1, 4) << range(1, 4) << false << false << QStringLiteral("Otto")
                                     << QStringLiteral("1 2 3 4");
    }
    void onlyWhatChangedIsMadeAgain()
    {
        QFETCH(QList<ChatMessage>, before);
        QFETCH(QList<ChatMessage>, after);
        QFETCH(bool, thinkingBefore);
        QFETCH(bool, thinkingAfter);
        QFETCH(QString, title);
        QFETCH(QString, made);

        ChatRowCells cells;
        build(cells, {before, thinkingBefore});
        // Holding the shared pointers keeps the first build's inputs alive through the second.
        // Otherwise a freed address could be used again and a new cell could look like an old one.
        QHash<qint64, std::shared_ptr<const ChatRowCellInputs>> earlier;
        for (qsizetype i = 0; i < cells.rows().size(); ++i)
            earlier.insert(cells.rows().at(i).scrollId(), cells.cells().at(i));

        build(cells, {after, thinkingAfter, title});
        const QList<ChatRowItem> expected = DerivedRowsStore::derive(after, ChatSurface::solo).rows;
        QCOMPARE(shape(cells.rows()), shape(expected));
        // Splitting at spaces works because a step run such as [3,4,5,6] is written without any,
        // and an empty string gives no names, hence zero made rows.
        const QStringList madeRows = made.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(cells.madeInLastUpdate(), madeRows.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const ChatRowItem& row = expected.at(i);
            const std::shared_ptr<const ChatRowCellInputs>& cell = cells.cells().at(i);
            QVERIFY(cell);
            // Kept or made, each cell holds what a build from nothing would give it.
            QVERIFY(cell->item == row);
            QCOMPARE(cell->title, title);
            QCOMPARE(cell->stepsSettled, i + 1 < expected.size() || !thinkingAfter);
            const QString name = shape({row});
            if (madeRows.contains(name)) {
                // A made cell is compared with all earlier ones, not just the one under its id, so
                // an old object moved to another row is caught too.
                for (const auto& old : std::as_const(earlier))
                    QVERIFY2(old != cell, qPrintable(name));
            } else {
                QVERIFY2(earlier.value(row.scrollId()) == cell, qPrintable(name));
            }
        }
    }

    // A goal review among the rows has no cell; the rows around it keep theirs.
    void aReviewHasNoCell()
    {
        ChatRowCells cells;
        GoalReviewItem review;
        review.runId = QStringLiteral("run-1");
        // The review always goes in at index 1. rowsWith(3) is row 1, the review, row 2, row 3,
        // and rowsWith(4) adds one row after these four.
        const auto rowsWith = [&](qint64 to) {
            QList<ChatRowItem> rows = DerivedRowsStore::derive(range(1, to), ChatSurface::solo).rows;
            rows.insert(1, ChatRowItem::goalReview(review));
            return rows;
        };
        const auto state = [](const QList<ChatRowItem>&, qsizetype) { return ChatRowState(); };
        cells.update(rowsWith(3), ChatRowCellInputs(), state);
        const auto first = cells.cells();
        QVERIFY(!first.at(1));
        cells.update(rowsWith(4), ChatRowCellInputs(), state);
        QCOMPARE(cells.madeInLastUpdate(), 1);
        QVERIFY(!cells.cells().at(1));
        // The first four entries are compared as pointers, with the review's null among them, so
        // the one made cell must be the new row at the end.
        QCOMPARE(cells.cells().mid(0, 4), first);
        // The review has no cell to recognise it by, yet it is still matched to its place in the
        // earlier rows.
        QCOMPARE(cells.earlierIndex().at(1), 1);
    }
};

QTEST_GUILESS_MAIN(TestChatRowCells)
#include "tst_ChatRowCells.moc"
