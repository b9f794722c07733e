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

// Counting takes a short cut for texts whose every unit stands alone; the boundary finder
// is the measure it must agree with, for every unit of the Basic Multilingual Plane, next
// to a letter, to itself, to a line feed and to a combining mark.
class TestGraphemes : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
