// What a drag over the memory drop zone hands to the import: local files only, in the order
// they were dragged, and a drag without one is not taken at all.

#include "ViewModels/Memory/MemoryFileDrop.h"

#include <QTest>

class tst_MemoryFileDrop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keepsLocalFilesInDragOrder_data()
    {
        QTest::addColumn<QList<QUrl>>("dragged");
        QTest::addColumn<QList<QUrl>>("imported");
        QTest::addColumn<bool>("accepted");
        const QUrl c = QUrl::fromLocalFile(QStringLiteral("/tmp/c.md"));
        const QUrl a = QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"));
        const QUrl b = QUrl::fromLocalFile(QStringLiteral("/tmp/b.pdf"));
        const QUrl web(QStringLiteral("https://example.com/d.md"));
        const QUrl empty(QStringLiteral("file:"));
        QTest::newRow("three files keep their order") << QList<QUrl>{c, a, b} << QList<QUrl>{c, a, b} << true;
        QTest::newRow("web address left out") << QList<QUrl>{web, c, web, a} << QList<QUrl>{c, a} << true;
        QTest::newRow("only web addresses") << QList<QUrl>{web} << QList<QUrl>{} << false;
        QTest::newRow("file address without a path") << QList<QUrl>{empty} << QList<QUrl>{} << false;
        QTest::newRow("nothing") << QList<QUrl>{} << QList<QUrl>{} << false;
    }
    void keepsLocalFilesInDragOrder()
    {
        QFETCH(QList<QUrl>, dragged);
        QFETCH(QList<QUrl>, imported);
        QFETCH(bool, accepted);
        QCOMPARE(MemoryFileDrop::localFiles(dragged), imported);
        QCOMPARE(MemoryFileDrop::accepts(dragged), accepted);
    }
};

QTEST_GUILESS_MAIN(tst_MemoryFileDrop)
#include "tst_MemoryFileDrop.moc"
