#include "Models/Chat/ChatChoiceParse.h"

#include <QTest>

namespace {
JSONObject metadata(const QByteArray& json)
{
    if (json.isEmpty())
        return {};
    return *JSONValue::parse(json).objectValue();
}
} // namespace

class TestChatChoiceParse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void markerCompiles() { QVERIFY(ChatChoiceParse::markerRe() != nullptr); }

    // present false: no result at all; otherwise the text and options expected.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("meta");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<QStringList>("options");

        const QString q = QStringLiteral("Shall I book it?");
        QTest::newRow("three answers") << q + "\nOPTIONS: Yes | No | Later" << QByteArray() << true << q
                                       << QStringList{"Yes", "No", "Later"};
        QTest::newRow("lower case, blanks and tabs") << q + "\n \toptions \t:\tYes|No" << QByteArray() << true << q
                                                     << QStringList{"Yes", "No"};
        QTest::newRow("one final line break allowed") << q + "\nOPTIONS: A|B\n" << QByteArray() << true << q
                                                      << QStringList{"A", "B"};
        QTest::newRow("not the last line") << q + "\nOPTIONS: A|B\nmore text" << QByteArray() << false << QString()
                                           << QStringList{};
        QTest::newRow("two final line breaks") << q + "\nOPTIONS: A|B\n\n" << QByteArray() << false << QString()
                                               << QStringList{};
        QTest::newRow("marker mid-line is no marker") << "Say OPTIONS: A|B" << QByteArray() << false << QString()
                                                      << QStringList{};
        QTest::newRow("single answer") << q + "\nOPTIONS: Yes" << QByteArray() << true << q << QStringList{};
        QTest::newRow("blank answers") << q + "\nOPTIONS:  |  | " << QByteArray() << true << q << QStringList{};
        QTest::newRow("five answers keep four") << q + "\nOPTIONS: a|b|c|d|e" << QByteArray() << true << q
                                                << QStringList{"a", "b", "c", "d"};
        const QString long81 = QString(81, QLatin1Char('x'));
        const QString long80 = QString(80, QLatin1Char('y'));
        QTest::newRow("81 characters dropped") << q + "\nOPTIONS: " + long81 + "|a|" + long80 + "|b|c" << QByteArray()
                                               << true << q << QStringList{"a", long80, "b", "c"};
        // 80 user-perceived characters, each a letter and a combining accent (160 UTF-16 units).
        const QString accented = QString(QStringLiteral("e\u0301")).repeated(80);
        QTest::newRow("length counts graphemes") << q + "\nOPTIONS: " + accented + "|ok" << QByteArray() << true << q
                                                 << QStringList{accented, "ok"};
        QTest::newRow("inner white space collapsed") << q + "\nOPTIONS: Mon\t\t day | Tue \u00a0 night" << QByteArray()
                                                     << true << q << QStringList{"Mon day", "Tue night"};
        QTest::newRow("whole text is the marker") << "OPTIONS: A|B" << QByteArray() << true << QString()
                                                  << QStringList{"A", "B"};
        QTest::newRow("trailing space before marker removed") << q + "  \n\n \nOPTIONS: A|B" << QByteArray() << true
                                                              << q << QStringList{"A", "B"};
        QTest::newRow("metadata list without marker") << q << QByteArray(R"({"choice_options":["X","Y",3]})") << true
                                                      << q << QStringList{"X", "Y"};
        QTest::newRow("metadata wins, marker line still removed")
            << q + "\nOPTIONS: A|B|C" << QByteArray(R"({"choice_options":["X","Y"]})") << true << q
            << QStringList{"X", "Y"};
        QTest::newRow("empty metadata list") << q << QByteArray(R"({"choice_options":[]})") << true << q
                                             << QStringList{};
        QTest::newRow("empty metadata list beats marker") << q + "\nOPTIONS: A|B"
                                                          << QByteArray(R"({"choice_options":[]})") << true << q
                                                          << QStringList{};
        QTest::newRow("metadata text ignored") << q << QByteArray(R"({"choice_options":"A|B"})") << false << QString()
                                               << QStringList{};
        QTest::newRow("metadata text ignored, marker used") << q + "\nOPTIONS: A|B"
                                                            << QByteArray(R"({"choice_options":"X|Y"})") << true << q
                                                            << QStringList{"A", "B"};
        QTest::newRow("nothing at all") << q << QByteArray() << false << QString() << QStringList{};

        // Where ICU's "$", "\s" and case folding could differ from PCRE2's.
        // "$" before a final CRLF: the stray carriage returns are white space and cleaned away.
        QTest::newRow("final CRLF") << q + "\r\nOPTIONS: A | B\r\n" << QByteArray() << true << q
                                    << QStringList{"A", "B"};
        // A final line separator (U+2028) ends the line for one engine and is white space for
        // the other: either way the answers come out clean.
        QTest::newRow("final line separator") << q + "\nOPTIONS: A|B\u2028" << QByteArray() << true << q
                                              << QStringList{"A", "B"};
        // Next-line (U+0085) and vertical tab inside an answer count as white space.
        QTest::newRow("NEL and VT are white space") << q + "\nOPTIONS: A\u0085B|C\u000bD" << QByteArray() << true << q
                                                    << QStringList{"A B", "C D"};
        // Case-insensitive matching folds the long s (U+017F) like the letter s.
        QTest::newRow("unicode case folding") << q + "\nOPTION\u017F: A|B" << QByteArray() << true << q
                                              << QStringList{"A", "B"};
        // The marker word's letters must be letters: a fullwidth form is not the marker.
        QTest::newRow("fullwidth is no marker") << q + "\n\uff2fPTIONS: A|B" << QByteArray() << false << QString()
                                                << QStringList{};
        // The pattern engine reads nothing in text that is not well-formed UTF-16: an unpaired
        // surrogate (shown as U+FFFD) must not hide the marker or keep white space in an answer.
        const QString lone = QString(QChar(0xD800));
        QTest::newRow("unpaired surrogate in an answer") << q + lone + "\nOPTIONS: A\t\tB" + lone + " | C " << QByteArray()
                                                         << true << q + "\ufffd" << QStringList{"A B\ufffd", "C"};
        QTest::newRow("unpaired surrogate in a listed answer")
            << q << QByteArray(R"({"choice_options":["A\t\tB\ud800 ","C"]})") << true << q << QStringList{"A B\ufffd", "C"};
        // Replies longer than the blocks the line breaks and surrogates are looked for in:
        // the last line starts several blocks back, or a surrogate sits past the first block.
        const QString prose = q + QString(150, u'x');
        const QString seventy(70, u'A');
        QTest::newRow("marker line longer than a block") << prose + "\nOPTIONS: " + seventy + "|B" << QByteArray() << true
                                                         << prose << QStringList{seventy, "B"};
        QTest::newRow("long last line after the marker")
            << prose + "\nOPTIONS: A|B\n" + QString(200, u'y') << QByteArray() << false << QString() << QStringList{};
        QTest::newRow("long reply without a line break")
            << QStringLiteral("OPTIONS: ") + QString(200, u'z') << QByteArray() << true << QString() << QStringList{};
        QTest::newRow("unpaired surrogate past the first block")
            << prose + lone + "\nOPTIONS: A|B" << QByteArray() << true << prose + "\ufffd" << QStringList{"A", "B"};
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, meta);
        QFETCH(bool, present);
        QFETCH(QString, expectedText);
        QFETCH(QStringList, options);
        const auto result = ChatChoiceParse::parse(text, metadata(meta));
        QCOMPARE(result.has_value(), present);
        if (!present)
            return;
        QCOMPARE(result->text, expectedText);
        QCOMPARE(result->options, options);
    }
};

QTEST_GUILESS_MAIN(TestChatChoiceParse)
#include "tst_ChatChoiceParse.moc"
