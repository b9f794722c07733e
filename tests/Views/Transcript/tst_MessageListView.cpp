#include "Views/Transcript/MessageListView.h"

#include "Views/Widgets/RowViewState.h"
#include "Views/Widgets/Theme.h"

#include <QApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTest>

namespace {

// A row whose height depends on nothing but what the test sets.
class Block : public QWidget {
public:
    explicit Block(int height) : m_height(height) {}
    void setBlockHeight(int height)
    {
        m_height = height;
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override { return m_height; }
    QSize sizeHint() const override { return QSize(100, m_height); }

private:
    int m_height;
};

// A row that notes every width it is measured at.
class Measured : public Block {
public:
    explicit Measured(QList<int>* widths) : Block(120), m_widths(widths) {}
    int heightForWidth(int width) const override
    {
        m_widths->append(width);
        return Block::heightForWidth(width);
    }

private:
    QList<int>* m_widths;
};

// A row the reader can unfold: taller while unfolded.
class Foldable : public Block, public RowViewState {
public:
    Foldable() : Block(80) {}
    bool unfolded() const { return m_unfolded; }
    void setUnfolded(bool unfolded)
    {
        m_unfolded = unfolded;
        setBlockHeight(unfolded ? 300 : 80);
    }
    QVariant rowViewState() const override { return m_unfolded ? QVariant(true) : QVariant(); }
    void restoreRowViewState(const QVariant& state) override { setUnfolded(state.toBool()); }

private:
    bool m_unfolded = false;
};

struct Chat {
    QList<int> heights;
    QList<quint64> revisions;

    QList<MessageListView::Row> rows() const
    {
        QList<MessageListView::Row> out;
        for (qsizetype i = 0; i < heights.size(); ++i) {
            MessageListView::Row row;
            row.id = 1000 + i;
            row.revision = revisions.value(i);
            const int height = heights.at(i);
            row.make = [height] { return new Block(height); };
            row.estimate = 90; // deliberately off: rows are measured as they come near
            out.append(row);
        }
        return out;
    }
};

// A row that paints itself: a colour of its own, a dark band across its top and a light
// one across its middle, so that a row drawn in the wrong place shows.
class Painted : public Block {
public:
    Painted(int height, int hue) : Block(height), m_hue(hue) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromHsv(m_hue, 120, 230));
        p.fillRect(QRect(0, 0, width(), 6), Qt::black);
        p.fillRect(QRect(0, height() / 2, width(), 3), Qt::white);
    }

private:
    int m_hue;
};

// The regions the viewport is asked to paint.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* watched) { watched->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

qint64 area(const QRegion& region)
{
    qint64 total = 0;
    for (const QRect& r : region)
        total += qint64(r.width()) * r.height();
    return total;
}

// Where a row's widget stands in the viewport.
int viewportY(const MessageListView& list, qint64 id)
{
    QWidget* widget = list.widgetFor(id);
    return widget ? widget->y() : std::numeric_limits<int>::min();
}

} // namespace

class TestMessageListView : public QObject {
    Q_OBJECT
    std::unique_ptr<MessageListView> list;
    Chat chat;

private Q_SLOTS:
    // Rows set on a list resized but not yet shown are measured at the width it shows them
    // at, once: not at the width it had before, and again when it appears.
    void rowsSetBeforeTheFirstShowingAreMeasuredOnce()
    {
        QList<int> widths;
        MessageListView list;
        // As the transcript has it: its scroll bar lies over the rows and never narrows them.
        list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list.resize(760, 900);
        QList<MessageListView::Row> rows;
        for (int i = 0; i < 12; ++i) {
            MessageListView::Row row;
            row.id = i + 1;
            row.make = [&widths] { return new Measured(&widths); };
            rows.append(row);
        }
        list.setRows(rows);
        list.scrollToBottom();
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(!widths.isEmpty());
        QCOMPARE(QSet<int>(widths.begin(), widths.end()), QSet<int>{list.columnWidth()});
        QVERIFY(list.isAtBottom());
    }

    void init()
    {
        chat = Chat{};
        for (int i = 0; i < 2000; ++i) {
            chat.heights.append(60 + (i * 37) % 140);
            chat.revisions.append(0);
        }
        list = std::make_unique<MessageListView>();
        list->resize(500, 700);
        list->show();
        list->setRows(chat.rows());
    }
    void cleanup() { list.reset(); }

