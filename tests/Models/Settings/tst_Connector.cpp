#include "Models/Settings/Connector.h"
#include "Models/Settings/ExternalApiCatalogEntry.h"
#include "Models/Settings/PaymentAccount.h"

#include "Decoded.h"

#include <QTest>

// The apps records read strictly and derive how a connector signs in and what a payout
// account is called.
class TestConnector : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decoding_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::newRow("connector") << "connector" << R"({"id":"c","name":"Gmail","slug":"gmail"})" << true;
        QTest::newRow("connector, nulls")
            << "connector" << R"({"id":"c","name":"Gmail","slug":"gmail","category":null,"logo_url":null,"auth_type":null,"nango_auth_type":null})"
            << true;
        QTest::newRow("connector without name") << "connector" << R"({"id":"c","slug":"gmail"})" << false;
        QTest::newRow("connector without slug") << "connector" << R"({"id":"c","name":"Gmail"})" << false;
        QTest::newRow("connector id a number") << "connector" << R"({"id":1,"name":"Gmail","slug":"gmail"})" << false;
        QTest::newRow("connector auth a flag")
            << "connector" << R"({"id":"c","name":"Gmail","slug":"gmail","auth_type":true})" << false;
        QTest::newRow("payout account") << "payout" << R"({"id":"p"})" << true;
        QTest::newRow("payout validity as text") << "payout" << R"({"id":"p","is_valid":"false"})" << false;
        QTest::newRow("payout without id") << "payout" << R"({"provider":"paddle"})" << false;
        QTest::newRow("outside API") << "api" << R"({"slug":"serp","label":"SERP"})" << true;
        QTest::newRow("outside API without label") << "api" << R"({"slug":"serp"})" << false;
        QTest::newRow("outside API docs a number") << "api" << R"({"slug":"serp","label":"SERP","docs_url":1})" << false;
    }
    void decoding()
    {
        QFETCH(QString, type);
        QFETCH(QString, json);
        QFETCH(bool, reads);
        bool read = false;
        if (type == QLatin1String("connector"))
            read = decoded<Connector>(json).has_value();
        else if (type == QLatin1String("payout"))
            read = decoded<PaymentAccount>(json).has_value();
        else
            read = decoded<ExternalApiCatalogEntry>(json).has_value();
        QCOMPARE(read, reads);
    }

    void signIn_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<bool>("key");
        QTest::addColumn<bool>("basic");
        QTest::newRow("Nango type wins, upper-cased") << R"("nango_auth_type":"api_key","auth_type":"OAUTH2")" << true << false;
        QTest::newRow("a present empty Nango type wins") << R"("nango_auth_type":"","auth_type":"API_KEY")" << false << false;
        QTest::newRow("null Nango type: the service's") << R"("nango_auth_type":null,"auth_type":"API_KEY")" << true << false;
        QTest::newRow("apiKey") << R"("auth_type":"apiKey")" << true << false;
        QTest::newRow("BASIC") << R"("auth_type":"BASIC")" << true << true;
        QTest::newRow("basic inside a word") << R"("nango_auth_type":"oauth_basic_fallback")" << true << true;
        QTest::newRow("OAUTH2") << R"("auth_type":"OAUTH2")" << false << false;
        QTest::newRow("no type") << "" << false << false;
    }
    void signIn()
    {
        QFETCH(QString, members);
        QFETCH(bool, key);
        QFETCH(bool, basic);
        const QString json = QStringLiteral(R"({"id":"c","name":"N","slug":"n"%1%2})")
                                 .arg(members.isEmpty() ? QString() : QStringLiteral(","), members);
        const auto connector = decoded<Connector>(json);
        QVERIFY(connector);
        QCOMPARE(connector->isKeyAuth(), key);
        QCOMPARE(connector->isBasicAuth(), basic);
    }

    void payoutTitle_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("title");
        QTest::newRow("label") << R"("label":"Main","provider":"paddle")" << "Main";
        QTest::newRow("empty label, paddle") << R"("label":"","provider":"paddle")" << "Paddle";
        QTest::newRow("lemonsqueezy") << R"("provider":"lemonsqueezy")" << "Lemon Squeezy";
        QTest::newRow("LemonSqueezy: capitalised only") << R"("provider":"LemonSqueezy")" << "Lemonsqueezy";
        QTest::newRow("stripe") << R"("provider":"stripe")" << "Stripe";
        QTest::newRow("two words") << R"("provider":"bank transfer")" << "Bank Transfer";
        QTest::newRow("neither") << R"("currency":"EUR")" << "Payout account";
    }
    void payoutTitle()
    {
        QFETCH(QString, members);
        QFETCH(QString, title);
        const auto account = decoded<PaymentAccount>(QStringLiteral(R"({"id":"p",%1})").arg(members));
        QVERIFY(account);
        QCOMPARE(account->title(), title);
    }
};

QTEST_GUILESS_MAIN(TestConnector)
#include "tst_Connector.moc"
