// How the bytes of a file given to memory or imported as contacts become text: which files
// read as text, in which encoding, and which are refused as no text at all.

#include "Models/Memory/MemoryTextDecoding.h"

#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

QByteArray bytes(std::initializer_list<unsigned char> values)
{
    QByteArray out;
    for (unsigned char b : values)
        out.append(char(b));
    return out;
}

} // namespace

class TestMemoryTextDecoding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<std::optional<QString>>("text"); // none: refused as no text
        const std::optional<QString> refused;
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 menu") << std::optional(QStringLiteral("café menu"));
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xef\xbb\xbfnotes") << std::optional(QStringLiteral("notes"));
        QTest::newRow("empty") << QByteArray() << std::optional(QString());
        QTest::newRow("UTF-16 LE with its mark") << bytes({0xFF, 0xFE, 'h', 0, 'i', 0}) << std::optional(QStringLiteral("hi"));
        QTest::newRow("UTF-16 BE with its mark") << bytes({0xFE, 0xFF, 0, 'h', 0, 'i'}) << std::optional(QStringLiteral("hi"));
        QTest::newRow("UTF-32 LE with its mark") << bytes({0xFF, 0xFE, 0, 0, 'h', 0, 0, 0}) << std::optional(QStringLiteral("h"));
        QTest::newRow("Windows-1252") << QByteArray("caf\xe9 \x80" "5") << std::optional(QStringLiteral("café €5"));
        QTest::newRow("Western names in Windows-1252")
            << QByteArray("name,company\nM\xfcller, caf\xe9\n") << std::optional(QStringLiteral("name,company\nMüller, café\n"));
        // Two Western letters side by side are no Cyrillic word.
        QTest::newRow("a pair of Western letters in Windows-1252")
            << QByteArray("Gr\xf6\xdf" "e: 5 \x80") << std::optional(QStringLiteral("Größe: 5 €"));
        QTest::newRow("Russian in Windows-1251")
            << QByteArray("\xc8\xe2\xe0\xed \xcf\xe5\xf2\xf0\xee\xe2, ivan@example.ru")
            << std::optional(QStringLiteral("Иван Петров, ivan@example.ru"));
        // Signs between the words (№, a dash) stand alone; the letters still make up most.
        QTest::newRow("Windows-1251 beyond the alphabet")
            << QByteArray("\xa8\xe6\xe8\xea \xb9 5 \x97 \xab\xb8\xeb\xea\xe0\xbb")
            << std::optional(QStringLiteral("Ёжик № 5 — «ёлка»"));
        QTest::newRow("Russian in UTF-8 stays UTF-8")
            << QByteArray("\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd") << std::optional(QStringLiteral("Иван"));
        QTest::newRow("UTF-8 with its mark, Cyrillic")
            << QByteArray("\xef\xbb\xbf\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd,ivan@example.ru")
            << std::optional(QStringLiteral("Иван,ivan@example.ru"));
        // NUL is valid UTF-8, yet no text file holds it: a binary file, or UTF-16 without its
        // mark, would otherwise become a note of U+0000s.
        QTest::newRow("NUL bytes in otherwise valid UTF-8") << QByteArray("abc\0def", 7) << refused;
        QTest::newRow("a single NUL") << QByteArray(1, '\0') << refused;
        QTest::newRow("UTF-16 LE without its mark") << bytes({'h', 0, 'i', 0}) << refused;
        QTest::newRow("UTF-16 BE without its mark") << bytes({0, 'h', 0, 'i'}) << refused;
        QTest::newRow("a binary file") << bytes({0x7F, 'E', 'L', 'F', 2, 1, 1, 0, 0, 0}) << refused;
        QTest::newRow("NUL after invalid UTF-8") << bytes({0xE9, 0, 'a'}) << refused;
    }
    void decodes()
    {
        QFETCH(QByteArray, file);
        QFETCH(std::optional<QString>, text);
        QCOMPARE(MemoryTextDecoding::decode(file), text);
    }
};

QTEST_GUILESS_MAIN(TestMemoryTextDecoding)
#include "tst_MemoryTextDecoding.moc"
