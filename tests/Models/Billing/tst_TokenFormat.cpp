/*
 * Checks TokenFormat::diamonds(), which turns a dollar amount into a token text at 2,000 tokens to
 * the dollar, so 0.25 gives 500. A row holds the amount and the one text expected, and the test
 * repeats the comparison under six default locales. Amounts that are not finite, or whose count
 * outgrows 64 bits, give a dash in place of a number.
 */
#include "Models/Billing/TokenFormat.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

class TestTokenFormat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The loop below leaves its last locale as the process default; this puts C back after each
    // row, also when a comparison failed midway.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Every row is checked under locales that write digits, groups and signs differently:
    // the text must not change.
    void showsDollarsAsTokens_data()
    {
        QTest::addColumn<double>("usd");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.25") << 0.25 << QStringLiteral("◆ 500");
        QTest::newRow("0.5") << 0.5 << QStringLiteral("◆ 1,000");
        // 12.3456 * 2000 is 24691.2, so the nearest whole number lies below.
        QTest::newRow("12.3456 goes down") << 12.3456 << QStringLiteral("◆ 24,691");
        QTest::newRow("1234.5") << 1234.5 << QStringLiteral("◆ 2,469,000");
        QTest::newRow("-0.75: sign before the minus") << -0.75 << QStringLiteral("◆ -1,500");
        QTest::newRow("0") << 0.0 << QStringLiteral("◆ 0");
        QTest::newRow("negative zero") << -0.0 << QStringLiteral("◆ 0");
        // 0.00025 * 2000 is half a token. Halves go away from zero: to 1 here, to -1 in the next
        // row.
        QTest::newRow("half a token rounds up") << 0.00025 << QStringLiteral("◆ 1");
        QTest::newRow("minus half a token rounds away from zero") << -0.00025 << QStringLiteral("◆ -1");
        QTest::newRow("0.0002") << 0.0002 << QStringLiteral("◆ 0");
        QTest::newRow("999.9999 up to two million") << 999.9999 << QStringLiteral("◆ 2,000,000");
        QTest::newRow("0.4995") << 0.4995 << QStringLiteral("◆ 999");
        QTest::newRow("large amount") << 4.0e12 << QStringLiteral("◆ 8,000,000,000,000,000");
        QTest::newRow("not a number") << std::nan("") << QStringLiteral("◆ —");
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << QStringLiteral("◆ —");
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << QStringLiteral("◆ —");
        // 1.0e16 * 2000 is 2.0e19, above the signed 64-bit top of about 9.22e18, while the 8.0e15
        // of the large amount still fits.
        QTest::newRow("past the 64-bit range") << 1.0e16 << QStringLiteral("◆ —");
    }
    void showsDollarsAsTokens()
    {
        QFETCH(double, usd);
        QFETCH(QString, text);
        for (const char* name : {"en_US", "de_DE", "fr_FR", "hi_IN", "ar_EG", "C"}) {
            QLocale::setDefault(QLocale(QString::fromLatin1(name)));
            QCOMPARE(TokenFormat::diamonds(usd), text);
        }
    }
};

QTEST_GUILESS_MAIN(TestTokenFormat)
#include "tst_TokenFormat.moc"
