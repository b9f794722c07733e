// A long text cut into slices for layout: where each cut falls (a line break, a blank, a
// character boundary that never splits an emoji), that no slice is longer than asked, and
// that the slices put together read as the text.

#include "Models/Text/TextSlices.h"

#include <QTest>

namespace {

QString joined(const QList<TextSlices::Slice>& slices)
{
    QString out;
    for (const TextSlices::Slice& slice : slices)
        out += slice.text + (slice.endsLine ? QStringLiteral("\n") : QString());
    return out;
}

} // namespace

class TestTextSlices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cuts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<QStringList>("slices");
        QTest::newRow("short enough") << "abc def" << 7 << QStringList{"abc def"};
        QTest::newRow("at a line break") << "abcd\nefgh ij" << 8 << QStringList{"abcd", "efgh ij"};
        QTest::newRow("a line break too early: after the last blank") << "a\nbcdef ghij" << 8
                                                                      << QStringList{"a\nbcdef ", "ghij"};
        QTest::newRow("no blank: at a character") << "abcdefghij" << 4 << QStringList{"abcd", "efgh", "ij"};
        // Four thumbs with a skin tone, four units each: a cut never falls inside one.
        QTest::newRow("an emoji stays whole") << QString("\U0001F44D\U0001F3FD").repeated(4) << 6
                                              << QStringList{QString("\U0001F44D\U0001F3FD"), QString("\U0001F44D\U0001F3FD"),
                                                             QString("\U0001F44D\U0001F3FD"), QString("\U0001F44D\U0001F3FD")};
        QTest::newRow("a character longer than a slice still moves on")
            << QString("\U0001F44D\U0001F3FD") + "ab" << 3 << QStringList{QString("\U0001F44D\U0001F3FD"), "ab"};
    }
    void cuts()
    {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(QStringList, slices);
        const QList<TextSlices::Slice> cut = TextSlices::split(text, max);
        QStringList texts;
        for (const TextSlices::Slice& slice : cut)
            texts << slice.text;
        QCOMPARE(texts, slices);
        QCOMPARE(joined(cut), text);
    }

    void aLongTextReadsWhole()
    {
        QString text;
        for (int i = 0; i < 400; ++i)
            text += QStringLiteral("Paragraph %1 says something worth reading.%2").arg(i).arg(i % 7 ? " " : "\n\n");
        const QList<TextSlices::Slice> cut = TextSlices::split(text, 2000);
        QVERIFY(cut.size() > 5);
        for (const TextSlices::Slice& slice : cut)
            QVERIFY(slice.text.size() <= 2000);
        QCOMPARE(joined(cut), text);
    }
};

QTEST_GUILESS_MAIN(TestTextSlices)
#include "tst_TextSlices.moc"
