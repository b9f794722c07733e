/*
 * Checks the wording of plan figures and the test for the current plan as plain functions, with no
 * service or window. The figure rows call BillingPlanTexts while the table is built, so each row
 * holds a finished text that is compared with the expected one. The current-plan rows hold raw
 * JSON instead, which the test decodes just before asking isCurrent. The figures depend on the
 * default locale, which must be set before the first row is built.
 */
#include "ViewModels/Settings/BillingPlanTexts.h"

#include "Models/Json/JsonDecode.h"

#include <QLocale>
#include <QTest>

// Test columns and QFETCH pass values through Qt's meta-type system, which has no built-in entry
// for this optional.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

UserPlanResponse plan(const QByteArray& json)
{
    return UserPlanResponse::fromJson(Json::parseDocument(json));
}

PlanOption option(std::optional<QString> key)
{
    PlanOption o;
    o.key = std::move(key);
    return o;
}

} // namespace

// The plan's figures as the billing page writes them, at 100 tokens per plan unit, and the
// one price rule for the current plan and the plans on offer.
class TestBillingPlanTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the data functions. The expected texts group digits with commas, which
    // another machine's locale might not do.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void figures_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        QTest::newRow("allowance") << BillingPlanTexts::monthlyAllowance(50000) << "◆ 5,000,000 / mo";
        // 1234.5 units times 100 is 123,450: the half unit has to survive until after the
        // multiplication.
        QTest::newRow("used") << BillingPlanTexts::tokens(1234.5) << "◆ 123,450";
        QTest::newRow("offered allowance") << BillingPlanTexts::offeredAllowance(500) << "◆ 50,000 per month";
        // Rounding would give 100% here and show the allowance as used up while some is left.
        QTest::newRow("share cut toward zero") << BillingPlanTexts::shareUsed(99.9) << "99% of the monthly allowance";
        QTest::newRow("a whole share") << BillingPlanTexts::shareUsed(50) << "50% of the monthly allowance";
        // The current plan reads as it is offered: "$29.99/mo", not "$29/mo".
        QTest::newRow("price with cents") << BillingPlanTexts::price(29.99) << "$29.99/mo";
        QTest::newRow("a whole price") << BillingPlanTexts::price(29.0) << "$29/mo";
        QTest::newRow("price 0") << BillingPlanTexts::price(0.0) << "Free";
        QTest::newRow("a negative price") << BillingPlanTexts::price(-5.0) << "Free";
    }
    void figures()
    {
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(shown, expected);
    }

    void samePriceBothWays()
    {
        PlanOption offered;
        offered.priceUsd = 29.99;
        QCOMPARE(BillingPlanTexts::price(29.99), offered.priceLabel());
    }

    // Current only when both keys are there and are the same text.
    void current_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<std::optional<QString>>("key");
        QTest::addColumn<bool>("current");
        QTest::newRow("same keys") << QByteArray(R"({"plan":{"key":"pro"}})") << std::optional<QString>("pro") << true;
        QTest::newRow("other keys") << QByteArray(R"({"plan":{"key":"pro"}})") << std::optional<QString>("free") << false;
        QTest::newRow("another case") << QByteArray(R"({"plan":{"key":"pro"}})") << std::optional<QString>("Pro") << false;
        QTest::newRow("the plan without a key") << QByteArray(R"({"plan":{"name":"Pro"}})") << std::optional<QString>("pro") << false;
        // An empty optional, not an empty text: a missing key on either side means not current.
        QTest::newRow("the option without a key") << QByteArray(R"({"plan":{"key":"pro"}})") << std::optional<QString>() << false;
        QTest::newRow("no plan definition") << QByteArray(R"({"plans":[]})") << std::optional<QString>("pro") << false;
    }
    void current()
    {
        QFETCH(QByteArray, reply);
        QFETCH(std::optional<QString>, key);
        QFETCH(bool, current);
        QCOMPARE(BillingPlanTexts::isCurrent(option(key), plan(reply)), current);
    }
};

QTEST_GUILESS_MAIN(TestBillingPlanTexts)
#include "tst_BillingPlanTexts.moc"
