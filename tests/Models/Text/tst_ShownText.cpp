// What a label lays out of a text: a short text whole and shared; a long one cut after its
// first characters, whole ones (an emoji sequence or a letter with its marks is never split),
// with an ellipsis; a run without spaces or an endless cluster of marks bounded too; a label
// without wrapping given a line's worth for each line it starts with.

#include "Models/Text/ShownText.h"

#include "Models/Text/Graphemes.h"

#include <QTest>

namespace {

const QString ellipsis = QString(QChar(0x2026));

QString words(qsizetype units)
{
    QString text;
    while (text.size() < units)
        text += QStringLiteral("lorem ipsum dolor ");
    return text.left(units);
}

} // namespace

class TestShownText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bounded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<QString>("shown");
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD ");
        QTest::newRow("short") << QStringLiteral("Ceramics webshop") << qsizetype(400)
                               << QStringLiteral("Ceramics webshop");
        QTest::newRow("exactly the length") << QString(400, u'x') << qsizetype(400) << QString(400, u'x');
        QTest::newRow("long with spaces") << words(1024 * 1024) << qsizetype(400) << words(400) + ellipsis;
        QTest::newRow("long without spaces") << QString(5 * 1024 * 1024, u'a') << qsizetype(400)
                                             << QString(400, u'a') + ellipsis;
        // The family is one character of eight units: it shows whole or not at all.
        QTest::newRow("emoji at the cut") << QString(399, u'a') + family + QStringLiteral("bbb") << qsizetype(400)
                                          << QString(399, u'a') + family + ellipsis;
        QTest::newRow("emoji just past the cut") << QString(400, u'a') + family << qsizetype(400)
                                                 << QString(400, u'a') + ellipsis;
        QTest::newRow("emoji only") << family.repeated(500) << qsizetype(400) << family.repeated(400) + ellipsis;
        QTest::newRow("marks at the cut") << QString(399, u'a') + QStringLiteral("e\u0301\u0302z") << qsizetype(400)
                                          << QString(399, u'a') + QStringLiteral("e\u0301\u0302") + ellipsis;
        QTest::newRow("right to left") << hebrew.repeated(200) << qsizetype(400) << hebrew.repeated(80) + ellipsis;
        QTest::newRow("right-to-left override kept")
            << QStringLiteral("\u202E") + QString(600, u'b') << qsizetype(400)
            << QStringLiteral("\u202E") + QString(399, u'b') + ellipsis;
        QTest::newRow("short clusters of two units, whole")
            << QStringLiteral("e\u0301").repeated(300) << qsizetype(400) << QStringLiteral("e\u0301").repeated(300);
    }
    void bounded()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, length);
        QFETCH(QString, shown);
        const ShownText::Cut cut = ShownText::bounded(text, length);
        QCOMPARE(cut.text, shown);
        QCOMPARE(cut.cut, shown != text);
        QVERIFY(Graphemes::count(cut.text) <= length + 1);
    }

    // A text that is not cut is the same text, not a copy.
    void shortTextIsShared()
    {
        const QString name = QString(12, u'M');
        QCOMPARE(ShownText::line(name).constData(), name.constData());
    }

    // A cluster that never ends (a letter under a megabyte of marks) is cut on a whole code
    // point after a bounded read, and its cut says so.
    void endlessClusterIsBounded()
    {
        const QString text = QStringLiteral("a") + QString(1024 * 1024, QChar(0x0301));
        const ShownText::Cut cut = ShownText::bounded(text, 400);
        QVERIFY(cut.cut);
        QVERIFY(cut.text.size() <= 400 * ShownText::unitsPerCharacter + 2);
        QVERIFY(cut.text.endsWith(ellipsis));
        const QString pairs = QStringLiteral("a") + QStringLiteral("\U0001F3FB").repeated(1024 * 1024);
        const QString cutPairs = ShownText::bounded(pairs, 400).text;
        QVERIFY(!cutPairs.chopped(1).back().isHighSurrogate());
    }

    // Lines take one line's worth each, at most one step; a label without wrapping gets a
    // line's worth for each line it starts with.
    void lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<qsizetype>("characters");
        QTest::newRow("one line") << QString(100000, u'a') << qsizetype(1) << ShownText::lineLength;
        QTest::newRow("three lines") << QString(100000, u'a') << qsizetype(3) << 3 * ShownText::lineLength;
        QTest::newRow("endless lines") << QString(100000, u'a') << qsizetype(std::numeric_limits<int>::max())
                                       << ShownText::stepLength;
        QTest::newRow("no lines") << QString(100000, u'a') << qsizetype(0) << ShownText::lineLength;
    }
    void lines()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, count);
        QFETCH(qsizetype, characters);
        QCOMPARE(ShownText::lines(text, count), text.left(characters) + ellipsis);
    }

    void unwrapped()
    {
        const QString long_ = QString(100000, u'a');
        QCOMPARE(ShownText::unwrapped(long_).text, long_.left(ShownText::lineLength) + ellipsis);
        const QString twoLines = QString(300, u'a') + u'\n' + QString(100000, u'b');
        QCOMPARE(ShownText::unwrapped(twoLines).text, twoLines.left(2 * ShownText::lineLength) + ellipsis);
        QVERIFY(!ShownText::unwrapped(QStringLiteral("a\nb")).cut);
    }
};

QTEST_APPLESS_MAIN(TestShownText)
#include "tst_ShownText.moc"
