// Real cells in the message list: a reasoning card opened inside its cell gives its row the
// new height, and the rows above the reader keep the reading position while it opens; a
// reply of megabytes shows once its text is prepared, the newest text of it winning, and a
// preparation that ends after its chat closed touches nothing.

#include "Views/Transcript/MessageListView.h"

#include "HeldPreparations.h"
#include "Models/Transcript/BubbleText.h"
#include "TranscriptFixtures.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/Transcript/ChatReasoningCardView.h"
#include "Views/Transcript/ChatRowCell.h"
#include "Views/Transcript/MessageBubbleView.h"

#include <QApplication>
#include <QClipboard>

#include <QTest>

using namespace Fixtures;

class TestMessageListViewCells : public QObject {
    Q_OBJECT

    static MessageListView::Row row(ChatRowItem item)
    {
        auto inputs = std::make_shared<ChatRowCellInputs>();
        inputs->item = std::move(item);
        inputs->title = QStringLiteral("Mira");
        inputs->stepsSettled = true;
        MessageListView::Row out;
        out.id = inputs->item.scrollId();
        out.inputs = inputs;
        out.make = [inputs] { return new ChatRowCell(*inputs); };
        return out;
    }

    // A reply long enough to be prepared off the main thread, starting with `opening`.
    static QString longReply(const QString& opening)
    {
        return opening + QStringLiteral(" lorem ipsum dolor sit amet").repeated(BubbleTextPreparation::apartFrom / 27 + 1);
    }

    static MessageBubbleView* bubbleOf(const MessageListView& list, qint64 id)
    {
        auto* cell = qobject_cast<ChatRowCell*>(list.widgetFor(id));
        return cell ? qobject_cast<MessageBubbleView*>(cell->view()) : nullptr;
    }

private Q_SLOTS:
    void openedCardResizesItsRow()
    {
        MessageListView list;
        list.resize(600, 400);
        QList<MessageListView::Row> rows;
        for (qint64 id = 1; id <= 40; ++id)
            rows.append(row(ChatRowItem::single(reply(id * 10, QStringLiteral("Reply %1").arg(id)))));
        rows.insert(20, row(ChatRowItem::stepGroup(step(1000), {step(1001), step(1002)},
                                                   step(1003, QStringLiteral("{'status':'done'}")))));
        list.setRows(rows);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        // The reader reads a reply below the card, the card in view above it.
        list.scrollToRow(1000);
        list.scrollToRow(list.rows().at(21).id);
        const qsizetype index = *list.indexOf(1000);
        const int folded = list.rowHeight(index);
        const MessageListView::Anchor before = *list.anchor();
        auto* card = qobject_cast<ChatReasoningCardView*>(qobject_cast<ChatRowCell*>(list.widgetFor(1000))->view());
        QVERIFY(card);
        card->toggle();
        QTRY_VERIFY(!card->isMoving());
        QTRY_COMPARE(list.rowHeight(index), card->heightForWidth(list.columnWidth()));
        QVERIFY(list.rowHeight(index) > folded);
        QCOMPARE(*list.anchor(), before);
    }

    // The reply is edited while its first text is prepared: the row shows the newer text,
    // also when the older preparation ends last, and takes the newer text's height.
    void anEditWhilePreparingShowsTheNewerText()
    {
        HeldPreparations held;
        MessageListView list;
        list.resize(600, 400);
        list.setRows({row(ChatRowItem::single(reply(7, longReply(QStringLiteral("First draft.")))))});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QString edited = longReply(QStringLiteral("Second draft."));
        list.setRows({row(ChatRowItem::single(reply(7, edited)))});
        QCOMPARE(held.jobs.size(), 2);

        held.run(1); // the newer text is ready first
        held.run(0);
        MessageBubbleView* bubble = bubbleOf(list, 7);
        QVERIFY(bubble);
        QTRY_VERIFY(!bubble->isPreparing());
        QCoreApplication::processEvents();
        QCOMPARE(bubbleOf(list, 7), bubble);
        QVERIFY(bubble->markdownView()->text().startsWith(QStringLiteral("Second draft.")));
        bubble->copyText();
        QCOMPARE(QApplication::clipboard()->text(), edited);
        QTRY_COMPARE(list.rowHeight(0), bubble->heightForWidth(list.columnWidth()));
    }

    // The chat closes (the list shows another one) while a long reply is prepared: when the
    // preparation ends nothing is shown, made or measured again; the text is kept, so the
    // chat opened again shows it at once.
    void aChatClosedWhilePreparingTouchesNothing()
    {
        HeldPreparations held;
        MessageListView list;
        list.resize(600, 400);
        const ChatMessage longOne = reply(8, longReply(QStringLiteral("Long.")));
        list.setRows({row(ChatRowItem::single(longOne))});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(held.jobs.size(), 1);

        list.setRows({row(ChatRowItem::single(reply(9, QStringLiteral("Another chat."))))});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        const qint64 made = list.widgetsMade();
        const int height = list.rowHeight(0);
        held.runAll();
        QCoreApplication::processEvents();
        QCOMPARE(list.liveRowIds(), QList<qint64>{9});
        QCOMPARE(list.widgetsMade(), made);
        QCOMPARE(list.rowHeight(0), height);
        QVERIFY(bubbleOf(list, 9)->markdownView()->text() == QStringLiteral("Another chat."));

        QVERIFY(BubbleText::held(longOne));
        list.setRows({row(ChatRowItem::single(longOne))});
        QCoreApplication::processEvents();
        QVERIFY(held.jobs.isEmpty());
        QVERIFY(!bubbleOf(list, 8)->isPreparing());
    }
};

QTEST_MAIN(TestMessageListViewCells)
#include "tst_MessageListViewCells.moc"
