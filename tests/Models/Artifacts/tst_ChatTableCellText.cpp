/*
 * Checks the text shown for a table cell against a list of values and locales. display_data()
 * holds the cases, and display() runs once per row, handing the value and a QLocale built from the
 * row's locale name to ChatTableCellText::display(). The locale is passed in by the test, so the
 * expected separators do not depend on the settings of the machine it runs on.
 */
#include "Models/Artifacts/ChatTableCellText.h"

#include <QTest>

// Registers the optional with Qt's meta-type system, through which addColumn() and QFETCH store
// and fetch a column.
Q_DECLARE_METATYPE(std::optional<JSONValue>)

// The text of a table cell, by the JSON kind of its value.
class TestChatTableCellText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void display_data()
    {
        QTest::addColumn<std::optional<JSONValue>>("value");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        const QString em = QStringLiteral("\u2014");
        QTest::newRow("missing") << std::optional<JSONValue>() << "en_US" << em;
        QTest::newRow("null") << std::optional<JSONValue>(JSONValue()) << "en_US" << em;
        QTest::newRow("string") << std::optional<JSONValue>(JSONValue(" as is ")) << "en_US" << " as is ";
        // An empty string stays empty; the em dash is for a missing or null value.
        QTest::newRow("empty string") << std::optional<JSONValue>(JSONValue("")) << "en_US" << "";
        QTest::newRow("whole number, US") << std::optional<JSONValue>(JSONValue(1240)) << "en_US" << "1,240";
        QTest::newRow("whole number, German") << std::optional<JSONValue>(JSONValue(1240)) << "de_DE" << "1.240";
        QTest::newRow("fraction, US") << std::optional<JSONValue>(JSONValue(1234.5)) << "en_US" << "1,234.5";
        QTest::newRow("fraction, French") << std::optional<JSONValue>(JSONValue(86.5)) << "fr_FR" << "86,5";
        // 9007199254740993 is 2^53 + 1, which a double cannot hold: it would become
        // 9007199254740992. The row fails if the number passes through a double on its way to
        // text.
        QTest::newRow("large id-sized number")
            << std::optional<JSONValue>(JSONValue(qint64(9007199254740993))) << "C" << "9007199254740993";
        QTest::newRow("true") << std::optional<JSONValue>(JSONValue(true)) << "en_US" << "Yes";
        QTest::newRow("false") << std::optional<JSONValue>(JSONValue(false)) << "en_US" << "No";
        QTest::newRow("object") << std::optional<JSONValue>(JSONValue(JSONValue::Object{{"k", JSONValue(1)}})) << "en_US"
                                << "Structured value";
        // The 3 is skipped, not turned into text, and leaves no empty place between the commas.
        QTest::newRow("array of strings and a number")
            << std::optional<JSONValue>(JSONValue(JSONValue::Array{JSONValue("Lyon"), JSONValue(3), JSONValue("Porto")}))
            << "en_US" << "Lyon, Porto";
        // With no strings to join, the result is empty text, not the em dash of a missing value.
        QTest::newRow("array without strings")
            << std::optional<JSONValue>(JSONValue(JSONValue::Array{JSONValue(1), JSONValue()})) << "en_US" << "";
    }
    void display()
    {
        QFETCH(std::optional<JSONValue>, value);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QCOMPARE(ChatTableCellText::display(value, QLocale(locale)), text);
    }
};

QTEST_GUILESS_MAIN(TestChatTableCellText)
#include "tst_ChatTableCellText.moc"
