#include "TestSupport.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int rowHeight = 30;

// A page whose scroll area holds, below a block of adjustable height, a box with a note and
// a box inside with another note (notes take up room a box is given beyond what it needs)
// and a column of `count` focusable rows, each a button of one height, the first and every
// `tallEvery`th row after it (when given) three times as tall; a row's widget shows the row
// while its version is the row's version.
struct ColumnPage {
    QWidget window;
    QScrollArea* area = new QScrollArea(&window);
    QWidget* above = new QWidget;
    WindowedColumn* column = nullptr;
    QList<int> versions;
    // Rows made or brought up to date three times as tall.
    QList<bool> grown;
    QList<QPointer<QWidget>> made; // every row widget the column asked for
    int checks = 0;                // how often a widget was checked against its row

    // With `inPlace`, a changed row's widget is brought up to date rather than made again;
    // with `tallAfterFirst`, every row but the first is tall.
    explicit ColumnPage(int count, int viewportRows, int tallEvery = 0, bool inPlace = false, bool tallAfterFirst = false)
        : versions(count, 0)
        , grown(count, tallAfterFirst)
    {
        if (tallAfterFirst)
            grown[0] = false;
        WindowedColumn::Source source;
        source.make = [this, tallEvery](qsizetype index) {
            auto* row = new QPushButton(QStringLiteral("row %1").arg(index));
            row->setFocusPolicy(Qt::StrongFocus);
            const bool tall = (tallEvery > 0 && index % tallEvery == 0) || grown.at(index);
            row->setFixedHeight(tall ? 3 * rowHeight : rowHeight);
            row->setProperty("version", versions.at(index));
            row->setProperty("identity", QString::number(index));
            made.append(row);
            return row;
        };
        source.current = [this](const QWidget* widget, qsizetype index) {
            ++checks;
            return widget->property("version").toInt() == versions.at(index);
        };
        if (inPlace)
            source.update = [this](QWidget* widget, qsizetype index) {
                widget->setProperty("version", versions.at(index));
                widget->setFixedHeight(grown.at(index) ? 3 * rowHeight : rowHeight);
                return true;
            };
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        above->setFixedHeight(0);
        layout->addWidget(above);
        column = new WindowedColumn(std::move(source));
        QWidget* box = column;
        for (const QString& note : {QStringLiteral("Rows"), QStringLiteral("All rows")}) {
            auto* outer = new QWidget;
            auto* inside = new QVBoxLayout(outer);
            inside->setContentsMargins(0, 0, 0, 0);
            inside->addWidget(new QLabel(note));
            inside->addWidget(box);
            box = outer;
        }
        layout->addWidget(box);
        layout->addStretch();
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidget(page);
        auto* outer = new QVBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(area);
        window.resize(300, viewportRows * rowHeight);
        column->setRows(ids(count));
        window.show();
    }

    static QStringList ids(int count)
    {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out.append(QString::number(i));
        return out;
    }

    // Whether a widget the column lists is one it was given and that has not gone.
    bool isAlive(const QWidget* widget) const
    {
        for (const QPointer<QWidget>& each : made)
            if (each && each.data() == widget)
                return true;
        return false;
    }

    QPushButton* row(int i) const { return static_cast<QPushButton*>(column->widgetFor(QString::number(i))); }
    QScrollBar* bar() const { return area->verticalScrollBar(); }
    // A row's place in the viewport, where the column counts it.
    QRect inViewport(int i) const
    {
        const QRect place = *column->placeOf(QString::number(i));
        return QRect(column->mapTo(area->viewport(), place.topLeft()), place.size());
    }
    // The rows the viewport shows, whether or not they have widgets.
    QList<int> shown() const
    {
        QList<int> out;
        for (int i = 0; i < versions.size(); ++i) {
            const QRect there = inViewport(i);
            if (there.bottom() >= 0 && there.top() < area->viewport()->height())
                out.append(i);
        }
        return out;
    }
    // Every row the viewport shows has its widget, visible at the row's place.
    void checkShownRowsExist() const
    {
        const QList<int> rows = shown();
        QVERIFY(!rows.isEmpty());
        for (int i : rows) {
            QPushButton* widget = row(i);
            QVERIFY2(widget && widget->isVisible(), qPrintable(QStringLiteral("row %1").arg(i)));
            QCOMPARE(widget->geometry(), *column->placeOf(QString::number(i)));
        }
    }
};

} // namespace

