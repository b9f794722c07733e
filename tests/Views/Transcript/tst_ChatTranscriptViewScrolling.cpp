// The transcript keeps the reading position: revealing earlier rows, loading an older
// page and a reply arriving while the reader is up never move what the reader sees; at
// the bottom it follows the newest message. Exact pixel positions, offscreen.

#include "App/Shell/TranscriptWiring.h"
#include "Views/Transcript/ChatTranscriptView.h"

#include "ChatViewModelTestSupport.h"
#include "ViewModels/Transcript/MessageListModel.h"
#include "Views/Transcript/EarlierMessagesButton.h"
#include "Views/Transcript/InteractiveTickBar.h"
#include "Views/Transcript/JumpToLatestButton.h"
#include "Views/Transcript/TickScrollBarOverlay.h"
#include "Views/Transcript/TypingDots.h"
#include "Views/Markdown/MDTableView.h"
#include "Views/Markdown/MarkdownText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWheelEvent>
#include <QScrollBar>
#include <QTest>

using namespace ChatTest;

class TestChatTranscriptViewScrolling : public QObject {
    Q_OBJECT
    ChatBench bench;
    std::unique_ptr<MessageListModel> list;
    std::unique_ptr<ChatTranscriptView> view;

    // A shown transcript of a chat whose service holds messages 1..count (50 loaded), the
    // newest a reply of `newest` when one is given.
    void openChatOf(qint64 count, const QString& newest = {})
    {
        for (qint64 id = 1; id <= count; ++id) {
            if (id == count && !newest.isEmpty()) {
                bench.chat->store(message(id, QStringLiteral("assistant"), newest));
                continue;
            }
            bench.chat->store(message(id, id % 2 ? QStringLiteral("user") : QStringLiteral("assistant"),
                                      QStringLiteral("message %1 ").arg(id).repeated(int(id % 7) * 6 + 1)));
        }
        bench.model = makeModel(*bench.f, *bench.cache, bench.time);
        list = std::make_unique<MessageListModel>(*bench.model, transcriptServices(*bench.f->client));
        // The automatic reveal stays out of the way: the clock stands before the opening.
        *bench.time.offset = -std::chrono::hours(1);
        runTask(bench.model->start());
        QTRY_VERIFY(bench.model->history().isInStep()); // the stream's first "ready" has caught up
        view = std::make_unique<ChatTranscriptView>(*list);
        view->resize(700, 600);
        view->show();
        drainEvents();
        QVERIFY(view->isAtBottom());
    }
    // Where the row's top stands in the viewport.
    int viewportY(qint64 id) const { return view->rowTop(*view->indexOf(id)) - view->scrollOffset(); }
    void scrollTo(int value)
    {
        view->verticalScrollBar()->setValue(value);
        drainEvents();
    }

private Q_SLOTS:
    void init() { bench.setUp(); }
    void cleanup()
    {
        view.reset();
        if (list)
            list->leave();
        drainEvents();
        list.reset();
        bench.tearDown();
    }

    void revealAndOlderPagesKeepTheTopRow()
    {
        openChatOf(200);
        scrollTo(0);
        QVERIFY(view->earlierButtonTop().has_value());
        QVERIFY(!list->isLoadingOlderHere()); // 26 rows hidden: no page fetched yet
        qint64 top = list->rows().constFirst().scrollId();
        int y = viewportY(top);
        QVERIFY(y > 0); // below the earlier button

        // The earlier button: 16 of the 26 hidden rows revealed above, and with only 10
        // left hidden the next page is fetched in the background.
        auto* button = qobject_cast<EarlierMessagesButton*>(view->widgetFor(ChatTranscriptView::earlierRowId()));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        drainEvents();
        QCOMPARE(list->renderWindow(), 40);
        QVERIFY(list->rows().constFirst().scrollId() != top);
        QCOMPARE(viewportY(top), y);
        QTRY_VERIFY(!list->isLoadingOlderHere());
        QCOMPARE(bench.model->messages().size(), 100);
        drainEvents();
        QCOMPARE(list->renderWindow(), 40);
        QCOMPARE(viewportY(top), y);

        // Every loaded row shown, the reader at the top: the next page loads while the
        // button says so and takes no clicks; it arrives hidden and moves nothing.
        bench.chat->closeGate();
        list->setRenderWindow(100);
        scrollTo(0);
        QVERIFY(list->isLoadingOlderHere());
        auto* loading = qobject_cast<EarlierMessagesButton*>(view->widgetFor(ChatTranscriptView::earlierRowId()));
        QVERIFY(loading);
        QVERIFY(loading->isLoading());
        QCOMPARE(loading->text(), QStringLiteral("LOADING EARLIER MESSAGES"));
        QVERIFY(!loading->isEnabled());
        top = list->rows().constFirst().scrollId();
        y = viewportY(top);
        bench.chat->openGate();
        QTRY_VERIFY(!list->isLoadingOlderHere());
        QCOMPARE(bench.model->messages().size(), 150);
        drainEvents();
        QCOMPARE(viewportY(top), y);
    }