    void opensAtTheEndWithFewWidgets()
    {
        QVERIFY(list->isAtBottom());
        QVERIFY(list->widgetFor(1000 + 1999));
        // Only the rows in or near the viewport are widgets.
        QVERIFY2(list->liveRowIds().size() < 40, qPrintable(QString::number(list->liveRowIds().size())));
        QVERIFY(!list->widgetFor(1000));
    }

    // A chat just opened makes the rows the viewport shows before its first frame; the rows
    // above them come in idle slices, and nothing the reader sees moves as they do.
    void aChatJustOpenedMakesWhatItShowsFirst()
    {
        MessageListView fresh;
        fresh.resize(500, 700);
        fresh.show();
        fresh.setRows(chat.rows());
        QVERIFY(fresh.isAtBottom());
        const QList<qint64> shownIds = fresh.liveRowIds();
        QVERIFY(fresh.rowsAhead() > 0);
        QHash<qint64, int> placed;
        for (qint64 id : std::as_const(shownIds))
            placed.insert(id, viewportY(fresh, id));

        for (int turn = 0; turn < 100 && fresh.rowsAhead() > 0; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(fresh.rowsAhead(), 0);
        QVERIFY(fresh.isAtBottom());
        QVERIFY(fresh.liveRowIds().size() > shownIds.size());
        for (qint64 id : std::as_const(shownIds))
            QCOMPARE(viewportY(fresh, id), placed.value(id));
    }

    void scrollToRowIsExact_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 777;
        QTest::newRow("far from the end") << 1500;
        QTest::newRow("near the start") << 3;
    }
    void scrollToRowIsExact()
    {
        QFETCH(int, row);
        list->scrollToRow(1000 + row);
        QCOMPARE(list->scrollOffset(), list->rowTop(row));
        QCOMPARE(viewportY(*list, 1000 + row), 0);
        // Every row from the top down to the target was measured at its true height.
        QCOMPARE(list->rowHeight(row), chat.heights.at(row));
    }

    // The rows above the reading position change height; what the reader sees stays put.
    void heightsAboveKeepTheReadingPosition()
    {
        list->scrollToRow(1000 + 1200);
        list->verticalScrollBar()->setValue(list->scrollOffset() + 35); // part-way into the row
        const MessageListView::Anchor before = *list->anchor();
        const int yBefore = viewportY(*list, 1000 + 1201);

        // Far above (never measured) and just above (live widgets): both grow.
        for (int i : {10, 11, 500, 1190, 1195, 1199}) {
            chat.heights[i] += 150;
            chat.revisions[i] += 1;
        }
        list->setRows(chat.rows());
        QCOMPARE(*list->anchor(), before);
        QCOMPARE(viewportY(*list, 1000 + 1201), yBefore);

        // A live row above the viewport grows inside its widget.
        auto* above = static_cast<Block*>(list->widgetFor(1000 + 1198));
        QVERIFY(above);
        above->setBlockHeight(400);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(*list->anchor(), before);
        QCOMPARE(viewportY(*list, 1000 + 1201), yBefore);
        QCOMPARE(list->rowHeight(1198), 400);
    }

    void widthChangeKeepsTheReadingPosition()
    {
        list->scrollToRow(1000 + 900);
        const MessageListView::Anchor before = *list->anchor();
        list->resize(900, 700);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(*list->anchor(), before);
        QCOMPARE(viewportY(*list, 1000 + 900), 0);
    }

    // An unchanged row keeps its widget; a changed one gets a new one; only they are made.
    void onlyChangedRowsAreRebuilt()
    {
        QPointer<QWidget> last = list->widgetFor(1000 + 1999);
        QPointer<QWidget> previous = list->widgetFor(1000 + 1998);
        const qint64 made = list->widgetsMade();
        chat.heights[1999] = 300;
        chat.revisions[1999] += 1;
        list->setRows(chat.rows(), MessageListView::Range{0, 1999});
        QVERIFY(!last);
        QVERIFY(previous);
        QCOMPARE(list->widgetsMade(), made + 1);
        QVERIFY(list->isAtBottom()); // the end stays in view while it grows
    }

