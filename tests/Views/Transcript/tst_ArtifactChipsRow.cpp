/*
 * Drives a row of artifact chips directly, without a transcript around it. The row takes its
 * messages and a callback that is asked for a message's action; the function it returns is what a
 * click on the chip runs, and an empty one leaves the chip disabled. Counters captured by these
 * callbacks show which clicks got through. The remaining checks cover the time label and the
 * height the row reports as its chips wrap.
 */
#include "Views/Transcript/ArtifactChipsRow.h"

#include "TranscriptFixtures.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

using namespace Fixtures;

namespace {

ChatMessage timed(ChatMessage message, const QString& createdAt)
{
    message.createdAt = createdAt;
    return message;
}

// The outer lambda is the lookup and the inner one the click action. Both hold the bare pointer,
// so the counter has to outlive the row.
ArtifactChipsRow::ArtifactOpen opensAll(int* opened)
{
    return [opened](const ChatMessage&, const MessagePresentation&) -> std::function<void()> {
        return [opened] { ++*opened; };
    };
}

} // namespace

class TestArtifactChipsRow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chipsAndTime()
    {
        int opened = 0;
        ArtifactChipsRow row({artifact(1), timed(media(2), QStringLiteral("2026-03-01T09:05:00Z"))}, false, opensAll(&opened));
        row.resize(700, row.heightForWidth(700));
        row.show();
        QCOMPARE(row.chips().size(), 2);
        QVERIFY(row.chips().at(0)->toolTip().contains(QLatin1String("Sheet 1.xlsx")));
        // QRect::right() is left + width - 1, so in a row 700 wide the label ends at 699.
        QVERIFY(row.timeLabel());
        // The time stands at the right edge.
        QCOMPARE(row.timeLabel()->geometry().right(), row.width() - 1);
        QTest::mouseClick(row.chips().at(1), Qt::LeftButton);
        QCOMPARE(opened, 1);
    }

    void noTimeWithoutAParseableTimestamp()
    {
        ArtifactChipsRow row({artifact(1), timed(artifact(2), QStringLiteral("yesterday"))}, false, {});
        QVERIFY(!row.timeLabel());
        ArtifactChipsRow empty({}, false, {});
        QVERIFY(empty.chips().isEmpty());
        QVERIFY(!empty.timeLabel());
    }

    void chipWithoutActionIsDisabled()
    {
        int calls = 0;
        ArtifactChipsRow row({artifact(1), artifact(2)}, false,
                             [&](const ChatMessage& m, const MessagePresentation&) -> std::function<void()> {
                                 if (m.id == 1)
                                     return {};
                                 return [&] { ++calls; };
                             });
        row.resize(700, 60);
        row.show();
        QVERIFY(!row.chips().at(0)->isEnabled());
        QVERIFY(row.chips().at(1)->isEnabled());
        // Qt delivers no mouse press to a disabled widget, so the count stays at 0.
        QTest::mouseClick(row.chips().at(0), Qt::LeftButton);
        QCOMPARE(calls, 0);
    }

    // Narrower rows wrap the chips onto more lines; a chip wider than the line keeps its width.
    void wraps()
    {
        QList<ChatMessage> items;
        for (int i = 1; i <= 6; ++i)
            items.append(artifact(i));
        ArtifactChipsRow row(items, false, {});
        const int chipHeight = row.chips().at(0)->sizeHint().height();
        QCOMPARE(row.heightForWidth(4000), chipHeight);
        const int narrow = row.heightForWidth(10);
        // At width 10 each of the six chips takes a line of its own: six chip heights plus five
        // gaps of 7, which is 35 pixels of spacing.
        QCOMPARE(narrow, 6 * chipHeight + 5 * 7);
        row.resize(10, narrow);
        row.show();
        QCOMPARE(row.chips().at(0)->width(), row.chips().at(0)->sizeHint().width());
    }
};

QTEST_MAIN(TestArtifactChipsRow)
#include "tst_ArtifactChipsRow.moc"