    void replyWhileReadingKeepsThePosition()
    {
        openChatOf(100);
        scrollTo(view->verticalScrollBar()->maximum() / 2);
        const MessageListView::Anchor before = *view->anchor();
        const int y = viewportY(before.id);
        QVERIFY(!list->isNearBottom());
        QVERIFY(view->jumpButton()->isShown());

        bench.chat->push(message(101, QStringLiteral("assistant"), QStringLiteral("A long reply. ").repeated(40)));
        QTRY_COMPARE(bench.model->messages().size(), 51);
        drainEvents();
        // The oldest drawn row left the window above; what the reader sees stays put.
        QCOMPARE(*view->anchor(), before);
        QCOMPARE(viewportY(before.id), y);
    }

    // Narrower, wider, shorter: the row at the viewport's top stays at the top, the same
    // distance into it, while the heights of the rows change with the width.
    void resizeKeepsThePosition_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("narrower") << QSize(420, 600);
        QTest::newRow("wider") << QSize(1100, 600);
        QTest::newRow("shorter") << QSize(700, 350);
    }
    void resizeKeepsThePosition()
    {
        QFETCH(QSize, size);
        openChatOf(100);
        scrollTo(view->verticalScrollBar()->maximum() / 3);
        const MessageListView::Anchor before = *view->anchor();
        view->resize(size);
        drainEvents();
        QCOMPARE(*view->anchor(), before);
    }

    // A wide code block and a wide table in a reply scroll sideways under a sideways wheel
    // and under an ordinary wheel turned with Shift held; an ordinary wheel alone is left to
    // the transcript, which scrolls up and down.
    void wideBlocksScrollSideways_data()
    {
        QTest::addColumn<bool>("table");
        QTest::newRow("code block") << false;
        QTest::newRow("table") << true;
    }
    void wideBlocksScrollSideways()
    {
        QFETCH(bool, table);
        QString header = QStringLiteral("|");
        QString rule = QStringLiteral("|");
        QString cells = QStringLiteral("|");
        for (int c = 1; c <= 14; ++c) {
            header += QStringLiteral(" column header %1 |").arg(c);
            rule += QStringLiteral("---|");
            cells += QStringLiteral(" value %1 |").arg(c);
        }
        const QString reply = QStringLiteral("The export:\n\n```\n") + QStringLiteral("select_every_column, ").repeated(20)
                            + QStringLiteral("\n```\n\n") + header + u'\n' + rule + u'\n' + cells + u'\n';
        openChatOf(100, reply);
        view->grab(); // every row laid out and drawn
        MarkdownText* markdown = nullptr;
        for (MarkdownText* m : view->findChildren<MarkdownText*>())
            if (m->isVisible() && m->text() == reply)
                markdown = m;
        QVERIFY(markdown);
        QWidget* target = markdown;
        QPoint at;
        std::function<int()> offset;
        if (table) {
            auto* grid = markdown->findChild<MDTableView*>();
            QVERIFY(grid && grid->isVisible());
            QVERIFY(grid->contentWidth() > grid->width());
            target = grid;
            at = grid->rect().center();
            offset = [grid] { return grid->scrollOffset(); };
        } else {
            QCOMPARE(markdown->sidewaysBlocks().size(), 1);
            at = markdown->sidewaysBlocks().first().rect.center();
            offset = [markdown] { return markdown->sidewaysBlocks().first().offset; };
        }
        const auto turn = [&](QPoint angle, Qt::KeyboardModifiers modifiers) {
            QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
            return wheel.isAccepted();
        };
        QCOMPARE(offset(), 0);
        QVERIFY(turn(QPoint(0, -120), Qt::ShiftModifier)); // Shift and a notch down: to the right
        QCOMPARE(offset(), 60);
        QVERIFY(!turn(QPoint(0, 120), Qt::NoModifier)); // up and down belong to the transcript
        QCOMPARE(offset(), 60);
        QVERIFY(turn(QPoint(120, 0), Qt::NoModifier)); // a sideways wheel
        QCOMPARE(offset(), 0);
        QVERIFY(turn(QPoint(0, -240), Qt::ShiftModifier | Qt::ControlModifier));
        QCOMPARE(offset(), 120);
    }

    // Within 80 points of the end the transcript follows a new message; the jump button is
    // shown only further up.
    void followsTheReplyNearTheBottom()
    {
        openChatOf(100);
        scrollTo(view->verticalScrollBar()->maximum() - 60);
        QVERIFY(list->isNearBottom());
        QVERIFY(!view->jumpButton()->isShown());
        bench.chat->push(message(101, QStringLiteral("assistant")));
        QTRY_COMPARE(bench.model->messages().size(), 51);
        drainEvents();
        QVERIFY(view->isAtBottom());
        QCOMPARE(view->rows().constLast().id, 101);
    }

    void jumpButtonBringsTheEndBack()
    {
        openChatOf(100);
        scrollTo(0);
        JumpToLatestButton* jump = view->jumpButton();
        QVERIFY(jump->isShown() && jump->isVisible());
        QTRY_COMPARE(jump->shownAmount(), 1.0);
        // In place: centred, its circle 10 points above the transcript's bottom edge.
        const QRect circle = jump->geometry().adjusted(8, 8, -8, -8);
        QCOMPARE(circle.center().x(), view->viewport()->geometry().center().x());
        QCOMPARE(circle.bottom(), view->viewport()->geometry().bottom() - 10);

        QTest::mouseClick(jump, Qt::LeftButton);
        QTRY_VERIFY(view->isAtBottom());
        QVERIFY(!jump->isShown());
        QTRY_VERIFY(!jump->isVisible()); // gone once it has faded out
    }

    // A click on the tick bar's top puts the first section's message at the viewport's top.
    void tickBarJumpsToTheSection()
    {
        openChatOf(100);
        InteractiveTickBar* bar = view->tickBar()->bar();
        QVERIFY(!view->tickBar()->isHidden());
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(10, 0));
        drainEvents();
        QCOMPARE(viewportY(list->rows().constFirst().scrollId()), 0);
        QVERIFY(!view->isAtBottom());
    }

    // Sending from far up with a grown window: back to the base window, at the end. (The
    // top starts a prefetch of older history; it is let finish first — the next test is
    // the send that meets it still running.)
    void sendFromFarUpResetsTheWindow()
    {
        openChatOf(100);
        list->setRenderWindow(50);
        scrollTo(0);
        QTRY_VERIFY(!list->isLoadingOlderHere());
        auto sending = bench.model->sendQuick(QStringLiteral("One more thing"));
        QTRY_COMPARE(list->renderWindow(), 24);
        QTRY_VERIFY(view->isAtBottom());
    }

    // A send while the top's older page is still on its way goes to the end but keeps the
    // window: its rows are being added above, and no load, prefetch or trim crosses a
    // running one.
    void sendDuringAnOlderLoadKeepsTheWindow()
    {
        openChatOf(100);
        list->setRenderWindow(50);
        bench.chat->closeGate();
        scrollTo(0);
        QTRY_VERIFY(list->isLoadingOlderHere());
        auto sending = bench.model->sendQuick(QStringLiteral("One more thing"));
        QTRY_VERIFY(view->isAtBottom());
        QCOMPARE(list->renderWindow(), 50);
        bench.chat->openGate();
        QTRY_VERIFY(!list->isLoadingOlderHere());
        drainEvents();
    }

    // The typing dots move while the reader can see them: scrolled up out of sight (their
    // row still a widget just below the viewport), they stand still, and they move again
    // once scrolled back.
    void typingDotsRestOutOfSight()
    {
        openChatOf(100);
        bench.chat->holdSends();
        auto sending = bench.model->sendQuick(QStringLiteral("One more thing"));
        QTRY_VERIFY(view->indexOf(ChatTranscriptView::workingRowId()));
        drainEvents();
        auto dots = [&]() -> TypingDots* {
            QWidget* row = view->widgetFor(ChatTranscriptView::workingRowId());
            return row ? row->findChild<TypingDots*>() : nullptr;
        };
        QVERIFY(dots());
        QVERIFY(view->isAtBottom());
        QVERIFY(dots()->isAnimating());

        scrollTo(view->scrollOffset() - view->viewport()->height() * 3 / 4);
        QVERIFY(dots()); // kept as a widget near the viewport, below it
        QVERIFY(view->widgetFor(ChatTranscriptView::workingRowId())->y() >= view->viewport()->height());
        QVERIFY(dots()->isVisible());
        QVERIFY(!dots()->isAnimating());

        scrollTo(view->verticalScrollBar()->maximum());
        QVERIFY(dots()->isAnimating());
        bench.chat->releaseSends();
    }
};

QTEST_MAIN(TestChatTranscriptViewScrolling)
#include "tst_ChatTranscriptViewScrolling.moc"
