/*
 * Checks three records of the apps page: which JSON they accept, and what they derive from it. The
 * decoding table carries a reader function in each row, so one test body serves all three types.
 * The sign-in and payout tests splice a row's JSON members into a minimal valid object, decode
 * that and query the result, so their rows list only the members that matter.
 */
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
        // The cell holds the reader for one record type; decoding() calls it on the row's text and
        // gets back whether it could be read.
        QTest::addColumn<JsonReader>("record");
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::newRow("connector") << &readsAs<Connector> << R"({"id":"c","name":"Gmail","slug":"gmail"})" << true;
        // The four optional members accept null, while id, name and slug have to be present.
        QTest::newRow("connector, nulls")
            << &readsAs<Connector> << R"({"id":"c","name":"Gmail","slug":"gmail","category":null,"logo_url":null,"auth_type":null,"nango_auth_type":null})"
            << true;
        QTest::newRow("connector without name") << &readsAs<Connector> << R"({"id":"c","slug":"gmail"})" << false;
        QTest::newRow("connector without slug") << &readsAs<Connector> << R"({"id":"c","name":"Gmail"})" << false;
        QTest::newRow("connector id a number") << &readsAs<Connector> << R"({"id":1,"name":"Gmail","slug":"gmail"})" << false;
        QTest::newRow("connector auth a flag")
            << &readsAs<Connector> << R"({"id":"c","name":"Gmail","slug":"gmail","auth_type":true})" << false;
        QTest::newRow("payout account") << &readsAs<PaymentAccount> << R"({"id":"p"})" << true;
        // The text "false" is not taken for a flag, just as a flag is not taken for text in the
        // auth_type row above.
        QTest::newRow("payout validity as text") << &readsAs<PaymentAccount> << R"({"id":"p","is_valid":"false"})" << false;
        QTest::newRow("payout without id") << &readsAs<PaymentAccount> << R"({"provider":"paddle"})" << false;
        QTest::newRow("outside API") << &readsAs<ExternalApiCatalogEntry> << R"({"slug":"serp","label":"SERP"})" << true;
        QTest::newRow("outside API without label") << &readsAs<ExternalApiCatalogEntry> << R"({"slug":"serp"})" << false;
        QTest::newRow("outside API docs a number") << &readsAs<ExternalApiCatalogEntry> << R"({"slug":"serp","label":"SERP","docs_url":1})" << false;
    }
    void decoding()
    {
        QFETCH(JsonReader, record);
        QFETCH(QString, json);
        QFETCH(bool, reads);
        QCOMPARE(record(json), reads);
    }

    // The Nango type is used when present, otherwise the service's own type. The chosen text is
    // compared without regard to case.
    void signIn_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<bool>("key");
        QTest::addColumn<bool>("basic");
        QTest::newRow("Nango type wins, upper-cased") << R"("nango_auth_type":"api_key","auth_type":"OAUTH2")" << true << false;
        // Only null or a missing key falls through to auth_type. An empty text counts as present,
        // so API_KEY is never looked at and neither answer is true.
        QTest::newRow("a present empty Nango type wins") << R"("nango_auth_type":"","auth_type":"API_KEY")" << false << false;
        QTest::newRow("null Nango type: the service's") << R"("nango_auth_type":null,"auth_type":"API_KEY")" << true << false;
        // Without regard to case this is APIKEY, so the spelling without an underscore has to be
        // recognised beside API_KEY.
        QTest::newRow("apiKey") << R"("auth_type":"apiKey")" << true << false;
        // Basic sign-in is also key sign-in: both answers are true, so code that tells the two
        // apart has to ask isBasicAuth() as well.
        QTest::newRow("BASIC") << R"("auth_type":"BASIC")" << true << true;
        // Basic is found anywhere in the text, even in a type that begins with oauth.
        QTest::newRow("basic inside a word") << R"("nango_auth_type":"oauth_basic_fallback")" << true << true;
        QTest::newRow("OAUTH2") << R"("auth_type":"OAUTH2")" << false << false;
        QTest::newRow("no type") << "" << false << false;
    }
    void signIn()
    {
        QFETCH(QString, members);
        QFETCH(bool, key);
        QFETCH(bool, basic);
        // The comma is added only when members follow, since JSON does not allow one before the
        // closing brace.
        const QString json = QStringLiteral(R"({"id":"c","name":"N","slug":"n"%1%2})")
                                 .arg(members.isEmpty() ? QString() : QStringLiteral(","), members);
        const auto connector = decoded<Connector>(json);
        QVERIFY(connector);
        QCOMPARE(connector->isKeyAuth(), key);
        QCOMPARE(connector->isBasicAuth(), basic);
    }

    // The title is the label, else the provider's name, else a fixed text. Unlike the Nango type
    // above, an empty label counts as missing.
    void payoutTitle_data()
    {
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("title");
        QTest::newRow("label") << R"("label":"Main","provider":"paddle")" << "Main";
        QTest::newRow("empty label, paddle") << R"("label":"","provider":"paddle")" << "Paddle";
        QTest::newRow("lemonsqueezy") << R"("provider":"lemonsqueezy")" << "Lemon Squeezy";
        // The special name with a space needs the exact lower-case spelling. Other spellings get
        // the general treatment, a capital first and small letters after it, which gives
        // "Lemonsqueezy".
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
