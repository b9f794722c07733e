#include "Models/Text/DecimalNumber.h"

#include <QTest>

#include <cmath>
#include <limits>

class TestDecimalNumber : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A number written for a field: whole values without a fraction, others in the shortest
    // form that reads back; what does not fit 64 bits or is not finite still writes.
    void text_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("whole") << 500.0 << "500";
        QTest::newRow("cents") << 250.75 << "250.75";
        QTest::newRow("a half") << 499.5 << "499.5";
        QTest::newRow("negative whole") << -3.0 << "-3";
        QTest::newRow("minus zero") << -0.0 << "0";
        QTest::newRow("past 64 bits") << 1e19 << "1e+19";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "inf";
        QTest::newRow("not a number") << std::nan("") << "nan";
    }
    void text()
    {
        QFETCH(double, value);
        QFETCH(QString, written);
        QCOMPARE(DecimalNumber::text(value), written);
    }

    void wholeJsonNumbersKeepEveryDigit()
    {
        QCOMPARE(DecimalNumber::text(JSONValue(Q_INT64_C(9007199254740993))), QStringLiteral("9007199254740993"));
        QCOMPARE(DecimalNumber::text(JSONValue("5")), QString());
        QCOMPARE(DecimalNumber::read(QStringLiteral("9007199254740993")), JSONValue(Q_INT64_C(9007199254740993)));
        QCOMPARE(DecimalNumber::read(QStringLiteral("1,000")), std::nullopt);
        QCOMPARE(DecimalNumber::read(QStringLiteral("1e999")), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestDecimalNumber)
#include "tst_DecimalNumber.moc"