    // Appending a message lays the list out (and repaints it) once: the arrival of the new
    // row's widget, handled by the event loop after, changes no height and so makes no
    // second layout; a row whose height did change still does.
    void anAppendLaysOutOnce()
    {
        class Counting : public MessageListView {
        public:
            int layouts = 0;

        protected:
            void laidOut() override { ++layouts; }
        };
        Counting counting;
        counting.resize(500, 700);
        counting.show();
        QList<MessageListView::Row> rows = chat.rows();
        counting.setRows(rows);
        QCoreApplication::sendPostedEvents();
        counting.layouts = 0;
        MessageListView::Row added;
        added.id = 5000;
        added.make = [] { return new Block(120); };
        rows.append(added);
        counting.setRows(rows, MessageListView::Range{0, rows.size() - 1});
        QCoreApplication::sendPostedEvents();
        QCOMPARE(counting.layouts, 1);
        QVERIFY(counting.isAtBottom());

        static_cast<Block*>(counting.widgetFor(5000))->setBlockHeight(200);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(counting.layouts, 2);
        QCOMPARE(counting.rowHeight(rows.size() - 1), 200);
        QVERIFY(counting.isAtBottom());
    }

    // The viewport paints its own background: below the last row the list shows its
    // background colour, in both appearances.
    void theBackgroundIsPaintedBelowTheRows_data()
    {
        QTest::addColumn<Appearance>("appearance");
        QTest::newRow("light") << Appearance::Light;
        QTest::newRow("dark") << Appearance::Dark;
    }
    void theBackgroundIsPaintedBelowTheRows()
    {
        QFETCH(Appearance, appearance);
        MessageListView shortList;
        Theme::setAppearance(&shortList, appearance);
        shortList.resize(400, 500);
        shortList.setRows(Chat{{60}, {0}}.rows());
        const QImage drawn = shortList.grab().toImage();
        const QColor wanted = shortList.viewport()->palette().color(shortList.viewport()->backgroundRole());
        QCOMPARE(QColor(drawn.pixel(200, 450)), wanted);
        QCOMPARE(QColor(drawn.pixel(5, 300)), wanted);
    }

    // What the reader unfolded belongs to the row: a changed row's new widget and a widget
    // made again after scrolling away come back unfolded, at their unfolded height; a row
    // that left the transcript and returns starts folded.
    void readerStateOutlivesTheWidget()
    {
        QList<MessageListView::Row> rows = chat.rows();
        const qint64 foldable = 1000 + 1990;
        rows[1990].make = [] { return new Foldable; };
        rows[1990].revision = 1;
        list->setRows(rows);
        auto widget = [&] { return dynamic_cast<Foldable*>(list->widgetFor(foldable)); };
        QVERIFY(widget());
        widget()->setUnfolded(true);
        QCoreApplication::sendPostedEvents();

        rows[1990].revision = 2; // its content changed: a new widget
        QPointer<QWidget> old = list->widgetFor(foldable);
        list->setRows(rows);
        QVERIFY(!old);
        QVERIFY(widget() && widget()->unfolded());
        QCOMPARE(list->rowHeight(1990), 300);

        list->scrollToRow(1000 + 100);
        QVERIFY(!widget());
        list->scrollToRow(foldable);
        QVERIFY(widget() && widget()->unfolded());
        QCOMPARE(list->rowHeight(1990), 300);

        QList<MessageListView::Row> without = rows;
        without.removeAt(1990);
        list->setRows(without);
        list->setRows(rows);
        list->scrollToRow(foldable);
        QVERIFY(widget() && !widget()->unfolded());
    }

    // Scrolling moves what is drawn with the rows and draws only what comes into view; what
    // the window shows is, after every step (rows made, rows let go, rows measured at last
    // and moving what follows), what drawing everything afresh shows.
    void aScrollDrawsOnlyWhatCameIntoView()
    {
        QList<MessageListView::Row> rows;
        for (int i = 0; i < 300; ++i) {
            MessageListView::Row row;
            row.id = 7000 + i;
            const int height = 60 + (i * 53) % 170;
            row.make = [height, i] { return new Painted(height, (i * 47) % 360); };
            row.estimate = 90;
            row.hairline = i % 3 == 0;
            rows.append(row);
        }
        MessageListView painted;
        painted.resize(500, 600);
        painted.show();
        painted.setRows(rows);
        QVERIFY(QTest::qWaitForWindowExposed(&painted));
        QCoreApplication::processEvents();
        QScreen* screen = painted.screen();
        const auto shown = [&] { return screen->grabWindow(painted.winId()).toImage().convertToFormat(QImage::Format_RGB32); };
        const auto fresh = [&] { return painted.grab().toImage().convertToFormat(QImage::Format_RGB32); };
        QCOMPARE(shown(), fresh());

        PaintLog log(painted.viewport());
        QScrollBar* bar = painted.verticalScrollBar();
        bar->setValue(bar->value() - 40);
        QCoreApplication::processEvents();
        QVERIFY2(area(log.painted) <= 41 * painted.viewport()->width(),
                 qPrintable(QString::number(area(log.painted))));
        QCOMPARE(shown(), fresh());

        for (int step = 0; step < 60 && bar->value() > 0; ++step) {
            bar->setValue(bar->value() - 130);
            QCoreApplication::processEvents();
            // Rows made ahead in the idle slice after the frame move the scroll bar's handle:
            // it is drawn with the next frame.
            QCoreApplication::sendPostedEvents();
            if (shown() != fresh())
                QFAIL(qPrintable(QStringLiteral("step %1: the window shows other pixels than a fresh drawing").arg(step)));
        }
    }

