// Counting user-perceived characters: the short cut for texts whose every unit stands alone
// gives what the boundary finder gives (for every unit of the Basic Multilingual Plane, line
// feeds and tabs alone, CR LF as one), cuts fall at whole characters, and the bounded check
// agrees with the count for every threshold, also when a long text's prefix ends inside a
// character.

#include "Models/Text/Graphemes.h"

#include <QTest>
#include <QTextBoundaryFinder>

namespace {

qsizetype finderCount(QStringView text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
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

    void everyUnitCountsAsTheFinderCounts()
    {
        for (char32_t u = 0; u <= 0xFFFF; ++u) {
            if (QChar::isSurrogate(u))
                continue;
            const QChar unit = QChar(char16_t(u));
            for (const QString& text : {QString(unit), QStringLiteral("a") + unit + QStringLiteral("a"),
                                        QString(unit) + unit, QString(unit) + u'\n', QStringLiteral("\n") + unit,
                                        QString(unit) + QChar(0x0301), QStringLiteral("\u2014") + unit + u'\r'}) {
                if (Graphemes::count(text) != finderCount(text))
                    QFAIL(qPrintable(QStringLiteral("U+%1 in \"%2\": %3 graphemes, the finder counts %4")
                                         .arg(quint32(u), 4, 16, QLatin1Char('0'))
                                         .arg(text.toUcs4().size())
                                         .arg(Graphemes::count(text))
                                         .arg(finderCount(text))));
            }
        }
    }

    void cutsAtWholeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("left");
        QTest::newRow("report prose with a dash") << QStringLiteral("Vendor — ok.\nNext") << 8
                                                  << QStringLiteral("Vendor —");
        QTest::newRow("Cyrillic") << QStringLiteral("Итоги недели") << 5 << QStringLiteral("Итоги");
        QTest::newRow("a combining accent stays with its letter")
            << QStringLiteral("Cafe\u0301 noir") << 4 << QStringLiteral("Cafe\u0301");
        QTest::newRow("CR LF is one") << QStringLiteral("a\r\nb") << 2 << QStringLiteral("a\r\n");
        QTest::newRow("an emoji with its variation selector")
            << QStringLiteral("\u2600\uFE0F sun") << 1 << QStringLiteral("\u2600\uFE0F");
        QTest::newRow("a flag is one") << QStringLiteral("\U0001F1E9\U0001F1EA!") << 1
                                       << QStringLiteral("\U0001F1E9\U0001F1EA");
        // Only the start of a long text is read: marks far after the cut change nothing, a
        // mark just after it stays with the letter before it.
        QTest::newRow("marks far after the cut") << QStringLiteral("abcd") + QStringLiteral("e\u0301").repeated(50)
                                                 << 3 << QStringLiteral("abc");
        QTest::newRow("a mark just after the cut") << QStringLiteral("abc\u0301 d") << 3 << QStringLiteral("abc\u0301");
    }
    void cutsAtWholeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, left);
        QCOMPARE(Graphemes::left(text, n), left);
        QCOMPARE(Graphemes::dropFirst(text, n), text.mid(left.size()));
        QCOMPARE(Graphemes::count(text), finderCount(text));
    }
};

QTEST_GUILESS_MAIN(TestGraphemes)
#include "tst_Graphemes.moc"
