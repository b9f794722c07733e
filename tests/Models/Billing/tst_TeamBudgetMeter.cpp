// The budget meter: the spent percentage, how full the bar is and its level, and the
// amount field's first text.

#include "Models/Billing/TeamBudgetMeter.h"

#include <QTest>

#include <limits>

// Each test feeds one static function of TeamBudgetMeter from its own table. The results chain in
// use: percent() gives a whole number, and fill() and level() take that number, not the raw
// amounts.
class tst_TeamBudgetMeter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void percent_data()
    {
        QTest::addColumn<double>("spend");
        QTest::addColumn<double>("budget");
        QTest::addColumn<qint64>("percent");
        // 0.5 of 3.0 is 16.67 percent, which gives 16; rounding would give 17.
        QTest::newRow("the fraction is cut off, not rounded") << 0.5 << 3.0 << qint64(16);
        QTest::newRow("79%") << 7.9 << 10.0 << qint64(79);
        // 79.9 percent stays 79. Rounded to 80 it would reach the warning level before the budget
        // share does.
        QTest::newRow("just under 80% stays 79") << 7.99 << 10.0 << qint64(79);
        QTest::newRow("80%") << 8.0 << 10.0 << qint64(80);
        QTest::newRow("over budget keeps the true share") << 15.0 << 10.0 << qint64(150);
        // Without a budget above 0 there is no share to work out, so the result is 0 and nothing
        // is divided by zero.
        QTest::newRow("no budget") << 5.0 << 0.0 << qint64(0);
        QTest::newRow("a negative budget is none") << 5.0 << -10.0 << qint64(0);
        QTest::newRow("nothing spent") << 0.0 << 10.0 << qint64(0);
        // The quotient overflows a double to infinity. Converting that to qint64 is undefined in
        // C++, so the result has to be limited first.
        QTest::newRow("an enormous share stops at the largest")
            << 1e300 << 1e-300 << std::numeric_limits<qint64>::max();
        // NaN compares false with everything, so a plain range check lets it through; it needs a
        // case of its own before the conversion.
        QTest::newRow("a spend that is not a number") << std::nan("") << 10.0 << qint64(0);
    }
    void percent()
    {
        QFETCH(double, spend);
        QFETCH(double, budget);
        QFETCH(qint64, percent);
        QCOMPARE(TeamBudgetMeter::percent(spend, budget), percent);
    }

    void bar_data()
    {
        QTest::addColumn<qint64>("percent");
        QTest::addColumn<double>("fill");
        QTest::addColumn<int>("level");
        QTest::newRow("empty") << qint64(0) << 0.0 << int(TeamBudgetMeter::Level::Normal);
        QTest::newRow("79% is still normal") << qint64(79) << 0.79 << int(TeamBudgetMeter::Level::Normal);
        QTest::newRow("80% warns") << qint64(80) << 0.8 << int(TeamBudgetMeter::Level::Warning);
        QTest::newRow("99% warns") << qint64(99) << 0.99 << int(TeamBudgetMeter::Level::Warning);
        QTest::newRow("100% is over") << qint64(100) << 1.0 << int(TeamBudgetMeter::Level::Over);
        // The bar is limited to 1.0 where 150 / 100 would give 1.5, while percent() still reports
        // the true 150.
        QTest::newRow("150% is full, never beyond") << qint64(150) << 1.0 << int(TeamBudgetMeter::Level::Over);
        QTest::newRow("a negative share draws nothing") << qint64(-20) << 0.0 << int(TeamBudgetMeter::Level::Normal);
    }
    void bar()
    {
        QFETCH(qint64, percent);
        QFETCH(double, fill);
        QFETCH(int, level);
        QCOMPARE(TeamBudgetMeter::fill(percent), fill);
        // The level is compared as an int, matching its column, so the enum needs no meta-type
        // registration.
        QCOMPARE(int(TeamBudgetMeter::level(percent)), level);
    }

    void seed_data()
    {
        QTest::addColumn<double>("budget");
        QTest::addColumn<QString>("seed");
        QTest::newRow("no limit") << 0.0 << QStringLiteral("0");
        // The budget is turned into tokens at 2000 per unit: 6.25 * 2000 = 12500, written without
        // a thousands separator.
        QTest::newRow("tokens without grouping") << 6.25 << QStringLiteral("12500");
        // 0.00025 * 2000 is 0.5 token, which becomes 1. Unlike percent(), this conversion rounds.
        QTest::newRow("a half token rounds away from zero") << 0.00025 << QStringLiteral("1");
        // 1e20 * 2000 is 2e23, far above the qint64 limit of about 9.2e18. The text falls back to
        // "0", where percent() would stop at the largest value.
        QTest::newRow("beyond 64 bits") << 1e20 << QStringLiteral("0");
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QStringLiteral("0");
    }
    void seed()
    {
        QFETCH(double, budget);
        QFETCH(QString, seed);
        QCOMPARE(TeamBudgetMeter::seed(budget), seed);
    }
};

QTEST_GUILESS_MAIN(tst_TeamBudgetMeter)
#include "tst_TeamBudgetMeter.moc"
