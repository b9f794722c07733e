/*
 * Feeds JSON through the plan reply and the single plan option and checks both the raw figures and
 * the texts derived from them. Members are optional throughout, so missing data is accepted while
 * a wrongly typed value anywhere inside refuses the whole reply. The later tests cover the
 * fallbacks for names, prices and ids, where an empty text and a missing one do not always mean
 * the same.
 */
#include "Models/Settings/PlanOption.h"
#include "Models/Settings/UserPlanResponse.h"

#include "Decoded.h"

#include <QTest>

// The user's plan reply reads strictly and as sent; its plan and the plans on offer name
// themselves and their prices.
class TestUserPlanResponse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decoding_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::newRow("empty object") << "{}" << true;
        QTest::newRow("all null") << R"({"plan":null,"usage":null,"plans":null})" << true;
        // The second offered plan is an empty object and still reads, since no member of an option
        // is required.
        QTest::newRow("whole")
            << R"({"plan":{"key":"pro","name":"Pro","price_usd":19.5,"token_limit":5000000,"current_period_end":"2027-01-15T00:00:00Z"},)"
               R"("usage":{"spent_usd":7.42,"spent_tokens":1834500,"token_limit":5000000,"tokens_left":3165500,"percent_used":36.69},)"
               R"("plans":[{"key":"free","price_usd":0},{}]})"
            << true;
        QTest::newRow("spent as text") << R"({"usage":{"spent_usd":"7.42"}})" << false;
        QTest::newRow("plan a list") << R"({"plan":[]})" << false;
        QTest::newRow("plan key a number") << R"({"plan":{"key":3}})" << false;
        // One mistyped price refuses the whole reply, including the valid plan before it; the list
        // is not shortened.
        QTest::newRow("one offered plan mistyped") << R"({"plans":[{"key":"free"},{"price_usd":"9"}]})" << false;
        QTest::newRow("plans an object") << R"({"plans":{}})" << false;
        QTest::newRow("not an object") << "[]" << false;
    }
    void decoding()
    {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        QCOMPARE(decoded<UserPlanResponse>(json).has_value(), reads);
    }

    // Figures stay as sent: nothing is scaled or derived.
    void figuresAsSent()
    {
        const auto reply = decoded<UserPlanResponse>(QStringLiteral(
            R"({"usage":{"spent_tokens":1834500.5,"token_limit":5000000,"percent_used":36.69},"plans":[{"key":"free","token_limit":200000}]})"));
        QVERIFY(reply);
        QVERIFY(!reply->plan);
        // The half token survives, so the figure must be kept as a double and not as a whole
        // number.
        QCOMPARE(reply->usage->spentTokens, std::optional<double>(1834500.5));
        QCOMPARE(reply->usage->percentUsed, std::optional<double>(36.69));
        // The tokens left are not worked out from the limit and the amount spent; when the reply
        // leaves them out, they stay empty.
        QVERIFY(!reply->usage->tokensLeft);
        QCOMPARE(reply->plans->first().tokenLimit, std::optional<double>(200000));
    }

    // The label is a name that is not empty, else the key with each word capitalised, else "Free".
    void planLabel_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("label");
        QTest::newRow("named") << R"({"name":"Pro","key":"x"})" << "Pro";
        QTest::newRow("empty name, two-word key") << R"({"name":"","key":"team plus"})" << "Team Plus";
        // Capitalising also lowers the rest of the word: "TEAM" becomes "Team".
        QTest::newRow("key in capitals") << R"({"key":"TEAM"})" << "Team";
        QTest::newRow("neither") << "{}" << "Free";
        // "Free" stands in only for a missing key. An empty key is present, so the label comes out
        // empty.
        QTest::newRow("empty name and key") << R"({"name":"","key":""})" << "";
    }
    void planLabel()
    {
        QFETCH(QString, json);
        QFETCH(QString, label);
        const auto reply = decoded<UserPlanResponse>(QStringLiteral(R"({"plan":%1})").arg(json));
        QVERIFY(reply && reply->plan);
        QCOMPARE(reply->plan->label(), label);
    }

    // A price that is missing, zero or negative reads "Free". Whole prices drop the decimals and
    // others show two. An option with neither name nor key is called "Plan", where the user's own
    // plan would say "Free".
    void optionTexts_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("price");
        QTest::newRow("whole price") << R"({"name":"Pro","price_usd":19})" << "Pro" << "$19/mo";
        QTest::newRow("half") << R"({"name":"Pro","price_usd":19.5})" << "Pro" << "$19.50/mo";
        // Whether to show decimals is settled by the price before rounding: 9.999 is not whole, so
        // it gives "$10.00/mo" and not "$10/mo".
        QTest::newRow("rounds up to two decimals") << R"({"key":"business","name":"","price_usd":9.999})" << "Business"
                                                   << "$10.00/mo";
        QTest::newRow("zero") << R"({"key":"free","price_usd":0})" << "Free" << "Free";
        QTest::newRow("negative") << R"({"price_usd":-5})" << "Plan" << "Free";
        QTest::newRow("no price") << R"({"key":"team plus"})" << "Team Plus" << "Free";
        QTest::newRow("thousands without grouping") << R"({"price_usd":1250})" << "Plan" << "$1250/mo";
        // 1e20 is beyond the 64-bit integer range, so a whole price cannot be printed by way of
        // such an integer.
        QTest::newRow("whole past 64 bits") << R"({"price_usd":1e20})" << "Plan" << "$100000000000000000000/mo";
    }
    void optionTexts()
    {
        QFETCH(QString, json);
        QFETCH(QString, label);
        QFETCH(QString, price);
        // Under a locale that groups and writes a decimal comma, too.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto option = decoded<PlanOption>(json);
        QLocale::setDefault(QLocale::c());
        QVERIFY(option);
        QCOMPARE(option->label(), label);
        QCOMPARE(option->priceLabel(), price);
    }

    // The id is the key, else the name, else a newly made one.
    void optionIdentity()
    {
        QCOMPARE(decoded<PlanOption>(QStringLiteral(R"({"key":"pro","name":"Pro"})"))->id(), QStringLiteral("pro"));
        QCOMPARE(decoded<PlanOption>(QStringLiteral(R"({"name":"Pro"})"))->id(), QStringLiteral("Pro"));
        // An empty key is still a key: it becomes the id and the name is not used.
        QCOMPARE(decoded<PlanOption>(QStringLiteral(R"({"key":"","name":"Pro"})"))->id(), QString());
        const PlanOption anonymous = *decoded<PlanOption>(QStringLiteral("{}"));
        // With neither key nor name, each call makes a new id, so a caller that needs a stable one
        // has to keep the first result.
        const QString first = anonymous.id();
        QCOMPARE(first.size(), 36);
        QVERIFY(first != anonymous.id());
    }
};

QTEST_GUILESS_MAIN(TestUserPlanResponse)
#include "tst_UserPlanResponse.moc"
