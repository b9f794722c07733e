// The channel record and its list, the telephony providers' forms, and the rule that tells
// whether an employee is signed in to an online service.

#include "Core/Foundation/DecodeError.h"
#include "Models/Channels/BrowserServiceCatalog.h"
#include "Models/Channels/ChannelCatalog.h"
#include "Models/Channels/ChannelsResponse.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Text that is not valid JSON gives a null document, whose object() is empty. A typing mistake in
// a test's JSON therefore shows up as missing members, not as a parse error.
QJsonValue parsed(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Looks an id up in both catalog lists, primary first, and returns a reference to the catalog's
// own entry. An id found in neither list ends the whole test run instead of failing one row.
const BrowserService& service(const QString& id)
{
    // Pointers let the loop walk both lists without copying them, so the returned reference points
    // into the catalog and not into a local copy.
    for (const QList<BrowserService>* list : {&BrowserServiceCatalog::primary(), &BrowserServiceCatalog::more()})
        for (const BrowserService& s : *list)
            if (s.id == id)
                return s;
    // qFatal does not return, which is why no return statement is needed after it.
    qFatal("no such service");
}

// Slug and provider have no default, so each row has to say which of the two it matches by, with
// {} for absent. Status and error text are absent unless given; an error passed as QString() is
// present but empty, which is a different case from absent.
ConnectedAccount account(std::optional<QString> slug, std::optional<QString> provider,
                         std::optional<QString> status = std::nullopt, std::optional<QString> error = std::nullopt)
{
    ConnectedAccount a;
    a.id = QStringLiteral("a");
    a.connectorSlug = std::move(slug);
    a.provider = std::move(provider);
    a.status = std::move(status);
    a.errorMessage = std::move(error);
    return a;
}

using Accounts = QList<ConnectedAccount>;
using Sites = QList<BrowserHandoffSite>;
using Auth = QHash<QString, bool>;

} // namespace

// Lets QtTest keep the enum in a data column. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(BrowserConnectionState)

class TestChannelRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void channelDecodesAndWritesBack()
    {
        // The input mixes the lenient cases: a kind the app does not know, a null status, which
        // must read as absent, and a number in the metadata, which must keep its kind and not turn
        // into text.
        const AgentChannel c = AgentChannel::fromJson(parsed(
            R"({"id": "c1", "channel_type": "fax", "status": null, "metadata": {"phone_number": 5, "x": [true]}})"));
        QCOMPARE(c.channelType, QStringLiteral("fax")); // an unknown kind passes through
        QVERIFY(!c.status);
        QCOMPARE(c.metadata->value(QStringLiteral("phone_number")).kind(), JSONValue::Kind::Number);
        QCOMPARE(AgentChannel::fromJson(c.toJson()), c);
        // An absent optional is left out when writing, so no "display_name" key appears, not even
        // with a null value.
        QVERIFY(!c.toJson().contains(QStringLiteral("display_name")));
    }

    // One channel without its kind, or with a mistyped member, fails the whole list.
    void oneBadChannelFailsTheList_data()
    {
        QTest::addColumn<QByteArray>("json");
        // The first channel is complete and the second lacks its kind. The decoder has to throw
        // here, not return the one channel it could read.
        QTest::newRow("no kind") << QByteArray(R"({"channels": [{"id": "a", "channel_type": "email"}, {"id": "b"}]})");
        QTest::newRow("no id") << QByteArray(R"({"channels": [{"channel_type": "email"}]})");
        QTest::newRow("numeric status") << QByteArray(R"({"channels": [{"id": "a", "channel_type": "email", "status": 1}]})");
        // A reply without "channels" is an error and is not read as an empty list.
        QTest::newRow("no list") << QByteArray(R"({"items": []})");
        QTest::newRow("metadata a text") << QByteArray(R"({"channels": [{"id": "a", "channel_type": "email", "metadata": "x"}]})");
    }
    void oneBadChannelFailsTheList()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(DecodeError, ChannelsResponse::fromJson(QJsonDocument::fromJson(json).object()));
    }

    // A channel is usable when its status is absent or reads as connected, and no error message is
    // present.
    void usableChannels_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("usable");
        QTest::newRow("no status") << QByteArray(R"({"id": "a", "channel_type": "email"})") << true;
        QTest::newRow("Connected") << QByteArray(R"({"id": "a", "channel_type": "email", "status": "Connected"})") << true;
        QTest::newRow("failed") << QByteArray(R"({"id": "a", "channel_type": "email", "status": "failed"})") << false;
        // The mere presence of an error message makes a channel unusable, even when the text is
        // empty. Connected accounts follow another rule: the "empty error text" row of state_data
        // still counts as connected.
        QTest::newRow("empty error") << QByteArray("{\"id\": \"a\", \"channel_type\": \"email\", \"error_message\": \"\"}") << false;
    }
    void usableChannels()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, usable);
        QCOMPARE(AgentChannel::fromJson(QJsonDocument::fromJson(json).object()).usable(), usable);
    }

    // Pins the order of the carriers as well as their ids, then samples the form fields by
    // position, so adding or moving a field in these forms means updating the indexes here.
    void carriersAndTheirForms()
    {
        QStringList ids;
        for (const ChannelProvider& p : ChannelCatalog::carriers())
            ids << p.id;
        QCOMPARE(ids, (QStringList{"twilio", "telnyx", "plivo", "vonage", "voximplant", "agentphone"}));
        const ChannelProvider& twilio = ChannelCatalog::carrier(QStringLiteral("twilio"));
        QCOMPARE(twilio.fields.at(0).placeholder, QStringLiteral("AC\u2026"));
        QCOMPARE(twilio.fields.at(1).placeholder, QStringLiteral("\u2022\u2022\u2022"));
        QVERIFY(twilio.fields.at(1).secure);
        // An unknown carrier id does not fail; the lookup falls back to twilio. A misspelt id
        // elsewhere would therefore quietly show the twilio form.
        QCOMPARE(ChannelCatalog::carrier(QStringLiteral("nope")).id, QStringLiteral("twilio"));
        const ChannelProvider& vonage = ChannelCatalog::carrier(QStringLiteral("vonage"));
        QCOMPARE(vonage.fields.at(0).key, QStringLiteral("api_key"));
        QVERIFY(!vonage.fields.at(0).secure); // entered in the clear
        QVERIFY(vonage.fields.at(2).secure && vonage.fields.at(2).optional);
        const ChannelProvider& agentPhone = ChannelCatalog::carrier(QStringLiteral("agentphone"));
        QVERIFY(agentPhone.blurb.contains(QChar(0x2014)));
        QStringList keys;
        // Optional fields get a "?" after their key, so one comparison checks the keys, their
        // order and which of them may be left empty.
        for (const ChannelField& f : agentPhone.fields)
            keys << f.key + (f.optional ? QStringLiteral("?") : QString());
        QCOMPARE(keys, (QStringList{"api_key", "country?", "area_code?"}));
        QCOMPARE(ChannelCatalog::phoneChannelTypes().size(), 7);
        QVERIFY(ChannelCatalog::phoneChannelTypes().contains(QStringLiteral("voice")));
        // Membership is by exact text: this capitalised spelling is not one of the seven kinds.
        QVERIFY(!ChannelCatalog::phoneChannelTypes().contains(QStringLiteral("Twilio_voice")));
    }

    // Checks rules that hold for all entries in both lists, so a new service has to meet them too,
    // and the two sizes have to be raised along with it.
    void servicesCatalog()
    {
        QCOMPARE(BrowserServiceCatalog::primary().size(), 4);
        QCOMPARE(BrowserServiceCatalog::more().size(), 14);
        for (const QList<BrowserService>* list : {&BrowserServiceCatalog::primary(), &BrowserServiceCatalog::more()})
            for (const BrowserService& s : *list) {
                QCOMPARE(s.startURL.scheme(), QStringLiteral("https"));
                QVERIFY(!s.hosts.isEmpty());
                // Catalog slugs must be lower case. The account's own slug may come in any case,
                // as "LinkedIn" does in state_data.
                for (const QString& slug : s.accountSlugs)
                    QCOMPARE(slug, slug.toLower());
            }
        // The two hosts matter for state(): a report for twitter.com counts for the service "x"
        // just as one for x.com does.
        QCOMPARE(service(QStringLiteral("x")).hosts.size(), 2);
        QCOMPARE(service(QStringLiteral("shopify")).hosts.size(), 2);
    }

    // Matching runs one way: the reported host must equal the service's host or end in a dot
    // followed by it. So uk.linkedin.com matches linkedin.com, notlinkedin.com fails for want of
    // the dot, and google.com does not match the longer ads.google.com.
    void hostMatching_data()
    {
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QString>("serviceHost");
        QTest::addColumn<bool>("matches");
        QTest::newRow("equal") << "linkedin.com" << "linkedin.com" << true;
        QTest::newRow("www") << "WWW.LinkedIn.com" << "linkedin.com" << true;
        QTest::newRow("subdomain") << "uk.linkedin.com" << "linkedin.com" << true;
        QTest::newRow("same letters, no dot") << "notlinkedin.com" << "linkedin.com" << false;
        // The "www" here is not at the front, yet the host still ends in ".reddit.com" and so
        // matches as a subdomain.
        QTest::newRow("www inside") << "m.www.reddit.com" << "reddit.com" << true;
        QTest::newRow("parent") << "google.com" << "ads.google.com" << false;
    }
    void hostMatching()
    {
        QFETCH(QString, reported);
        QFETCH(QString, serviceHost);
        QFETCH(bool, matches);
        QCOMPARE(BrowserServiceCatalog::hostMatches(BrowserServiceCatalog::normalizedHost(reported),
                                                    BrowserServiceCatalog::normalizedHost(serviceHost)),
                 matches);
    }

    // Three sources feed the state: linked accounts, hand-over sites and sign-in reports per host.
    // In these rows a healthy account or a signed-in report gives Connected, a hand-over alone
    // gives Pending, and anything else gives Disconnected.
    void state_data()
    {
        using S = BrowserConnectionState;
        QTest::addColumn<QString>("service");
        QTest::addColumn<Accounts>("accounts");
        QTest::addColumn<Sites>("sites");
        QTest::addColumn<Auth>("auth");
        QTest::addColumn<S>("expected");
        const Accounts none;
        const Sites noSites;
        const Auth noAuth;
        QTest::newRow("nothing") << "linkedin" << none << noSites << noAuth << S::Disconnected;
        // A signed-out report does not cancel a healthy account; it merely adds no evidence of its
        // own, as the next row shows.
        QTest::newRow("signed out, healthy account")
            << "linkedin" << Accounts{account(QStringLiteral("linkedin"), {})} << noSites
            << Auth{{QStringLiteral("linkedin.com"), false}} << S::Connected;
        QTest::newRow("signed out alone") << "linkedin" << none << noSites << Auth{{QStringLiteral("linkedin.com"), false}}
                                          << S::Disconnected;
        QTest::newRow("signed in report") << "linkedin" << none << noSites
                                          << Auth{{QStringLiteral("www.linkedin.com"), true}} << S::Connected;
        // One signed-in host is enough. QHash has no fixed order, so the result must not depend on
        // which of the two reports is looked at first.
        QTest::newRow("signed in wins over signed out")
            << "x" << none << noSites << Auth{{QStringLiteral("x.com"), false}, {QStringLiteral("twitter.com"), true}}
            << S::Connected;
        // Even an active telegram account leaves this service disconnected. Only the
        // web.telegram.org rows below change its state, through a report or a hand-over.
        QTest::newRow("telegram never by account")
            << "telegram-web" << Accounts{account(QStringLiteral("telegram"), {}, QStringLiteral("active"))} << noSites
            << noAuth << S::Disconnected;
        QTest::newRow("telegram by report") << "telegram-web" << none << noSites
                                            << Auth{{QStringLiteral("web.telegram.org"), true}} << S::Connected;
        QTest::newRow("telegram by hand-over") << "telegram-web" << none
                                               << Sites{{QStringLiteral("web.telegram.org"), std::nullopt}} << noAuth
                                               << S::Pending;
        QTest::newRow("status Connected any case")
            << "linkedin" << Accounts{account(QStringLiteral("LinkedIn"), {}, QStringLiteral("CONNECTED"))} << noSites
            << noAuth << S::Connected;
        // The slug matches, but a status of "error" disqualifies the account, so the match alone
        // is not enough.
        QTest::newRow("status error") << "linkedin" << Accounts{account(QStringLiteral("linkedin"), {}, QStringLiteral("error"))}
                                      << noSites << noAuth << S::Disconnected;
        QTest::newRow("error text") << "linkedin"
                                    << Accounts{account(QStringLiteral("linkedin"), {}, {}, QStringLiteral("expired"))}
                                    << noSites << noAuth << S::Disconnected;
        // The error is present but empty and does not count against the account, unlike the text
        // "expired" in the row above.
        QTest::newRow("empty error text") << "linkedin" << Accounts{account(QStringLiteral("linkedin"), {}, {}, QString())}
                                          << noSites << noAuth << S::Connected;
        // With no slug the provider is compared instead, again without regard to case: "Gmail"
        // counts for google.
        QTest::newRow("by provider") << "google" << Accounts{account({}, QStringLiteral("Gmail"))} << noSites << noAuth
                                     << S::Connected;
        // An account with neither value must match nothing; two absent values are not to be taken
        // as a match for a service.
        QTest::newRow("neither slug nor provider") << "google" << Accounts{account({}, {})} << noSites << noAuth
                                                   << S::Disconnected;
        QTest::newRow("hand-over, www") << "instagram" << none << Sites{{QStringLiteral("www.instagram.com"), std::nullopt}}
                                        << noAuth << S::Pending;
        QTest::newRow("ads host counts for google")
            << "google" << none << Sites{{QStringLiteral("ads.google.com"), std::nullopt}} << noAuth << S::Pending;
        // The report says signed in, but for a host that only ends in the same letters, so it must
        // not connect reddit.
        QTest::newRow("lookalike host") << "reddit" << none << noSites << Auth{{QStringLiteral("notreddit.com"), true}}
                                        << S::Disconnected;
    }
    void state()
    {
        QFETCH(QString, service);
        QFETCH(Accounts, accounts);
        QFETCH(Sites, sites);
        QFETCH(Auth, auth);
        QFETCH(BrowserConnectionState, expected);
        // The local QString named service hides the helper function of the same name, so the
        // leading :: is needed to reach the function.
        QCOMPARE(BrowserServiceCatalog::state(::service(service), accounts, sites, auth), expected);
    }
};

QTEST_GUILESS_MAIN(TestChannelRecords)
#include "tst_ChannelRecords.moc"
