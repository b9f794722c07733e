// Counting user-perceived characters: the quick path for ASCII gives what the boundary
// finder gives (line feeds and tabs alone, CR LF as one), and the bounded check agrees with
// the count for every threshold, also when a long text's prefix ends inside a character.

#include "Models/Text/Graphemes.h"

#include <QTest>
#include <QTextBoundaryFinder>

namespace {

// The boundary finder's own count, the meaning of a user-perceived character.
qsizetype finderCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype n = 0;
    while (finder.toNextBoundary() > 0)
        ++n;
    return n;
}

} // namespace

class TestGraphemes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void count_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("characters");
        QTest::newRow("empty") << QString() << qsizetype(0);
        QTest::newRow("words") << QStringLiteral("Find 20 leads") << qsizetype(13);
        QTest::newRow("line feeds and tabs") << QStringLiteral("one\ntwo\tthree\n") << qsizetype(14);
        QTest::newRow("CR LF is one") << QStringLiteral("a\r\nb") << qsizetype(3);
        QTest::newRow("a lone CR") << QStringLiteral("a\rb") << qsizetype(3);
        QTest::newRow("combining marks") << QStringLiteral("e\u0301te\u0301") << qsizetype(3);
        QTest::newRow("a family emoji") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467!") << qsizetype(2);
        QTest::newRow("flags") << QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA") << qsizetype(2);
        QTest::newRow("Cyrillic") << QStringLiteral("Отдел продаж") << qsizetype(12);
    }
    void count()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, characters);
        QCOMPARE(Graphemes::count(text), characters);
        QCOMPARE(finderCount(text), characters);
    }

    // Around the threshold, with the character that decides it near the end of a long text
    // whose first prefixes end inside clusters of marks.
    void hasAtLeast_data()
    {
        QTest::addColumn<QString>("text");
        const QString marks = QStringLiteral("a\u0301\u0302\u0303\u0304\u0305\u0306\u0307"); // one character
        QTest::newRow("ASCII") << QStringLiteral("Research prices");
        QTest::newRow("line feeds") << QStringLiteral("a\nb\nc\nd\ne\n");
        QTest::newRow("CR LF pairs") << QStringLiteral("\r\n").repeated(12);
        QTest::newRow("clusters of marks") << marks.repeated(12);
        QTest::newRow("marks, then letters") << marks.repeated(5) + QStringLiteral("bcdefgh");
        QTest::newRow("emoji") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467").repeated(11);
        QTest::newRow("blank") << QString();
    }
    void hasAtLeast()
    {
        QFETCH(QString, text);
        const qsizetype characters = finderCount(text);
        for (qsizetype n = 0; n <= characters + 2; ++n)
            QVERIFY2(Graphemes::hasAtLeast(text, n) == (characters >= n),
                     qPrintable(QStringLiteral("%1 of %2").arg(n).arg(characters)));
    }
};

QTEST_APPLESS_MAIN(TestGraphemes)
#include "tst_Graphemes.moc"
