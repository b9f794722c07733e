/*
 * Checks the sizes, the copied text and the scrolling of a Markdown table widget. Most tests build
 * a table from headers and rows and read its measurements without showing it, while the scrolling
 * test shows one in a holder and sends it wheel events. What is laid out and what is copied are
 * checked apart, since a large table shows its start but copies whole.
 */
#include "Views/Widgets/AppFonts.h"
#include "Views/Markdown/MDTableView.h"

#include <QTest>
#include <QWheelEvent>

namespace {

MDTableView table(QStringList headers, QList<QStringList> rows = {})
{
    // The widget is constructed directly in the caller's variable. A QWidget can be neither copied
    // nor moved, so this has to stay a plain return of a new value.
    return MDTableView(std::move(headers), std::move(rows), Appearance::Light);
}

} // namespace

class TestMDTableView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::registerBundled(); }

    // A column is as wide as its widest cell, header or body, padding included.
    void widestCellSetsTheColumn()
    {
        const QString longCell = QStringLiteral("a considerably longer cell");
        const MDTableView alone = table({longCell});
        // The long cell is measured once as a header and once in the body, so each table below is
        // compared with one that has the cell in the same role.
        const MDTableView aloneInBody = table({QStringLiteral("H")}, {{longCell}});
        const MDTableView inBody = table({QStringLiteral("H"), QStringLiteral("B")},
                                         {{longCell, QStringLiteral("x")}, {QStringLiteral("y")}});
        const MDTableView inHeader = table({longCell}, {{QStringLiteral("short")}});
        const int longWidth = alone.columnWidths().first();
        // Makes sure that the width contains text and not just padding, or the equalities below
        // would prove little.
        QVERIFY(longWidth > 2 * MDTableView::cellPaddingX + 40);
        QCOMPARE(inBody.columnWidths().first(), aloneInBody.columnWidths().first());
        QCOMPARE(inHeader.columnWidths().first(), longWidth);
        QVERIFY(inBody.columnWidths().at(1) < aloneInBody.columnWidths().first());
        // The 1 is the space between two neighbouring columns, which is part of the content's
        // width.
        QCOMPARE(inBody.contentWidth(), inBody.columnWidths().at(0) + 1 + inBody.columnWidths().at(1));
    }

    // Past 360 points a column stops growing and its long cells wrap, making their row taller.
    void columnCappedAt360()
    {
        const QString huge = QStringLiteral("word ").repeated(80);
        const MDTableView capped = table({QStringLiteral("H")}, {{huge}});
        const MDTableView oneLine = table({QStringLiteral("H")}, {{QStringLiteral("word")}});
        QCOMPARE(capped.columnWidths().first(), MDTableView::maxColumnWidth);
        // The 400 characters cannot fit the capped column on one line, so the row has to grow.
        // Both heights include a header row of the same text.
        QVERIFY(capped.sizeHint().height() > 3 * oneLine.sizeHint().height());
    }

    void emptyColumnIsOnlyPadding()
    {
        const MDTableView t = table({QString(), QStringLiteral("b")}, {{QString(), QStringLiteral("1")}});
        // With no text in header or body the text width is 0, and the padding on the left and
        // right is what remains.
        QCOMPARE(t.columnWidths().first(), 2 * MDTableView::cellPaddingX);
    }

    // Missing cells show empty, extra cells are not shown.
    void raggedRows_data()
    {
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("shown");
        // A short row keeps its place in the grid: the two missing cells still give their tabs,
        // "1\t\t".
        QTest::newRow("short row") << QStringList{"a", "b", "c"} << QList<QStringList>{{"1"}, {"1", "2", "3"}}
                                   << "a\tb\tc\n1\t\t\n1\t2\t3";
        // Cells past the last header are left out of the copy too, and the column count follows
        // the headers.
        QTest::newRow("long row") << QStringList{"a", "b"} << QList<QStringList>{{"1", "2", "3", "4"}} << "a\tb\n1\t2";
        QTest::newRow("header only") << QStringList{"a", "**b**"} << QList<QStringList>{} << "a\tb";
    }
    void raggedRows()
    {
        QFETCH(QStringList, headers);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, shown);
        const MDTableView t = table(headers, rows);
        QCOMPARE(t.copyableText(), shown);
        QCOMPARE(t.columnWidths().size(), headers.size());
    }

    // A table wider or longer than the budget lays out its first columns and rows, says
    // under them what it leaves out, and copies whole.
    void wideAndLongTablesShowTheirStart()
    {
        QStringList headers;
        for (int c = 0; c < 30; ++c)
            headers << QStringLiteral("h%1").arg(c);
        QList<QStringList> rows;
        for (int r = 0; r < 150; ++r) {
            QStringList row;
            // Each cell names its row and column, so the last one, r149c29, shows that the copy
            // reaches the end in both directions.
            for (int c = 0; c < 30; ++c)
                row << QStringLiteral("r%1c%2").arg(r).arg(c);
            rows << row;
        }
        const MDTableView t = table(headers, rows);
        QCOMPARE(t.columnWidths().size(), 20);
        QCOMPARE(t.shownRowCount(), 100);
        QCOMPARE(t.note(), QStringLiteral("Showing the first 20 of 30 columns and the first 100 of 150 rows. Copy the "
                                          "message to get the whole table."));
        // Exactly 20 columns and 100 rows are still shown whole, so no note appears.
        const MDTableView fits = table(headers.mid(0, 20), rows.mid(0, 100));
        QVERIFY(fits.note().isEmpty());
        QVERIFY(t.sizeHint().height() > fits.sizeHint().height()); // the note's line under the rows
        const QStringList lines = t.copyableText().split(u'\n');
        // 151 lines are the header and all 150 rows, and each line keeps its 30 cells although 20
        // columns are shown.
        QCOMPARE(lines.size(), 151);
        QCOMPARE(lines.first().split(u'\t').size(), 30);
        QCOMPARE(lines.last().split(u'\t').last(), QStringLiteral("r149c29"));
    }

    // Wider than its place: it keeps its width and scrolls sideways; up and down pass on.
    void scrollsSideways()
    {
        QWidget holder;
        // The holder on the stack owns the table and deletes it.
        auto* t = new MDTableView({QStringLiteral("first column header"), QStringLiteral("second column header"),
                                   QStringLiteral("third column header")},
                                  {}, Appearance::Light, &holder);
        t->resize(200, t->sizeHint().height());
        holder.resize(200, 200);
        holder.show();
        QVERIFY(t->contentWidth() > 200);

        // The event carries -60 in pixels and -120 as an angle. The offset of 60 shows that the
        // pixel distance is used, and that a negative distance moves towards the last column.
        QWheelEvent sideways(QPointF(50, 10), t->mapToGlobal(QPointF(50, 10)), QPoint(-60, 0), QPoint(-120, 0),
                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(t, &sideways);
        QVERIFY(sideways.isAccepted());
        QCOMPARE(t->scrollOffset(), 60);

        QWheelEvent down(QPointF(50, 10), t->mapToGlobal(QPointF(50, 10)), QPoint(0, -60), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(t, &down);
        // Left unaccepted, a vertical wheel event goes on to the parent widget, so a page around
        // the table can scroll.
        QVERIFY(!down.isAccepted());
        QCOMPARE(t->scrollOffset(), 60);

        // An offset past the end is limited to the content's width less the visible 200, where the
        // last column meets the right edge.
        t->setScrollOffset(100000);
        QCOMPARE(t->scrollOffset(), t->contentWidth() - 200);
    }
};

QTEST_MAIN(TestMDTableView)
#include "tst_MDTableView.moc"
