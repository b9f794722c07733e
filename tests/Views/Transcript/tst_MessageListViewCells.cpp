// Real cells in the message list: a reasoning card opened inside its cell gives its row the
// new height, and the rows above the reader keep the reading position while it opens.

#include "Views/Transcript/MessageListView.h"

#include "TranscriptFixtures.h"
#include "Views/Transcript/ChatReasoningCardView.h"
#include "Views/Transcript/ChatRowCell.h"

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
};

QTEST_MAIN(TestMessageListViewCells)
#include "tst_MessageListViewCells.moc"
