// The channel requests: their paths with identifiers as single segments, the mailbox body
// without an empty prefix, and the phone body of each provider: its own fields only, trimmed,
// blanks left out, every value a text.

#include "Core/Foundation/APIError.h"
#include "Models/Channels/ChannelCatalog.h"
#include "Services/Channels/ChannelService.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using Fields = QHash<QString, QString>;
// Needed for the mailbox prefix column, which must tell an absent prefix from an empty one.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Gives an empty object unless exactly one POST reached the path. A request that was not sent, or
// was sent twice, therefore fails the caller's comparison instead of passing on the first match.
QJsonObject sentBody(const LocalServer& server, const std::string& path)
{
    const auto sent = server.requests("POST", path);
    if (sent.size() != 1)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(sent.front().body)).object();
}

} // namespace

class TestChannelService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Builds a new service on the fixture's client for each call. As a temporary it lasts to the
    // end of the full expression, so the runTask or errorOf around it finishes first.
    ChannelService service() { return ChannelService(*f->client); }

private Q_SLOTS:
    // A new server per row matters to sentBody(), which accepts a single request: with a shared
    // one, the second mailbox row would already find two.
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    void listAndRemoveAddressOneEmployee()
    {
        // Scripts and recorded requests are looked up by the decoded path, where "a/b" reads like
        // two segments. Only the raw target compared below shows that the slash was sent as "%2F".
        f->server.script("GET", "/api/v2/custom-agents/a/b/channels",
                         {200, R"({"channels": [{"id": "c/1", "channel_type": "email"}]})"});
        const QList<AgentChannel> list = runTask(service().channels(QStringLiteral("a/b")));
        QCOMPARE(list.size(), 1);
        QCOMPARE(QString::fromStdString(f->server.requests("GET", "/api/v2/custom-agents/a/b/channels").front().target),
                 QStringLiteral("/api/v2/custom-agents/a%2Fb/channels"));

        f->server.script("DELETE", "/api/v2/custom-agents/a/channels/c/1", {200, R"({"ok": true})"});
        runTask(service().removeChannel(QStringLiteral("a"), QStringLiteral("c/1")));
        const auto removed = f->server.requests("DELETE", "/api/v2/custom-agents/a/channels/c/1");
        QCOMPARE(removed.size(), size_t(1));
        QCOMPARE(QString::fromStdString(removed.front().target), QStringLiteral("/api/v2/custom-agents/a/channels/c%2F1"));
        // Everything the removal needs is in its path, so no body goes with it.
        QVERIFY(removed.front().body.empty());
    }

    void listFailsWholeOnOneBadChannel()
    {
        // The second channel has no "channel_type". The list fails as a whole and doesn't return
        // "c1" alone, so a caller can't take a shortened list for the full one.
        f->server.script("GET", "/api/v2/custom-agents/a/channels",
                         {200, R"({"channels": [{"id": "c1", "channel_type": "email"}, {"id": "c2"}]})"});
        QVERIFY(errorOf<APIError>(service().channels(QStringLiteral("a"))));
    }

    void mailboxBody_data()
    {
        QTest::addColumn<std::optional<QString>>("prefix");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("none") << std::optional<QString>() << QStringList{"custom_agent_id"};
        // An empty prefix is handled like none: the key is left out, not sent as an empty text.
        QTest::newRow("empty") << std::optional<QString>(QString()) << QStringList{"custom_agent_id"};
        QTest::newRow("given") << std::optional<QString>(QStringLiteral("hello")) << QStringList{"custom_agent_id", "local_part"};
    }
    void mailboxBody()
    {
        QFETCH(std::optional<QString>, prefix);
        QFETCH(QStringList, keys);
        f->server.script("POST", "/api/v2/user/email-channels", {200, R"({"ok": true})"});
        runTask(service().provisionEmail(QStringLiteral("a"), prefix));
        // QJsonObject returns its keys sorted, so the expected lists must be in alphabetical
        // order.
        QCOMPARE(sentBody(f->server, "/api/v2/user/email-channels").keys(), keys);
    }

    void phoneBody_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<Fields>("typed");
        QTest::addColumn<QJsonObject>("sent");
        // Blanks, tabs and line breaks around a value are removed: " AC1 " is sent as "AC1" and
        // "\ttok\n" as "tok".
        QTest::newRow("twilio trimmed")
            << "twilio"
            << Fields{{"account_sid", " AC1 "}, {"auth_token", "\ttok\n"}, {"phone_number", "+1415"}}
            << QJsonObject{{"custom_agent_id", "e"}, {"account_sid", "AC1"}, {"auth_token", "tok"}, {"phone_number", "+1415"}};
        // "account_sid" isn't a field of this provider, so it is dropped although filled in.
        // "public_key" is one of blanks only, which trimming empties, so it is left out too.
        QTest::newRow("telnyx ignores a stale twilio key")
            << "telnyx" << Fields{{"account_sid", "AC1"}, {"api_key", "KEY9"}, {"public_key", "  "}, {"phone_number", "+1"}}
            << QJsonObject{{"custom_agent_id", "e"}, {"api_key", "KEY9"}, {"phone_number", "+1"}};
        QTest::newRow("vonage without signature secret")
            << "vonage" << Fields{{"api_key", "k"}, {"api_secret", "s"}, {"signature_secret", ""}, {"phone_number", "+44"}}
            << QJsonObject{{"custom_agent_id", "e"}, {"api_key", "k"}, {"api_secret", "s"}, {"phone_number", "+44"}};
        // A typed "phone_number" isn't passed on for this provider, unlike the three above.
        QTest::newRow("agentphone key alone")
            << "agentphone" << Fields{{"api_key", "ap_1"}, {"phone_number", "+1999"}}
            << QJsonObject{{"custom_agent_id", "e"}, {"api_key", "ap_1"}};
        // JSON comparison keeps types apart, so an area code sent as the number 415 would not
        // equal the text "415".
        QTest::newRow("agentphone area code a text")
            << "agentphone" << Fields{{"api_key", "ap_1"}, {"area_code", "415"}, {"country", "US"}}
            << QJsonObject{{"custom_agent_id", "e"}, {"api_key", "ap_1"}, {"area_code", "415"}, {"country", "US"}};
    }
    void phoneBody()
    {
        QFETCH(QString, provider);
        QFETCH(Fields, typed);
        QFETCH(QJsonObject, sent);
        // The path comes from the same catalogue entry that is handed to the service, so the
        // script follows a changed endpoint. refusalKeepsItsText() spells its path out instead.
        const ChannelProvider& carrier = ChannelCatalog::carrier(provider);
        const std::string path = carrier.endpoint.toStdString();
        f->server.script("POST", path, {200, R"({"ok": true})"});
        runTask(service().connectPhone(carrier, QStringLiteral("e"), typed));
        // Comparing whole objects catches a field too many as well as one too few.
        QCOMPARE(sentBody(f->server, path), sent);
    }

    // The provider's refusal reaches the caller with its own text.
    void refusalKeepsItsText()
    {
        f->server.script("POST", "/api/v2/user/telnyx-channels", {422, R"({"error": "Telnyx did not accept the key."})"});
        const auto failure = errorOf<APIError>(service().connectPhone(ChannelCatalog::carrier(QStringLiteral("telnyx")),
                                                                       QStringLiteral("e"), {{"api_key", "k"}}));
        // Must come before the next line, which dereferences the failure.
        QVERIFY(failure);
        QCOMPARE(failure->errorDescription().value_or(QString()), QStringLiteral("Telnyx did not accept the key."));
    }
};

QTEST_GUILESS_MAIN(TestChannelService)
#include "tst_ChannelService.moc"
