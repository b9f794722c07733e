/*
 * Builds table previews by hand, without any service, and reads back what the view made of them:
 * the description, the count line and the grid's cells. The texts are checked on views that are
 * never shown; only the scrolling test needs a window on screen, because scroll ranges depend on
 * the final layout.
 */
#include "Views/Artifacts/ArtifactTableView.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// The first two columns share the heading "Name" but not the identifier, so a grid that looked up
// cells by heading would show the wrong value. `total` is given apart from `rows`, as a table may
// hold more rows than were delivered.
ChatTablePreview sample(std::optional<QString> description, qint64 total, QList<ChatTableRow> rows)
{
    ChatTablePreview t;
    t.table.id = QStringLiteral("t");
    t.table.name = QStringLiteral("Stockists");
    t.table.description = std::move(description);
    t.table.columns = {{QStringLiteral("c1"), QStringLiteral("Name"), QStringLiteral("text")},
                       {QStringLiteral("c2"), QStringLiteral("Name"), QStringLiteral("text")},
                       {QStringLiteral("c3"), QStringLiteral("Tags"), QStringLiteral("list")}};
    t.rows = std::move(rows);
    t.total = total;
    return t;
}

} // namespace

// A workspace table: description, count line and a grid read by column identifier.
class tst_ArtifactTableView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countLine_data()
    {
        // Only a total of exactly 1 takes the singular, so 0 reads "0 rows". Large totals are
        // written without a group separator.
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qsizetype>("delivered");
        QTest::addColumn<QString>("line");
        QTest::newRow("one") << qint64(1) << qsizetype(1) << "1 row \u00B7 showing first 1";
        QTest::newRow("none") << qint64(0) << qsizetype(0) << "0 rows \u00B7 showing first 0";
        QTest::newRow("more than shown") << qint64(1200) << qsizetype(50) << "1200 rows \u00B7 showing first 50";
    }
    void countLine()
    {
        QFETCH(qint64, total);
        QFETCH(qsizetype, delivered);
        QFETCH(QString, line);
        QCOMPARE(ArtifactTableView::countLine(total, delivered), line);
    }

    void descriptionOnlyWhenNotEmpty()
    {
        // A missing description and an empty one must both leave the label out, not add a blank
        // one.
        QVERIFY(!ArtifactTableView(sample(std::nullopt, 0, {})).descriptionLabel());
        QVERIFY(!ArtifactTableView(sample(QString(), 0, {})).descriptionLabel());
        ArtifactTableView described(sample(QStringLiteral("Who ordered"), 0, {}));
        QCOMPARE(described.descriptionLabel()->text(), QStringLiteral("Who ordered"));
        QCOMPARE(described.gridRowCount(), 1); // the header alone
    }

    void cellsByColumnIdentifier()
    {
        ChatTableRow row;
        row.id = QStringLiteral("r1");
        // The list cell mixes in a number to show that only its strings are joined: "a", 2, "b"
        // becomes "a, b". The key "extra" matches no column.
        row.data = {{QStringLiteral("c1"), JSONValue("Lyon")},
                    {QStringLiteral("c2"), JSONValue("Porto")},
                    {QStringLiteral("c3"), JSONValue(JSONValue::Array{JSONValue("a"), JSONValue(2), JSONValue("b")})},
                    {QStringLiteral("extra"), JSONValue("never shown")}};
        ChatTableRow sparse;
        sparse.id = QStringLiteral("r2");
        // This row lacks c1, which must show as a dash, and its `true` must read "Yes".
        sparse.data = {{QStringLiteral("c2"), JSONValue(true)}};
        ArtifactTableView view(sample(std::nullopt, 2, {row, sparse}));
        // Grid row 0 is the header, so the first data row is row 1 and two rows make a count of 3.
        QCOMPARE(view.cellText(0, 0), QStringLiteral("Name"));
        QCOMPARE(view.cellText(0, 1), QStringLiteral("Name"));
        QCOMPARE(view.cellText(1, 0), QStringLiteral("Lyon"));
        QCOMPARE(view.cellText(1, 1), QStringLiteral("Porto")); // same heading, another column
        QCOMPARE(view.cellText(1, 2), QStringLiteral("a, b"));
        QCOMPARE(view.cellText(2, 0), QStringLiteral("\u2014"));
        QCOMPARE(view.cellText(2, 1), QStringLiteral("Yes"));
        QCOMPARE(view.gridRowCount(), 3);
        QCOMPARE(view.countLabel()->text(), QStringLiteral("2 rows \u00B7 showing first 2"));
        QCOMPARE(view.scrollArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }

    // A grid wider and taller than the view scrolls both ways.
    void scrollsBothWays()
    {
        QList<ChatTableRow> rows;
        // Sixty rows are too tall for 300 pixels, and 80 wide letters in one cell are too broad
        // for 400.
        for (int i = 0; i < 60; ++i) {
            ChatTableRow row;
            row.id = QString::number(i);
            row.data = {{QStringLiteral("c1"), JSONValue(QString(80, QLatin1Char('w')))}};
            rows.append(row);
        }
        ArtifactTableView view(sample(std::nullopt, 60, rows));
        view.resize(400, 300);
        view.show();
        // The scroll bars get their ranges when the shown view is laid out, so they are read only
        // after this wait.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.scrollArea()->horizontalScrollBar()->maximum() > 0);
        QVERIFY(view.scrollArea()->verticalScrollBar()->maximum() > 0);
    }
};

QTEST_MAIN(tst_ArtifactTableView)
#include "tst_ArtifactTableView.moc"
