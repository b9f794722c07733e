/*
 * Checks the text TokenDisplay::format() makes of a token count: a diamond, a space and the whole
 * number, grouped as the default locale groups it. Each row names a locale, a count and the
 * expected text; the test makes that locale the process default, formats and compares. Counts
 * below zero, and a value that is not a number, are expected as 0.
 */
#include "Models/Billing/TokenDisplay.h"

#include <QLocale>
#include <QTest>

#include <cmath>

class TestTokenDisplay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this after each data row. The default locale belongs to the whole process, so
    // without the reset one row's locale would stay in force for what runs next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void formatsInTheUsersLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("tokens");
        QTest::addColumn<QString>("text");
        QTest::newRow("-3.4 shows 0") << QStringLiteral("en_US") << -3.4 << QStringLiteral("◆ 0");
        QTest::newRow("-0.4 shows 0, not -0") << QStringLiteral("en_US") << -0.4 << QStringLiteral("◆ 0");
        QTest::newRow("-0.5 shows 0") << QStringLiteral("en_US") << -0.5 << QStringLiteral("◆ 0");
        QTest::newRow("2.5 rounds up") << QStringLiteral("en_US") << 2.5 << QStringLiteral("◆ 3");
        QTest::newRow("0.4 rounds down") << QStringLiteral("en_US") << 0.4 << QStringLiteral("◆ 0");
        QTest::newRow("not a number shows 0") << QStringLiteral("en_US") << std::nan("") << QStringLiteral("◆ 0");
        QTest::newRow("infinity") << QStringLiteral("en_US") << HUGE_VAL << QStringLiteral("◆ ∞");
        QTest::newRow("minus infinity shows 0") << QStringLiteral("en_US") << -HUGE_VAL << QStringLiteral("◆ 0");
        QTest::newRow("seven digits, English") << QStringLiteral("en_US") << 1234567.89 << QStringLiteral("◆ 1,234,568");
        QTest::newRow("seven digits, German") << QStringLiteral("de_DE") << 1234567.89 << QStringLiteral("◆ 1.234.568");
        // The escape takes exactly four hex digits, so the narrow no-break space ends before the
        // 234.
        QTest::newRow("seven digits, French") << QStringLiteral("fr_FR") << 1234567.89 << QStringLiteral("◆ 1\u202F234\u202F568");
        QTest::newRow("three digits, no separator") << QStringLiteral("en_US") << 999.0 << QStringLiteral("◆ 999");
        // 1.0e19 lies above about 9.22e18, the top of a signed 64-bit integer, so rounding through
        // qint64 could not give these digits.
        QTest::newRow("past the 64-bit range") << QStringLiteral("en_US") << 1.0e19 << QStringLiteral("◆ 10,000,000,000,000,000,000");
    }
    void formatsInTheUsersLocale()
    {
        QFETCH(QString, locale);
        QFETCH(double, tokens);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(TokenDisplay::format(tokens), text);
    }
};

QTEST_GUILESS_MAIN(TestTokenDisplay)
#include "tst_TokenDisplay.moc"
