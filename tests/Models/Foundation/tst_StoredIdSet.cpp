/*
 * Checks a set of ids kept as one text with a line feed between the values. toggles() feeds the
 * text returned by one call into the next, so a row shows what is stored after a series of
 * changes. The values are written sorted, so the order in which they were added does not show in
 * the text.
 */
#include "Models/Foundation/StoredIdSet.h"

#include <QTest>

// The line-feed format of "qx-collapsed-sections" and "qx-expanded-teams".
class TestStoredIdSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toggles_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("toggles");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two collapses are stored sorted") << "" << QStringList{"__teams", "__employees"}
                                                         << "__employees\n__teams";
        // The set gains __employees, then __teams, then loses __employees, which leaves __teams.
        QTest::newRow("toggling again removes") << "" << QStringList{"__employees", "__teams", "__employees"}
                                                << "__teams";
        // The stored text need not be tidy: its blank lines and the second growth are gone once
        // the changed set is written.
        QTest::newRow("stray line feeds and duplicates fold") << "\n\ngrowth\ngrowth\n" << QStringList{"content"}
                                                              << "content\ngrowth";
        QTest::newRow("the last value gone leaves the empty text") << "growth" << QStringList{"growth"} << "";
    }
    void toggles()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, toggles);
        QFETCH(QString, expected);
        for (const QString& value : toggles)
            stored = StoredIdSet::toggled(stored, value);
        QCOMPARE(stored, expected);
    }

    void insertingKeepsWhatIsThere()
    {
        QCOMPARE(StoredIdSet::inserted(QStringLiteral("sales\n"), QStringLiteral("growth")), QStringLiteral("growth\nsales"));
        // Unlike a toggle, inserting a value that is present leaves it in.
        QCOMPARE(StoredIdSet::inserted(QStringLiteral("growth"), QStringLiteral("growth")), QStringLiteral("growth"));
        // The parentheses keep the comma between a and b from splitting the macro's arguments.
        QCOMPARE(StoredIdSet::parse(QStringLiteral("\na\n\nb\n")), (QSet<QString>{"a", "b"}));
    }
};

QTEST_GUILESS_MAIN(TestStoredIdSet)
#include "tst_StoredIdSet.moc"