    // Rows that change at the end of a list the viewport follows: what the window shows
    // afterwards is what drawing everything afresh shows, and when the rows that stay only
    // moved up together (rows appended, the oldest let go) their pixels move with them and
    // only where the new rows stand (with the padding below them) is drawn.
    void anAppendDrawsOnlyTheNewRows_data()
    {
        QTest::addColumn<QList<int>>("added");
        QTest::addColumn<bool>("dropFirst");
        QTest::addColumn<int>("lastHeight"); // 0: the last row stays as it is
        QTest::addColumn<bool>("onlyTheNew");
        QTest::newRow("one row") << QList<int>{130} << false << 0 << true;
        QTest::newRow("one row, the oldest goes") << QList<int>{130} << true << 0 << true;
        QTest::newRow("two rows, one with a hairline") << QList<int>{70, 95} << false << 0 << true;
        QTest::newRow("the last row shrinks") << QList<int>{} << false << 40 << false;
        QTest::newRow("a row, and the last one grows") << QList<int>{60} << false << 260 << false;
    }
    void anAppendDrawsOnlyTheNewRows()
    {
        QFETCH(QList<int>, added);
        QFETCH(bool, dropFirst);
        QFETCH(int, lastHeight);
        QFETCH(bool, onlyTheNew);
        struct Look {
            int height;
            int hue;
            quint64 revision = 0;
        };
        QList<Look> looks;
        for (int i = 0; i < 40; ++i)
            looks.append({60 + (i * 53) % 170, (i * 47) % 360});
        const auto rowsOf = [](const QList<Look>& looks, qint64 firstId) {
            QList<MessageListView::Row> rows;
            for (qsizetype i = 0; i < looks.size(); ++i) {
                MessageListView::Row row;
                row.id = firstId + i;
                const Look look = looks.at(i);
                row.revision = look.revision;
                row.make = [look] { return new Painted(look.height, look.hue); };
                row.estimate = 90;
                row.hairline = (firstId + i) % 3 == 0;
                rows.append(row);
            }
            return rows;
        };
        MessageListView painted;
        painted.resize(500, 600);
        painted.show();
        painted.setRows(rowsOf(looks, 7000));
        QVERIFY(QTest::qWaitForWindowExposed(&painted));
        QCoreApplication::processEvents();
        QVERIFY(painted.isAtBottom());
        QScreen* screen = painted.screen();
        const auto shown = [&] { return screen->grabWindow(painted.winId()).toImage().convertToFormat(QImage::Format_RGB32); };
        const auto fresh = [&] { return painted.grab().toImage().convertToFormat(QImage::Format_RGB32); };
        QCOMPARE(shown(), fresh());

        qint64 firstId = 7000;
        int newHeight = MessageListView::endPadding;
        for (int height : added) {
            looks.append({height, int(looks.size() * 47) % 360});
            newHeight += MessageListView::rowSpacing + height + ((firstId + looks.size() - 1) % 3 == 0 ? 17 : 0);
        }
        if (lastHeight) {
            Look& last = looks[39];
            last.height = lastHeight;
            last.revision += 1;
        }
        if (dropFirst) {
            looks.removeFirst();
            ++firstId;
        }
        PaintLog log(painted.viewport());
        painted.setRows(rowsOf(looks, firstId));
        QCoreApplication::processEvents();
        QVERIFY(painted.isAtBottom());
        if (onlyTheNew)
            QVERIFY2(area(log.painted) <= qint64(newHeight) * painted.viewport()->width(),
                     qPrintable(QStringLiteral("%1 painted for %2").arg(area(log.painted)).arg(newHeight * painted.viewport()->width())));
        QCOMPARE(shown(), fresh());
    }

