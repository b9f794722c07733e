#include "Models/Json/LooseNumber.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

// The record {"v": <member>}, or {} when the member is empty (a missing key).
QJsonObject record(const QByteArray& member)
{
    // An empty snippet gives an object without the key, which differs from the snippet "null",
    // where the key is there with a null value.
    if (member.isEmpty())
        return {};
    // The snippet goes in as it stands, so a text value must bring its own JSON quotes: 42 is a
    // number, "42" in quotes a text.
    const QJsonDocument doc = QJsonDocument::fromJson("{\"v\":" + member + "}");
    // In a debug build this stops at a mistyped snippet, which would otherwise yield an empty
    // object and pass for a missing key.
    Q_ASSERT(doc.isObject());
    return doc.object();
}

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr qint64 int64Max = std::numeric_limits<qint64>::max();
constexpr qint64 int64Min = std::numeric_limits<qint64>::min();

} // namespace

// The two readers share their rules on form: the whole text must be a number, without white space
// around it and with a point as the decimal mark. They part on range: "inf" and "1e400" are absent
// as whole numbers but present as doubles.
class TestLooseNumber : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsWholeNumbers_data()
    {
        QTest::addColumn<QByteArray>("member");
        // Says whether a number is expected at all. Where it is false, the value column is a
        // filler and is not compared.
        QTest::addColumn<bool>("present");
        QTest::addColumn<qint64>("value");
        QTest::newRow("number 42") << QByteArray("42") << true << qint64(42);
        QTest::newRow("number 42.9 rounds toward zero") << QByteArray("42.9") << true << qint64(42);
        QTest::newRow("number -42.9 rounds toward zero") << QByteArray("-42.9") << true << qint64(-42);
        QTest::newRow("number 1e2") << QByteArray("1e2") << true << qint64(100);
        // The largest qint64 is about 9.22e18. A number beyond it reads as absent, neither clamped
        // to the bound nor wrapped around.
        QTest::newRow("number 1e20 out of range") << QByteArray("1e20") << false << qint64(0);
        // Must not pass through a double on the way: 2^63 - 1 would round up to 2^63 and fall out
        // of range.
        QTest::newRow("number int64 max exact") << QByteArray("9223372036854775807") << true << int64Max;
        QTest::newRow("number int64 min exact") << QByteArray("-9223372036854775808") << true << int64Min;
        QTest::newRow("number 2^63 out of range") << QByteArray("9223372036854775808") << false << qint64(0);
        // 2^53 + 1 is the first whole number that a double cannot hold, so a detour through one
        // would give 9007199254740992.
        QTest::newRow("number 2^53 + 1 exact") << QByteArray("9007199254740993") << true << qint64(9007199254740993LL);
        QTest::newRow("text 42") << QByteArray("\"42\"") << true << qint64(42);
        QTest::newRow("text +42") << QByteArray("\"+42\"") << true << qint64(42);
        QTest::newRow("text -7") << QByteArray("\"-7\"") << true << qint64(-7);
        QTest::newRow("text leading zeros") << QByteArray("\"007\"") << true << qint64(7);
        // Not a plain digit string, so it takes a floating-point reading: 4.2 times 10 is 42,
        // which is then cut toward zero like the fractions below.
        QTest::newRow("text 4.2e1") << QByteArray("\"4.2e1\"") << true << qint64(42);
        QTest::newRow("text 2.9") << QByteArray("\"2.9\"") << true << qint64(2);
        QTest::newRow("text -2.9") << QByteArray("\"-2.9\"") << true << qint64(-2);
        QTest::newRow("text 0x10 (hexadecimal)") << QByteArray("\"0x10\"") << true << qint64(16);
        // The exponent after p is a power of two: 1 times 2^4 is 16.
        QTest::newRow("text 0x1p4 (hexadecimal float)") << QByteArray("\"0x1p4\"") << true << qint64(16);
        // Exact as text too, so plain decimal digits have to be read as an integer and not as a
        // double.
        QTest::newRow("text int64 max") << QByteArray("\"9223372036854775807\"") << true << int64Max;
        QTest::newRow("text int64 min") << QByteArray("\"-9223372036854775808\"") << true << int64Min;
        QTest::newRow("text 2^63") << QByteArray("\"9223372036854775808\"") << false << qint64(0);
        // A decimal integer out of range stays out of range (strtod would read it as -2^63).
        QTest::newRow("text -2^63 - 1") << QByteArray("\"-9223372036854775809\"") << false << qint64(0);
        // The leading zero must not change the outcome. Read as a double, this would round to
        // -2^63 and look as if it were in range.
        QTest::newRow("text -2^63 - 1, leading zero") << QByteArray("\"-09223372036854775809\"") << false << qint64(0);
        // Read as a double, a number near a bound is only known to be in range inside it.
        QTest::newRow("text -2^63 - 1 as a fraction") << QByteArray("\"-9223372036854775809.0\"") << false << qint64(0);
        // The value itself would fit, but as a double it cannot be told from -2^63 - 1, which
        // rounds to the same number. The bound is therefore refused in this form, though it is
        // accepted as plain digits.
        QTest::newRow("text -2^63 in exponent form") << QByteArray("\"-9.223372036854775808e18\"") << false << qint64(0);
        QTest::newRow("text 2^63 - 1 as a fraction") << QByteArray("\"9223372036854775807.0\"") << false << qint64(0);
        // Doubles just inside the bound lie 1024 apart, so this is the nearest one to -2^63 that
        // is accepted.
        QTest::newRow("text -2^63 + 1024 in exponent form")
            << QByteArray("\"-9.223372036854774784e18\"") << true << qint64(-9223372036854774784LL);
        QTest::newRow("text 2^63 + 1 rounds out of range") << QByteArray("\"9223372036854775809\"") << false << qint64(0);
        QTest::newRow("text 1e19") << QByteArray("\"1e19\"") << false << qint64(0);
        // Overflows to infinity as a double, which no whole number can stand for.
        QTest::newRow("text 1e400") << QByteArray("\"1e400\"") << false << qint64(0);
        // The C number functions skip leading white space by themselves, so the next rows hold
        // only if it is refused separately.
        QTest::newRow("text leading space") << QByteArray("\" 42\"") << false << qint64(0);
        QTest::newRow("text leading tab") << QByteArray("\"\\t42\"") << false << qint64(0);
        QTest::newRow("text leading space, float form") << QByteArray("\" 4.2e1\"") << false << qint64(0);
        QTest::newRow("text trailing space") << QByteArray("\"42 \"") << false << qint64(0);
        QTest::newRow("text trailing line feed") << QByteArray("\"4.2e1\\n\"") << false << qint64(0);
        // A C string ends at the NUL, so a parser that stops there would see a clean 42. The full
        // length of the text has to count.
        QTest::newRow("text with NUL inside") << QByteArray("\"42\\u0000\"") << false << qint64(0);
        QTest::newRow("empty text") << QByteArray("\"\"") << false << qint64(0);
        QTest::newRow("text abc") << QByteArray("\"abc\"") << false << qint64(0);
        QTest::newRow("text 42abc") << QByteArray("\"42abc\"") << false << qint64(0);
        QTest::newRow("lone +") << QByteArray("\"+\"") << false << qint64(0);
        QTest::newRow("lone -") << QByteArray("\"-\"") << false << qint64(0);
        QTest::newRow("two signs") << QByteArray("\"+-5\"") << false << qint64(0);
        QTest::newRow("decimal comma") << QByteArray("\"1,5\"") << false << qint64(0);
        // These are the digits 4 and 2 in another script. Only ASCII digits make a number.
        QTest::newRow("Arabic-Indic digits") << QByteArray("\"\u0664\u0662\"") << false << qint64(0);
        QTest::newRow("text nan") << QByteArray("\"nan\"") << false << qint64(0);
        QTest::newRow("text inf") << QByteArray("\"inf\"") << false << qint64(0);
        // Booleans are not numbers here, so true does not read as 1, nor false as 0.
        QTest::newRow("true") << QByteArray("true") << false << qint64(0);
        QTest::newRow("false") << QByteArray("false") << false << qint64(0);
        QTest::newRow("object") << QByteArray("{\"a\":1}") << false << qint64(0);
        QTest::newRow("array") << QByteArray("[1]") << false << qint64(0);
        QTest::newRow("null") << QByteArray("null") << false << qint64(0);
        QTest::newRow("missing key") << QByteArray() << false << qint64(0);
    }
    void readsWholeNumbers()
    {
        QFETCH(QByteArray, member);
        QFETCH(bool, present);
        QFETCH(qint64, value);
        const auto read = LooseNumber::toInt(record(member), u"v");
        QCOMPARE(read.has_value(), present);
        if (present)
            QCOMPARE(*read, value);
    }

    void readsFloatingPointNumbers_data()
    {
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<bool>("present");
        QTest::addColumn<double>("value");
        QTest::newRow("number 3") << QByteArray("3") << true << 3.0;
        QTest::newRow("number 2.5") << QByteArray("2.5") << true << 2.5;
        // A double cannot hold this odd number and rounds it to the even neighbour, one lower.
        // toInt keeps it exact.
        QTest::newRow("number 2^53 + 1") << QByteArray("9007199254740993") << true << 9007199254740992.0;
        QTest::newRow("text 3.5") << QByteArray("\"3.5\"") << true << 3.5;
        QTest::newRow("text 1e3") << QByteArray("\"1e3\"") << true << 1000.0;
        QTest::newRow("text digits only") << QByteArray("\"12\"") << true << 12.0;
        QTest::newRow("text -0.25") << QByteArray("\"-0.25\"") << true << -0.25;
        // 1 times 2^-2 is 0.25.
        QTest::newRow("text hexadecimal float") << QByteArray("\"0x1p-2\"") << true << 0.25;
        // Infinity counts as a value here, whether it is spelt out or reached by overflow as in
        // 1e400 below.
        QTest::newRow("text inf") << QByteArray("\"inf\"") << true << inf;
        QTest::newRow("text -Infinity") << QByteArray("\"-Infinity\"") << true << -inf;
        QTest::newRow("text 1e400 overflows to inf") << QByteArray("\"1e400\"") << true << inf;
        QTest::newRow("text 3,5 (C locale)") << QByteArray("\"3,5\"") << false << 0.0;
        QTest::newRow("text leading space") << QByteArray("\" 3.5\"") << false << 0.0;
        QTest::newRow("text leading carriage return") << QByteArray("\"\\r3.5\"") << false << 0.0;
        QTest::newRow("text trailing space") << QByteArray("\"3.5 \"") << false << 0.0;
        QTest::newRow("text trailing letters") << QByteArray("\"3.5kg\"") << false << 0.0;
        QTest::newRow("empty text") << QByteArray("\"\"") << false << 0.0;
        QTest::newRow("true") << QByteArray("true") << false << 0.0;
        QTest::newRow("object") << QByteArray("{}") << false << 0.0;
        QTest::newRow("array") << QByteArray("[3.5]") << false << 0.0;
        QTest::newRow("null") << QByteArray("null") << false << 0.0;
        QTest::newRow("missing key") << QByteArray() << false << 0.0;
    }
    void readsFloatingPointNumbers()
    {
        QFETCH(QByteArray, member);
        QFETCH(bool, present);
        QFETCH(double, value);
        const auto read = LooseNumber::toDouble(record(member), u"v");
        QCOMPARE(read.has_value(), present);
        if (present)
            QCOMPARE(*read, value);
    }

    // NaN is unequal to everything, itself included, so isnan does the check. The same text is
    // absent when read as a whole number.
    void textNotANumberReadsAsNotANumber()
    {
        const auto read = LooseNumber::toDouble(record("\"nan\""), u"v");
        QVERIFY(read.has_value());
        QVERIFY(std::isnan(*read));
    }

    // Qt switches the process to the user's locale at start; a German one must not make
    // "3,5" a number or "3.5" unreadable.
    void readsInTheCLocaleWhateverTheProcessLocale()
    {
        // The locale is built on the spot, so the test does not depend on a German one being
        // installed. Without the tool it is skipped, not failed.
        const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
        if (localedef.isEmpty())
            QSKIP("localedef is not installed");
        // Holds both the source and the built locale, and is removed when the function is left,
        // also by a skip.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString name = QStringLiteral("de_DE.UTF-8");
        // Only the German number format is built (the whole locale takes seconds, most of
        // them collation); localedef warns of the other categories it was not given (-c
        // writes the locale all the same, exit status 1).
        QFile source(dir.filePath(QStringLiteral("numbers")));
        QVERIFY(source.open(QIODevice::WriteOnly));
        // The copy line takes the number format from the system's own de_DE definition.
        source.write("LC_NUMERIC\ncopy \"de_DE\"\nEND LC_NUMERIC\n");
        // Flushes the text to disk, since localedef reads the file from another process.
        source.close();
        QProcess build;
        build.setProcessChannelMode(QProcess::MergedChannels);
        // The output directory carries the locale's name, because setlocale looks for that name
        // below LOCPATH.
        build.start(localedef, {QStringLiteral("-c"), QStringLiteral("-i"), source.fileName(), QStringLiteral("-f"),
                                QStringLiteral("UTF-8"), dir.filePath(name)});
        // Waits up to a minute. A timeout, a crash or an exit status above 1 leads to a skip.
        const bool built = build.waitForFinished(60000) && build.exitStatus() == QProcess::NormalExit
            && (build.exitCode() == 0 || build.exitCode() == 1);
        if (!built)
            QSKIP("the German locale could not be built");
        // Has to be set before setlocale, which searches this directory for the new locale.
        qputenv("LOCPATH", QFile::encodeName(dir.path()));
        // With a null argument this only asks for the current setting. The answer is copied
        // because a later setlocale call may overwrite the buffer it points to.
        const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
        if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            QSKIP("the German locale could not be loaded");
        // Proves that the C library now takes a comma as the decimal mark. Without this, the
        // checks below could pass under a locale that never changed.
        QCOMPARE(std::strtod("3,5", nullptr), 3.5); // the trap is armed

        // All three reads happen while the German format is in force, but their results are judged
        // only after it is undone: a failing check leaves the function at once and would skip the
        // restore.
        const auto comma = LooseNumber::toDouble(record("\"3,5\""), u"v");
        const auto point = LooseNumber::toDouble(record("\"3.5\""), u"v");
        const auto whole = LooseNumber::toInt(record("\"4.2e1\""), u"v");
        std::setlocale(LC_NUMERIC, previous.c_str());
        qunsetenv("LOCPATH");

        // Under the German format a plain strtod would turn all three around: "3,5" would be a
        // number, while "3.5" and "4.2e1" would stop at the point.
        QVERIFY(!comma.has_value());
        QCOMPARE(point, std::optional<double>(3.5));
        QCOMPARE(whole, std::optional<qint64>(42));
    }
};

QTEST_GUILESS_MAIN(TestLooseNumber)
#include "tst_LooseNumber.moc"
