/*
 * Runs raw cell texts through ProjectTableCell::payload together with an optional column type and
 * compares the resulting JSON value with the expected one. The data rows cover three outcomes: a
 * number, trimmed text, or an empty value for blank input. A number comes back only when the type
 * is exactly "number" and the whole trimmed text reads as a finite decimal number.
 */
#include "Models/Memory/ProjectTableCell.h"

#include <QTest>

// Makes JSONValue known to the meta-type system, through which addColumn and QFETCH pass the
// expected cell.
Q_DECLARE_METATYPE(JSONValue)

class TestProjectTableCell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void payload_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("type"); // "-": none
        QTest::addColumn<JSONValue>("cell");
        const QString number = QStringLiteral("number");
        QTest::newRow("a number") << "42" << number << JSONValue(42);
        QTest::newRow("blanks and line breaks around it") << " 42\n" << number << JSONValue(42);
        QTest::newRow("an inner blank keeps it text") << "4 2" << number << JSONValue("4 2");
        QTest::newRow("an exponent") << "1e3" << number << JSONValue(1000.0);
        QTest::newRow("a sign and a fraction") << "-0.5" << number << JSONValue(-0.5);
        QTest::newRow("a leading point") << ".5" << number << JSONValue(0.5);
        QTest::newRow("a trailing point") << "5." << number << JSONValue(5.0);
        QTest::newRow("a unit after it") << "12 kg" << number << JSONValue("12 kg");
        QTest::newRow("a decimal comma") << "3,5" << number << JSONValue("3,5");
        QTest::newRow("infinity is text") << "inf" << number << JSONValue("inf");
        QTest::newRow("not-a-number is text") << "nan" << number << JSONValue("nan");
        QTest::newRow("hexadecimal is text") << "0x10" << number << JSONValue("0x10");
        // 1e999 lies beyond the largest double, about 1.8e308, so no finite number can hold it and
        // the text is kept.
        QTest::newRow("an overflow is text") << "1e999" << number << JSONValue("1e999");
        // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. A detour
        // through double would give 9007199254740992, so whole numbers have to be read as 64-bit
        // integers.
        QTest::newRow("a large whole number keeps every digit")
            << "9007199254740993" << number << JSONValue(Q_INT64_C(9007199254740993));
        QTest::newRow("empty in a number column") << "" << number << JSONValue();
        QTest::newRow("blank in a number column") << " \t\n " << number << JSONValue();
        QTest::newRow("blank in a text column") << "  " << "text" << JSONValue();
        QTest::newRow("blank without a type") << "\n" << "-" << JSONValue();
        QTest::newRow("a number in a text column") << "42" << "text" << JSONValue("42");
        QTest::newRow("a number without a type") << " 42 " << "-" << JSONValue("42");
        QTest::newRow("Number is not number") << "42" << "Number" << JSONValue("42");
        QTest::newRow("text is trimmed") << "  Formverk \r\n" << "-" << JSONValue("Formverk");
    }
    void payload()
    {
        QFETCH(QString, raw);
        QFETCH(QString, type);
        QFETCH(JSONValue, cell);
        // A QString column cannot hold an absent type, so "-" stands for it and becomes nullopt
        // here.
        const JSONValue made = ProjectTableCell::payload(raw, type == QLatin1String("-") ? std::nullopt : std::optional(type));
        QVERIFY2(made == cell, made.serialize().constData());
        // Kind and serialized text are compared as well, so that 42 held as another kind shows up
        // whatever == treats as equal.
        QCOMPARE(made.kind(), cell.kind());
        QCOMPARE(made.serialize(), cell.serialize());
    }
};

QTEST_GUILESS_MAIN(TestProjectTableCell)
#include "tst_ProjectTableCell.moc"
