// The stand-in's channel routes, driven through the channel client as the connections model
// drives them: nothing without a session, the seeded channels (a mailbox and a Twilio line, an
// employee with nothing, a list the app's reader refuses), each provider's form checked as the
// app's catalog gives it, a refused credential, the one line an employee keeps, and a mailbox
// address that is taken.
#include "Models/Channels/ChannelCatalog.h"
#include "Services/Browser/ComputerService.h"
#include "Services/Channels/ChannelService.h"
#include "Services/Settings/GovernanceService.h"
#include "StandInFixture.h"
#include "StandInSignIn.h"
#include "TestSupport.h"

#include <QTest>

namespace {

const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const QString milo = QStringLiteral("b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84");
const QString iris = QStringLiteral("a7f09c3e-5d2b-4a86-8e14-b6c0d9e2f751");
const QString piet = QStringLiteral("b61f0c9e-2d47-4a3b-8e15-7c4d2a9f6e03"); // another account's

using Fields = QHash<QString, QString>;

QStringList typesOf(const QList<AgentChannel>& channels)
{
    QStringList out;
    for (const AgentChannel& c : channels)
        out << c.channelType;
    return out;
}

QString numberOf(const AgentChannel& channel)
{
    return channel.metadata ? channel.metadata->value(QStringLiteral("phone_number")).stringValue().value_or(QString())
                            : QString();
}

} // namespace

class TestStandInChannelRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    ChannelService service() const { return ChannelService(*f->client); }
    QList<AgentChannel> channelsOf(const QString& agent) { return runTask(service().channels(agent)); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
    }
    void cleanup() { f.reset(); }

    void everyRouteNeedsASession()
    {
        QVERIFY(isUnauthorized(failureOf(service().channels(ada))));
        QVERIFY(isUnauthorized(failureOf(service().removeChannel(ada, QStringLiteral("ch_mail_ada")))));
        QVERIFY(isUnauthorized(failureOf(service().provisionEmail(ada, std::nullopt))));
        QVERIFY(isUnauthorized(failureOf(service().connectPhone(ChannelCatalog::carriers().first(), ada, {}))));
    }

    void seededChannels()
    {
        f->signIn();
        const QList<AgentChannel> adas = channelsOf(ada);
        QCOMPARE(typesOf(adas), (QStringList{"email", "twilio_voice"}));
        QVERIFY(adas.at(0).usable() && adas.at(1).usable());
        QCOMPARE(numberOf(adas.at(1)), QStringLiteral("+14155550142"));
        QVERIFY(channelsOf(milo).isEmpty());
        // Iris's list holds a channel without its kind: the app's reader refuses all of it.
        const auto refused = apiErrorOf(service().channels(iris));
        QVERIFY(refused);
        QCOMPARE(refused->kind(), APIError::Kind::Decoding);
        const auto foreign = apiErrorOf(service().channels(piet));
        QVERIFY(foreign);
        QCOMPARE(foreign->status(), 404);
    }

    // What the Services panel reads beside the channels: Milo's healthy LinkedIn account, the
    // Instagram hand-over of the cloud browser and thirty visited pages.
    void seededAccountsAndBrowser()
    {
        f->signIn();
        const QList<ConnectedAccount> accounts =
            runTask(GovernanceService(*f->client).connectedAccounts(std::optional<QString>(milo)));
        const auto linkedin = std::find_if(accounts.cbegin(), accounts.cend(), [](const ConnectedAccount& a) {
            return a.connectorSlug == QStringLiteral("linkedin");
        });
        QVERIFY(linkedin != accounts.cend());
        QVERIFY(linkedin->healthy());
        const ComputerState computer = runTask(ComputerService(*f->client).state(milo));
        QStringList sites;
        for (const BrowserHandoffSite& site : computer.handoffSites.value_or(QList<BrowserHandoffSite>()))
            sites << site.hostname;
        QVERIFY2(sites.contains(QStringLiteral("www.instagram.com")), qPrintable(sites.join(u',')));
        QCOMPARE(runTask(ComputerService(*f->client).history(milo)).size() >= 25, true);
    }

    // Each provider's required keys as the app's catalog marks them: one left out (or blank) is
    // named in a 400; the optional ones may stay out.
    void phoneFormsAreChecked_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("twilio without a token")
            << "twilio" << Fields{{"account_sid", "AC1"}, {"phone_number", "+14155550100"}} << 400
            << "\"auth_token\" is required";
        QTest::newRow("telnyx without its optional key") << "telnyx" << Fields{{"api_key", "KEY1"}, {"phone_number", "+1"}}
                                                         << 200 << QString();
        QTest::newRow("vonage without a number")
            << "vonage" << Fields{{"api_key", "k"}, {"api_secret", "s"}} << 400 << "\"phone_number\" is required";
        QTest::newRow("agentphone with its key alone") << "agentphone" << Fields{{"api_key", "ap_1"}} << 200 << QString();
        QTest::newRow("a rejected credential")
            << "plivo" << Fields{{"auth_id", "MA1"}, {"auth_token", "invalid-token"}, {"phone_number", "+1"}} << 422
            << "Plivo did not accept these credentials.";
    }
    void phoneFormsAreChecked()
    {
        QFETCH(QString, provider);
        QFETCH(Fields, fields);
        QFETCH(int, status);
        QFETCH(QString, text);
        f->signIn();
        const auto error = apiErrorOf(service().connectPhone(ChannelCatalog::carrier(provider), milo, fields));
        if (status == 200) {
            QVERIFY2(!error, qPrintable(describe(error)));
            QCOMPARE(typesOf(channelsOf(milo)), QStringList{provider + QStringLiteral("_voice")});
            return;
        }
        QVERIFY(error);
        QCOMPARE(error->status(), status);
        QCOMPARE(error->errorDescription().value_or(QString()), text);
        QVERIFY(channelsOf(milo).isEmpty());
    }

    // A body member that is not a text is refused, as the service refuses it.
    void phoneValuesAreTexts()
    {
        f->signIn();
        const auto error = apiErrorOf(f->client->postJSONRaw(
            QStringLiteral("api/v2/user/agentphone-channels"),
            JSONObject{{QStringLiteral("custom_agent_id"), milo}, {QStringLiteral("api_key"), QStringLiteral("ap_1")},
                       {QStringLiteral("area_code"), 415.0}}));
        QVERIFY(error);
        QCOMPARE(error->status(), 400);
    }

    // A new line takes the place of the one before; the managed number comes from the service.
    void oneLineAtATime()
    {
        f->signIn();
        runTask(service().connectPhone(ChannelCatalog::carrier(QStringLiteral("agentphone")), ada,
                                       {{"api_key", "ap_1"}, {"area_code", "415"}}));
        const QList<AgentChannel> adas = channelsOf(ada);
        QCOMPARE(typesOf(adas), (QStringList{"email", "agentphone_voice"}));
        QCOMPARE(numberOf(adas.at(1)), QStringLiteral("+14155550199"));
        runTask(service().removeChannel(ada, adas.at(1).id));
        QCOMPARE(typesOf(channelsOf(ada)), QStringList{"email"});
        const auto gone = apiErrorOf(service().removeChannel(ada, adas.at(1).id));
        QVERIFY(gone);
        QCOMPARE(gone->status(), 404);
    }

    void mailboxAddresses()
    {
        f->signIn();
        const auto taken = apiErrorOf(service().provisionEmail(milo, QStringLiteral("hello")));
        QVERIFY(taken);
        QCOMPARE(taken->status(), 409);
        QCOMPARE(taken->errorDescription().value_or(QString()), QStringLiteral("That address is taken"));
        runTask(service().provisionEmail(milo, QStringLiteral("milo.sales")));
        const QList<AgentChannel> milos = channelsOf(milo);
        QCOMPARE(typesOf(milos), QStringList{"email"});
        QVERIFY(milos.first().metadata->value(QStringLiteral("address")).stringValue()->startsWith(
            QStringLiteral("milo.sales@")));
        // An address already given out is taken for everyone.
        const auto again = apiErrorOf(service().provisionEmail(ada, QStringLiteral("milo.sales")));
        QVERIFY(again);
        QCOMPARE(again->status(), 409);
    }
};

QTEST_GUILESS_MAIN(TestStandInChannelRoutes)
#include "tst_StandInChannelRoutes.moc"