class TestWindowedColumn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Many rows after those listed are listed a slice a turn, and the rows listed before keep
    // their widgets; rows that do not follow those listed, or few of them, are listed at once,
    // and rows set meanwhile take the place of the slices still to come.
    void manyRowsAreListedInSlices_data()
    {
        QTest::addColumn<int>("listedFirst");
        QTest::addColumn<bool>("leading"); // the rows listed lead the new ones
        QTest::addColumn<bool>("setMeanwhile");
        QTest::addColumn<int>("atOnce"); // listed before the next turn
        QTest::addColumn<int>("atLast");
        QTest::newRow("in slices") << 5 << true << false << 15 << 50;
        QTest::newRow("rows that do not follow those listed") << 5 << false << false << 50 << 50;
        QTest::newRow("a slice's worth more") << 40 << true << false << 50 << 50;
        QTest::newRow("rows set meanwhile") << 5 << true << true << 3 << 3;
    }
    void manyRowsAreListedInSlices()
    {
        QFETCH(int, listedFirst);
        QFETCH(bool, leading);
        QFETCH(bool, setMeanwhile);
        QFETCH(int, atOnce);
        QFETCH(int, atLast);
        ColumnPage page(50, 10);
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        QStringList first = ColumnPage::ids(listedFirst);
        if (!leading)
            std::reverse(first.begin(), first.end());
        page.column->setRows(first);
        drainEvents();
        const QPointer<QWidget> top = page.column->widgetFor(QStringLiteral("1"));
        QVERIFY(top);

        page.column->setRowsInSlices(ColumnPage::ids(50), 10);
        if (setMeanwhile)
            page.column->setRows(ColumnPage::ids(3));
        QCOMPARE(page.column->identities().size(), atOnce);
        drainEvents();
        QCOMPARE(page.column->identities(), ColumnPage::ids(atLast));
        if (leading)
            QCOMPARE(page.column->widgetFor(QStringLiteral("1")), top.data());
        if (atLast == 50) // the page's helper looks at all of its rows
            page.checkShownRowsExist();
        for (int i = 0; i < atLast; ++i)
            QCOMPARE(page.column->placeOf(QString::number(i))->top(), i * rowHeight);
    }

    // Rows not made yet count at the mean of those measured, not at the first row's height:
    // a short first row (a section's title above tall cards) does not make the column, and the
    // scroll range, a fraction of its true height.
    void rowsNotMadeCountAtTheMeanOfThoseMeasured()
    {
        ColumnPage page(200, 30, 0, false, true);
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        drainEvents();
        QVERIFY(page.made.size() < 100);
        const int truth = rowHeight + 199 * 3 * rowHeight;
        const int counted = page.column->contentHeight();
        QVERIFY2(std::abs(counted - truth) < truth / 20, qPrintable(QStringLiteral("%1 of %2").arg(counted).arg(truth)));
    }

    // Rows brought up to date in place keep their widgets; what they measure now moves the rows
    // below them, and the row holding the keyboard stays where the reader sees it, with the
    // keyboard, whether the rows above it grew or it grew itself.
    void rowsUpdatedInPlaceKeepTheirWidgetsAndTheFocusedRowsPlace_data()
    {
        QTest::addColumn<QList<int>>("changed");
        QTest::newRow("a row above grows") << QList<int>{11};
        QTest::newRow("the focused row grows") << QList<int>{13};
        QTest::newRow("rows above and below") << QList<int>{10, 12, 15};
    }
    void rowsUpdatedInPlaceKeepTheirWidgetsAndTheFocusedRowsPlace()
    {
        QFETCH(QList<int>, changed);
        ColumnPage page(60, 5, 0, true);
        QVERIFY(QTest::qWaitForWindowActive(&page.window));
        drainEvents();
        page.bar()->setValue(11 * rowHeight + 10); // row 11 cut at the viewport's top
        drainEvents();
        QPushButton* focused = page.row(13);
        QVERIFY(focused);
        focused->setFocus();
        const int y = page.inViewport(13).top();
        QList<QPointer<QPushButton>> before;
        for (int i = 8; i < 18; ++i)
            before.append(page.row(i));
        const qsizetype madeBefore = page.made.size();

        for (int i : changed) {
            ++page.versions[i];
            page.grown[i] = true;
        }
        page.column->setRows(ColumnPage::ids(60));
        drainEvents();

        QCOMPARE(page.made.size(), madeBefore); // nothing made again
        for (int i = 8; i < 18; ++i)
            QCOMPARE(page.row(i), before.at(i - 8).data());
        for (int i : changed) {
            QCOMPARE(page.row(i)->property("version").toInt(), 1);
            QCOMPARE(page.column->placeOf(QString::number(i))->height(), 3 * rowHeight);
        }
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(page.inViewport(13).top(), y);
        page.checkShownRowsExist();
    }

    // Rows told changed by their places are the only ones checked: a changed row with a widget
    // gets a new one at its place, taller rows move what follows, a changed row without a
    // widget is made as it is when it comes near, and every other widget stays unread.
    void rowsToldChangedByPlaceAloneAreReadAgain_data()
    {
        QTest::addColumn<QList<int>>("changed");
        QTest::addColumn<int>("checked");
        QTest::newRow("one row shown") << QList<int>{12} << 1;
        QTest::newRow("rows shown and one far below") << QList<int>{11, 14, 50} << 2;
        QTest::newRow("a row far below only") << QList<int>{55} << 0;
    }
    void rowsToldChangedByPlaceAloneAreReadAgain()
    {
        QFETCH(QList<int>, changed);
        QFETCH(int, checked);
        ColumnPage page(60, 5);
        QVERIFY(QTest::qWaitForWindowActive(&page.window));
        drainEvents();
        page.bar()->setValue(10 * rowHeight);
        drainEvents();
        QList<QPointer<QWidget>> before;
        for (int i = 0; i < 60; ++i)
            before.append(page.column->widgetFor(QString::number(i)));
        for (int i : changed) {
            ++page.versions[i];
            page.grown[i] = true;
        }
        page.checks = 0;
        page.column->rowsChanged(QList<qsizetype>(changed.cbegin(), changed.cend()));
        drainEvents();

        QCOMPARE(page.checks, checked);
        for (int i = 0; i < 60; ++i) {
            QWidget* now = page.column->widgetFor(QString::number(i));
            if (!changed.contains(i) || !before.at(i)) {
                if (!changed.contains(i))
                    QVERIFY2(!before.at(i) || now == before.at(i).data(), qPrintable(QString::number(i)));
                continue;
            }
            QVERIFY(now && now != before.at(i).data());
            QCOMPARE(now->property("version").toInt(), 1);
            QCOMPARE(page.column->placeOf(QString::number(i))->height(), 3 * rowHeight);
        }
        page.checkShownRowsExist();
        // The changed row far below is made new when it comes near.
        if (changed.contains(50)) {
            const QRect place = *page.column->placeOf(QStringLiteral("50"));
            page.bar()->setValue(page.column->mapTo(page.area->widget(), place.topLeft()).y());
            drainEvents();
            QVERIFY(page.row(50));
            QCOMPARE(page.row(50)->property("version").toInt(), 1);
        }
    }

    // A changed row that holds the keyboard focus hands it on as it goes; when the row that
    // takes it lies just out of view, the page scrolls to it while the column is still taking
    // in the change. Every widget the column lists afterwards is alive, and the changed row has
    // its new widget.
    void aFocusedRowThatChangesHandsFocusOnSafely()
    {
        ColumnPage page(60, 3);
        QVERIFY(QTest::qWaitForWindowActive(&page.window));
        drainEvents();
        QPushButton* focused = page.row(2);
        QVERIFY(focused);
        focused->setFocus();
        QCOMPARE(QApplication::focusWidget(), focused);
        const int before = page.area->verticalScrollBar()->value();
        QPointer<QPushButton> old = focused;

        page.versions[2] = 1;
        page.column->setRows(ColumnPage::ids(60));

        // The focus went on to the next row and the page followed it.
        QCOMPARE(QApplication::focusWidget(), page.row(3));
        QVERIFY(page.area->verticalScrollBar()->value() > before);
        drainEvents();
        QVERIFY(!old);
        QPushButton* changed = page.row(2);
        QVERIFY(changed);
        QCOMPARE(changed->property("version").toInt(), 1);
        const QList<QWidget*> live = page.column->liveWidgets();
        QVERIFY(!live.isEmpty());
        for (QWidget* widget : live) {
            QVERIFY(page.isAlive(widget));
            QVERIFY(widget->isVisible());
        }
    }

    // What lies above the column's box grows or shrinks, and the page's layout moves the box
    // (the column stays where it is inside it). The rows the viewport now shows exist, and
    // the row the reader had at the viewport's top is still there.
    void aMoveOfTheColumnInThePageKeepsWhatShows_data()
    {
        QTest::addColumn<int>("from"); // the block's height first, in rows
        QTest::addColumn<int>("to"); // and then
        QTest::newRow("grows") << 0 << 25;
        QTest::newRow("shrinks") << 25 << 0;
        QTest::newRow("grows a little") << 0 << 1;
    }
    void aMoveOfTheColumnInThePageKeepsWhatShows()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        ColumnPage page(400, 5);
        page.above->setFixedHeight(from * rowHeight);
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        drainEvents();
        page.bar()->setValue(page.bar()->maximum() / 2);
        drainEvents();
        const int top = page.shown().first();
        const int y = page.inViewport(top).top();
        page.checkShownRowsExist();
        if (QTest::currentTestFailed())
            return;

        page.above->setFixedHeight(to * rowHeight);
        drainEvents();
        page.checkShownRowsExist();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(page.inViewport(top).top(), y);
    }

    // At another width the rows that exist are measured again at once, not counted with an
    // estimate until something asks the column to measure: each stands at the place the
    // column counts for it, and the column is as tall as its rows, before and after the page
    // has taken in the change.
    void aNewWidthMeasuresTheRowsThatExist()
    {
        constexpr int count = 60;
        ColumnPage page(count, 5);
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        drainEvents();
        QCOMPARE(page.column->contentHeight(), count * rowHeight);
        page.window.resize(page.window.width() + 100, page.window.height());
        for (int settled = 0; settled < 2; ++settled) {
            const QList<QWidget*> live = page.column->liveWidgets();
            QVERIFY(!live.isEmpty());
            for (QWidget* widget : live)
                QCOMPARE(widget->geometry(), *page.column->placeOf(widget->property("identity").toString()));
            QCOMPARE(page.column->contentHeight(), count * rowHeight);
            drainEvents();
        }
    }

    // In a long list of two heights, scrolled to its middle, each row shown is placed at its own
    // height, right below the row above it.
    void rowsShownSitAtTheirOwnHeightsOneBelowAnother()
    {
        constexpr int count = 3000;
        ColumnPage page(count, 8, 3);
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        drainEvents();
        page.bar()->setValue(page.bar()->maximum() / 2);
        drainEvents();
        page.checkShownRowsExist();
        if (QTest::currentTestFailed())
            return;
        const QList<int> rows = page.shown();
        QVERIFY(rows.size() > 2);
        for (int i : rows) {
            const QRect place = *page.column->placeOf(QString::number(i));
            QCOMPARE(place.height(), i % 3 == 0 ? 3 * rowHeight : rowHeight);
            if (i > rows.first())
                QCOMPARE(place.top(), page.column->placeOf(QString::number(i - 1))->bottom() + 1);
        }
    }

    // Scrolled to the end, the column makes rows shorter than it counted them with; the page
    // settles in steps, each box first laying out the shorter column in the room it had (its
    // note takes what is left). The page ends at the column's end, with the last row in view.
    void scrollingToTheEndShowsTheEnd()
    {
        constexpr int count = 400;
        ColumnPage page(count, 5, 3);
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        drainEvents();
        page.bar()->setValue(page.bar()->maximum());
        drainEvents();
        page.checkShownRowsExist();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(page.bar()->value(), page.bar()->maximum());
        const QRect last = page.inViewport(count - 1);
        QVERIFY2(last.top() >= 0 && last.bottom() < page.area->viewport()->height(),
                 qPrintable(QStringLiteral("%1..%2").arg(last.top()).arg(last.bottom())));
    }
};

QTEST_MAIN(TestWindowedColumn)
#include "tst_WindowedColumn.moc"
