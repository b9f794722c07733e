// The Strategy tab's figures and lines: whole figures in digits, others with two decimals; the
// growth goal and today's figures put together as they are.

#include "ViewModels/Strategy/StrategyTexts.h"

#include <QLocale>
#include <QTest>

#include <limits>

// Checks expected texts letter for letter, so blanks, letter case and the middle dot all count.
// number() and growthLine() run once for each row of their _data() functions; the other tests
// build their input inline.
class TestStrategyTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void number_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 7.0 << QStringLiteral("7");
        QTest::newRow("big whole") << 25000.0 << QStringLiteral("25000");
        QTest::newRow("half") << 7.5 << QStringLiteral("7.50");
        QTest::newRow("a third") << 0.3333 << QStringLiteral("0.33");
        QTest::newRow("negative whole") << -3.0 << QStringLiteral("-3");
        QTest::newRow("negative fraction") << -1.25 << QStringLiteral("-1.25");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
        // A whole value, but above the largest qint64 (about 9.22e18), so it is expected with two
        // decimals like a fraction.
        QTest::newRow("past the 64-bit range") << 1e20 << QStringLiteral("100000000000000000000.00");
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("nan");
    }
    void number()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // Whatever the owner's locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // With the German default, locale-aware formatting would turn 7.5 into "7,50"; the
        // expected "7.50" shows that the default locale plays no part.
        QCOMPARE(StrategyTexts::number(value), text);
        // The default locale is process-wide, so German would otherwise carry over into later rows
        // and tests.
        QLocale::setDefault(QLocale::c());
    }

    void growthLine_data()
    {
        QTest::addColumn<double>("customers");
        QTest::addColumn<double>("revenue");
        QTest::addColumn<qint64>("months");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("line");
        QTest::newRow("everything") << 50.0 << 10000.0 << qint64(6) << QStringLiteral("USD")
                                    << QStringLiteral("50 paying customers \u00B7 10000 USD in 6 months");
        // Zero customers and zero months drop their parts, and an empty currency leaves no blank
        // after the figure.
        QTest::newRow("revenue, no currency") << 0.0 << 2500.5 << qint64(0) << QString() << QStringLiteral("2500.50");
        // A currency without revenue is not shown. With neither customers nor revenue, "growth
        // target" takes their place so that the months have something to follow.
        QTest::newRow("only months") << 0.0 << 0.0 << qint64(3) << QStringLiteral("USD")
                                     << QStringLiteral("growth target in 3 months");
        QTest::newRow("one month is months") << 1.0 << 0.0 << qint64(1) << QString()
                                             << QStringLiteral("1 paying customers in 1 months");
        QTest::newRow("fractional customers") << 12.5 << 0.0 << qint64(0) << QString()
                                              << QStringLiteral("12.50 paying customers");
        // Only the trailing blank goes: the joining blank and the currency's own leading blank
        // both stay, hence two blanks in "10  EUR".
        QTest::newRow("the currency's outer blanks go") << 0.0 << 10.0 << qint64(0) << QStringLiteral(" EUR ")
                                                        << QStringLiteral("10  EUR");
        // Negative figures and not-a-number count as absent, just as zero does, which leaves the
        // bare fallback text.
        QTest::newRow("negative and not-a-number left out")
            << -5.0 << std::numeric_limits<double>::quiet_NaN() << qint64(-1) << QStringLiteral("USD")
            << QStringLiteral("growth target");
    }
    void growthLine()
    {
        QFETCH(double, customers);
        QFETCH(double, revenue);
        QFETCH(qint64, months);
        QFETCH(QString, currency);
        QFETCH(QString, line);
        StrategyGrowth growth;
        growth.currency = currency;
        // The goal's figures come from the second argument, in the order customers, revenue,
        // months; the growth object supplies the currency.
        QCOMPARE(StrategyTexts::growthLine(growth, {customers, revenue, months}), line);
    }

    void todayLine()
    {
        StrategyGrowth growth;
        growth.currency = QStringLiteral("USD");
        QCOMPARE(StrategyTexts::todayLine(growth), QStringLiteral("Now: not known yet"));
        growth.now = StrategyGrowthNow{12, 3400, QStringLiteral("measured")};
        QCOMPARE(StrategyTexts::todayLine(growth), QStringLiteral("Now: 12 customers \u00B7 3400 USD [measured]"));
        // Zeros are printed here, unlike in the goal line. The source is matched by exact case:
        // "Measured" is not "measured", so it reads as told by the user.
        growth.now = StrategyGrowthNow{0, 0, QStringLiteral("Measured")};
        QCOMPARE(StrategyTexts::todayLine(growth), QStringLiteral("Now: 0 customers \u00B7 0 USD [you told us]"));
        growth.currency.clear();
        // An empty currency keeps the blanks on both sides of it, so two stand before the bracket.
        QCOMPARE(StrategyTexts::todayLine(growth), QStringLiteral("Now: 0 customers \u00B7 0  [you told us]"));
    }

    void labels()
    {
        ProjectStrategyVersion version;
        version.version = 4;
        version.createdBy = QStringLiteral("applied");
        QCOMPARE(StrategyTexts::versionTitle(version), QStringLiteral("STRATEGY v4"));
        QCOMPARE(StrategyTexts::rowOrigin(version), QStringLiteral("accepted"));
        version.createdBy = QStringLiteral("Applied");
        QCOMPARE(StrategyTexts::rowOrigin(version), QStringLiteral("saved by you"));
        // The argument counts the current version too: 3 versions leave 2 earlier ones.
        QCOMPARE(StrategyTexts::historyTitle(3), QStringLiteral("EARLIER VERSIONS (2)"));
        QCOMPARE(StrategyTexts::basedOn(ProjectStrategyProposal{}), QStringLiteral("based on v0"));
        QCOMPARE(StrategyTexts::acceptTitle(QStringLiteral("accept")), QStringLiteral("Accepting\u2026"));
        // Each title changes only while its own action is the running one; the other button keeps
        // its resting text.
        QCOMPARE(StrategyTexts::acceptTitle(QStringLiteral("dismiss")), QStringLiteral("Accept"));
        QCOMPARE(StrategyTexts::dismissTitle(QStringLiteral("accept")), QStringLiteral("Not this"));
        QCOMPARE(StrategyTexts::dismissTitle(QStringLiteral("dismiss")), QStringLiteral("Dismissing\u2026"));
    }
};

QTEST_APPLESS_MAIN(TestStrategyTexts)
#include "tst_StrategyTexts.moc"