    // An older page put in front of the rows the reader sees: nothing the reader sees moves,
    // not at once and not as the new rows are made and measured in idle time (their
    // estimates are far off); none of them is made before the event loop is idle, and once
    // it has been, those near the viewport are widgets at their true heights.
    void rowsPutInFrontWaitForIdleTime()
    {
        list->scrollToRow(1000 + 2);
        list->verticalScrollBar()->setValue(list->scrollOffset() + 20);
        const MessageListView::Anchor before = *list->anchor();
        const int yBefore = viewportY(*list, 1000 + 3);
        QVERIFY(yBefore != std::numeric_limits<int>::min());

        QList<MessageListView::Row> rows;
        QList<int> heights;
        for (int i = 0; i < 30; ++i) {
            MessageListView::Row row;
            row.id = 500 + i;
            const int height = 50 + (i * 71) % 230;
            heights.append(height);
            row.make = [height] { return new Block(height); };
            row.estimate = 90;
            rows.append(row);
        }
        const qint64 made = list->widgetsMade();
        list->setRows(rows + chat.rows());
        QCOMPARE(*list->anchor(), before);
        QCOMPARE(viewportY(*list, 1000 + 3), yBefore);
        QCOMPARE(list->widgetsMade(), made);
        QVERIFY(list->rowsAhead() > 0);

        for (int turn = 0; turn < 100 && list->rowsAhead() > 0; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(list->rowsAhead(), 0);
        QCOMPARE(*list->anchor(), before);
        QCOMPARE(viewportY(*list, 1000 + 3), yBefore);
        QVERIFY(list->widgetFor(500 + 29));
        QCOMPARE(list->rowHeight(29), heights.at(29));

        list->scrollToRow(500 + 4);
        QCOMPARE(list->scrollOffset(), list->rowTop(4));
        QCOMPARE(list->rowHeight(4), heights.at(4));
    }

    // Rows put in front are made in idle slices of at most 4 ms, nearest the viewport first:
    // a slice starts no row it expects to run past its end, judging by what the rows made
    // before cost per point of their counted height, though every slice makes one. Each
    // row's making costs what the table says on the list's clock.
    void aSliceStartsNoRowItExpectsToOverrun_data()
    {
        QTest::addColumn<QList<int>>("heights"); // nearest the viewport first
        QTest::addColumn<QList<int>>("costs");   // microseconds
        QTest::addColumn<QList<qint64>>("slices"); // rows made by each slice
        QTest::newRow("rows alike fill the slice")
            << QList<int>{100, 100, 100, 100, 100, 100} << QList<int>{1000, 1000, 1000, 1000, 1000, 1000}
            << QList<qint64>{4, 2};
        QTest::newRow("a long report after short rows waits for a slice of its own")
            << QList<int>{100, 100, 100, 1000, 100, 100} << QList<int>{500, 500, 500, 5000, 500, 500}
            << QList<qint64>{3, 1, 2};
        QTest::newRow("a row dearer than a slice is still made, alone")
            << QList<int>{100, 100} << QList<int>{9000, 9000} << QList<qint64>{1, 1};
    }
    void aSliceStartsNoRowItExpectsToOverrun()
    {
        QFETCH(QList<int>, heights);
        QFETCH(QList<int>, costs);
        QFETCH(QList<qint64>, slices);
        class Logged : public MessageListView {
        public:
            QList<qint64> made;
            void laidOut() override
            {
                const qint64 total = widgetsMade();
                if (total != last)
                    made.append(total - last);
                last = total;
            }
            qint64 last = 0;
        };
        Logged list;
        qint64 now = 0;
        list.setSliceClock([&now] { return now; });
        list.resize(500, 2000); // the rows put in front all lie within a viewport's height of it
        list.show();
        list.setRows(chat.rows());
        list.scrollToRow(1000);
        QCoreApplication::processEvents();
        list.made.clear();
        list.last = list.widgetsMade();

        QList<MessageListView::Row> rows;
        for (qsizetype i = heights.size() - 1; i >= 0; --i) {
            MessageListView::Row row;
            row.id = 500 + i;
            const int height = heights.at(i);
            const qint64 cost = qint64(costs.at(i)) * 1000;
            row.make = [&now, height, cost] {
                now += cost;
                return new Block(height);
            };
            row.estimate = height;
            rows.append(row);
        }
        list.setRows(rows + chat.rows());
        QCOMPARE(list.rowsAhead(), heights.size());
        QVERIFY(list.made.isEmpty());
        for (int turn = 0; turn < 100 && list.rowsAhead() > 0; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(list.rowsAhead(), 0);
        QCOMPARE(list.made, slices);
    }

    // A scroll's frame makes the rows that come into view, at once and at their true height,
    // and no other: rows it brings near wait for idle time (also a row a step brings near
    // and the next step, before any idle time, brings into view). What the reader saw moves
    // by the scroll's distance exactly, though the rows made above it were counted with far
    // off estimates; nor does it move while the waiting rows are made in idle slices, after
    // which the rows near the viewport are widgets at their true heights.
    void aScrollMakesOnlyWhatComesIntoView_data()
    {
        QTest::addColumn<QList<int>>("steps"); // points scrolled up, one frame each
        QTest::newRow("wheel steps") << QList<int>{120, 120, 120, 120, 120, 120};
        QTest::newRow("a step, then one beyond the band") << QList<int>{120, 2600, 120};
        QTest::newRow("a step, then onto the rows it brought near") << QList<int>{120, 700};
    }
    void aScrollMakesOnlyWhatComesIntoView()
    {
        QFETCH(QList<int>, steps);
        list->scrollToRow(1000 + 1500);
        QCoreApplication::processEvents();
        QCOMPARE(list->rowsAhead(), 0);
        QScrollBar* bar = list->verticalScrollBar();
        const int viewportHeight = list->viewport()->height();
        const auto inView = [&](qsizetype index) {
            const int s = list->scrollOffset();
            return list->rowTop(index) + list->rowHeight(index) > s && list->rowTop(index) < s + viewportHeight;
        };
        // The lowest row in view: it is measured, and stays in view after a step up that is
        // shorter than the viewport.
        const auto lowestInView = [&] {
            qsizetype index = *list->indexOf(list->anchor()->id);
            while (index + 1 < 2000 && inView(index + 1))
                ++index;
            return index;
        };
        for (int step : steps) {
            const QList<qint64> before = list->liveRowIds();
            const qsizetype seen = lowestInView();
            const int yBefore = viewportY(*list, 1000 + seen);
            bar->setValue(bar->value() - step);
            if (step < viewportHeight - 200)
                QCOMPARE(viewportY(*list, 1000 + seen), yBefore + step);
            // A step shorter than the viewport keeps a measured row in view, which holds the
            // position: nothing moves the rows made. Beyond it, the rows made move what follows
            // them, and a row made in view may be pushed out.
            if (step < viewportHeight - 200)
                for (qint64 id : list->liveRowIds()) {
                    const qsizetype index = *list->indexOf(id);
                    if (!before.contains(id))
                        QVERIFY2(inView(index), qPrintable(QStringLiteral("row %1 made out of view").arg(index)));
                }
            for (qsizetype index = 0; index < 2000; ++index)
                if (inView(index)) {
                    QVERIFY2(list->widgetFor(1000 + index), qPrintable(QStringLiteral("row %1 in view").arg(index)));
                    QCOMPARE(list->rowHeight(index), chat.heights.at(index));
                }
        }
        QVERIFY(list->rowsAhead() > 0);

        const qsizetype seen = lowestInView();
        const int yBefore = viewportY(*list, 1000 + seen);
        for (int turn = 0; turn < 200 && list->rowsAhead() > 0; ++turn) {
            QCoreApplication::processEvents();
            QCOMPARE(viewportY(*list, 1000 + seen), yBefore);
        }
        QCOMPARE(list->rowsAhead(), 0);
        const int s = list->scrollOffset();
        for (qsizetype index = 0; index < 2000; ++index) {
            const int top = list->rowTop(index);
            if (top + list->rowHeight(index) >= s - viewportHeight && top <= s + 2 * viewportHeight) {
                QVERIFY2(list->widgetFor(1000 + index), qPrintable(QStringLiteral("row %1 near the viewport").arg(index)));
                QCOMPARE(list->rowHeight(index), chat.heights.at(index));
            }
        }
    }

    void followsTheEndOnlyWhileAtTheEnd()
    {
        chat.heights.append(120);
        chat.revisions.append(0);
        list->setRows(chat.rows());
        QVERIFY(list->isAtBottom());
        QVERIFY(list->widgetFor(1000 + 2000));

        list->scrollToRow(1000 + 100);
        const MessageListView::Anchor before = *list->anchor();
        chat.heights.append(120);
        chat.revisions.append(0);
        list->setRows(chat.rows());
        QCOMPARE(*list->anchor(), before);
    }
};

QTEST_MAIN(TestMessageListView)
#include "tst_MessageListView.moc"
