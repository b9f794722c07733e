// The identities of a keyed list stay apart when the service sends one twice, and a row tells
// whether it was made from the inputs at hand.

#include "Views/Widgets/KeyedRows.h"

#include <QSet>
#include <QTest>
#include <QWidget>

#include <utility>

class TestKeyedRows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void identitiesStayApart_data()
    {
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("distinct");
        QTest::newRow("none") << QStringList() << 0;
        QTest::newRow("all apart") << QStringList{"a", "b", "c"} << 3;
        QTest::newRow("one twice") << QStringList{"a", "b", "a"} << 3;
        QTest::newRow("one three times") << QStringList{"a", "a", "a"} << 3;
    }
    void identitiesStayApart()
    {
        QFETCH(QStringList, sent);
        QFETCH(int, distinct);
        const QStringList out = KeyedRows::distinct(sent);
        QCOMPARE(out.size(), sent.size());
        QCOMPARE(QSet<QString>(out.begin(), out.end()).size(), distinct);
        // The first of each keeps its own identity, so a row stays when a repeat goes.
        for (qsizetype i = 0; i < sent.size(); ++i)
            if (sent.indexOf(sent.at(i)) == i)
                QCOMPARE(out.at(i), sent.at(i));
        // The same list gives the same identities: rows are kept across reads.
        QCOMPARE(KeyedRows::distinct(sent), out);
    }

    void aRowShowsOnlyWhatItWasMadeFrom()
    {
        QWidget row;
        QVERIFY(!KeyedRows::shows(&row, QStringLiteral("a")));
        KeyedRows::keep(&row, std::pair(QStringLiteral("a"), false));
        QVERIFY(KeyedRows::shows(&row, std::pair(QStringLiteral("a"), false)));
        QVERIFY(!KeyedRows::shows(&row, std::pair(QStringLiteral("a"), true)));
        QVERIFY(!KeyedRows::shows(&row, std::pair(QStringLiteral("b"), false)));
        // Other inputs of another type never match.
        QVERIFY(!KeyedRows::shows(&row, QStringLiteral("a")));
    }
};

QTEST_MAIN(TestKeyedRows)
#include "tst_KeyedRows.moc"
