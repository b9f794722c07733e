#include "TestSupport.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

constexpr int rowHeight = 30;

// A page whose scroll area holds a column of `count` focusable rows, each a button of one
// height; a row's widget shows the row while its version is the row's version.
struct ColumnPage {
    QWidget window;
    QScrollArea* area = new QScrollArea(&window);
    WindowedColumn* column = nullptr;
    QList<int> versions;
    QList<QPointer<QWidget>> made; // every row widget the column asked for

    explicit ColumnPage(int count, int viewportRows)
        : versions(count, 0)
    {
        WindowedColumn::Source source;
        source.make = [this](qsizetype index) {
            auto* row = new QPushButton(QStringLiteral("row %1").arg(index));
            row->setFocusPolicy(Qt::StrongFocus);
            row->setFixedHeight(rowHeight);
            row->setProperty("version", versions.at(index));
            made.append(row);
            return row;
        };
        source.current = [this](const QWidget* widget, qsizetype index) {
            return widget->property("version").toInt() == versions.at(index);
        };
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        column = new WindowedColumn(std::move(source));
        layout->addWidget(column);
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
};

} // namespace

class TestWindowedColumn : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
};

QTEST_MAIN(TestWindowedColumn)
#include "tst_WindowedColumn.moc"
