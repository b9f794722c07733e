/*
 * Runs the governance client against a loopback server and checks both directions: the request an
 * operation sends, and what its reply turns into. init() makes a new LoopbackFixture, a slot
 * scripts the replies it needs on f->server, and only then is the client called. The request check
 * is a table in two halves: operations() maps a name to a call, and requests_data() gives the
 * method, target and body expected under that name. The reply checks script a status and a body
 * per row, then compare the error kind or the value that was read.
 */
#include "Services/Settings/GovernanceService.h"

#include "Models/Settings/MandateResponse.h"
#include "RequestTable.h"
#include "TestSupport.h"

#include <QTest>

namespace {

// The path as it is scripted, with the slash of the id "a/b" left plain. The request itself has to
// carry that slash as %2F, which requests_data() checks.
const std::string mandatePath = "/api/v2/custom-agents/a/b/mandate";

// A mandate with every member set, its numbers past a double's exact range.
AgentMandate fullMandate()
{
    AgentMandate m;
    // This is 2^53 + 1, the first whole number a double cannot hold. Passed through a double it
    // would become 9007199254740992, so the last digit shows whether the version stays an integer
    // all the way.
    m.version = Q_INT64_C(9007199254740993);
    m.afLevel = 4;
    m.financial.maxStandardQuoteUsd = 250.75;
    m.financial.maxDiscountPct = 10;
    m.communication.allowedChannels = QStringList{QStringLiteral("email"), QStringLiteral("sms")};
    m.stopConditions = {QStringLiteral("A refund above the quote")};
    return m;
}

// Sets only the version and the level. The two limits and the channels stay absent and the stop
// conditions stay an empty list, so the body shows how each of the two kinds of "nothing" is
// written: null for the former, [] for the latter.
AgentMandate bareMandate()
{
    AgentMandate m;
    m.version = 1;
    m.afLevel = 0;
    return m;
}

} // namespace

// The governance client's requests, one per operation, and how it reads what comes back.
class TestGovernanceService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

    // Builds the service anew from the fixture's client, so f must be set, which init() sees to.
    // The result is a temporary that lives to the end of the full expression: run the task in that
    // same expression, inside runTask, failureOf or apiErrorOf, and do not store it for later.
    GovernanceService service() const { return GovernanceService(*f->client); }

    // The names are the keys that requests_data() puts in its first column, so a name changed here
    // has to change there too. Calls that differ only in absent or empty arguments get entries of
    // their own, because that difference decides what is sent.
    RequestTable::Operations operations() const
    {
        // The slash is there on purpose: it shows that an id is escaped as one path segment and
        // does not split the path in two.
        const QString agent = QStringLiteral("a/b");
        const QString slug = QStringLiteral("pipedrive");
        // Makes an argument that is present, even when its text is empty. some("") and
        // std::nullopt are therefore different inputs, and the connect cases below depend on it.
        const auto some = [](const char* text) { return std::optional<QString>(QString::fromUtf8(text)); };
        // The calls are run after this function has returned, so the strings and the helper are
        // captured by value; a capture by reference would dangle.
        return {
            {QStringLiteral("mandate"), [=, this] { return failureOf(service().mandate(agent)); }},
            {QStringLiteral("save"), [=, this] { return failureOf(service().saveMandate(agent, fullMandate())); }},
            {QStringLiteral("save bare"), [=, this] { return failureOf(service().saveMandate(agent, bareMandate())); }},
            {QStringLiteral("remove"), [=, this] { return failureOf(service().saveMandate(agent, std::nullopt)); }},
            {QStringLiteral("calls"), [=, this] { return failureOf(service().calls(QStringLiteral("ag 1"), 30)); }},
            {QStringLiteral("accounts"), [=, this] { return failureOf(service().connectedAccounts(QStringLiteral("ag 1"))); }},
            {QStringLiteral("accounts, empty id"), [=, this] { return failureOf(service().connectedAccounts(QString())); }},
            {QStringLiteral("accounts, no id"), [=, this] { return failureOf(service().connectedAccounts(std::nullopt)); }},
            {QStringLiteral("disconnect"), [=, this] { return failureOf(service().disconnectAccount(QStringLiteral("ca 1"))); }},
            {QStringLiteral("connect key"),
             [=, this] { return failureOf(service().connectWithKey(slug, some(" k 1 "), std::nullopt, std::nullopt)); }},
            {QStringLiteral("connect login"),
             [=, this] { return failureOf(service().connectWithKey(slug, some("k"), some("ada"), some("pw"))); }},
            {QStringLiteral("connect login, empty password"),
             [=, this] { return failureOf(service().connectWithKey(slug, std::nullopt, some("ada"), some(""))); }},
            {QStringLiteral("connect, empty user"),
             [=, this] { return failureOf(service().connectWithKey(slug, some("k"), some(""), some("pw"))); }},
            {QStringLiteral("connect, user without password"),
             [=, this] { return failureOf(service().connectWithKey(slug, std::nullopt, some("ada"), std::nullopt)); }},
            {QStringLiteral("connect, nothing"),
             [=, this] { return failureOf(service().connectWithKey(slug, std::nullopt, std::nullopt, std::nullopt)); }},
            {QStringLiteral("connectors"), [=, this] { return failureOf(service().connectors()); }},
            {QStringLiteral("payouts"), [=, this] { return failureOf(service().payouts()); }},
            {QStringLiteral("plan"), [=, this] { return failureOf(service().plan()); }},
        };
    }

    // Gives a reply to each method and path that operations() reaches. Query strings are not part
    // of a scripted path, so the three account reads share one entry although only one of them
    // sends agent_id. The same goes for the three saves under PUT and the six connects under POST.
    void scriptReplies()
    {
        f->server.script("GET", mandatePath, {200, R"({"mandate":null})"});
        f->server.script("PUT", mandatePath, {200, R"({"mandate":null})"});
        f->server.script("GET", "/api/v2/voice/calls", {200, R"({"calls":[]})"});
        f->server.script("GET", "/api/v2/connected-accounts", {200, R"({"connected_accounts":[]})"});
        // Neither the disconnect nor the connect reads its reply.
        f->server.script("DELETE", "/api/v2/connected-accounts", {204, ""});
        f->server.script("POST", "/api/v2/connected-accounts/nango-api-key", {200, "not json"});
        f->server.script("GET", "/api/v2/connectors", {200, R"({"connectors":[]})"});
        f->server.script("GET", "/api/v2/user/payment-accounts", {200, R"({"payment_accounts":[]})"});
        f->server.script("GET", "/api/v2/user/plan", {200, "{}"});
    }

private Q_SLOTS:
    // QTest calls init() and cleanup() around each test function and around each data row, so
    // scripted replies and recorded requests do not carry over from one row to the next.
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    // A row holds the operation's name, the method, the target with its escapes as sent, and the
    // body, which is empty for requests that have none.
    void requests_data()
    {
        RequestTable::addColumns();
        // The id "a/b" has to arrive as a%2Fb. With a plain slash the target would have one
        // segment more and name another resource.
        const QString mandate = QStringLiteral("/api/v2/custom-agents/a%2Fb/mandate");
        QTest::newRow("mandate") << "mandate" << "GET" << mandate << QByteArray();
        QTest::newRow("save: every member, every digit")
            << "save" << "PUT" << mandate
            << QByteArray(R"({"mandate":{"version":9007199254740993,"af_level":4,)"
                          R"("financial_authority":{"max_standard_quote_usd":250.75,"max_discount_pct":10},)"
                          R"("communication_authority":{"allowed_channels":["email","sms"]},)"
                          R"("stop_conditions":["A refund above the quote"]}})");
        // Absent limits and channels are written out as null and not left out. The stop conditions
        // are a plain list, so having none gives [].
        QTest::newRow("save: absent members sent as null")
            << "save bare" << "PUT" << mandate
            << QByteArray(R"({"mandate":{"version":1,"af_level":0,)"
                          R"("financial_authority":{"max_standard_quote_usd":null,"max_discount_pct":null},)"
                          R"("communication_authority":{"allowed_channels":null},"stop_conditions":[]}})");
        QTest::newRow("remove") << "remove" << "PUT" << mandate << QByteArray(R"({"mandate":null})");
        // The space in "ag 1" is sent as %20, not as a plus sign.
        QTest::newRow("calls: agent_id, then limit")
            << "calls" << "GET" << "/api/v2/voice/calls?agent_id=ag%201&limit=30" << QByteArray();
        QTest::newRow("accounts of an employee")
            << "accounts" << "GET" << "/api/v2/connected-accounts?agent_id=ag%201" << QByteArray();
        // An empty id is treated like no id: the agent_id parameter is dropped altogether and not
        // sent as "agent_id=". This row and the next therefore expect the same target.
        QTest::newRow("accounts, empty id: account-wide")
            << "accounts, empty id" << "GET" << "/api/v2/connected-accounts" << QByteArray();
        QTest::newRow("accounts, no id: account-wide")
            << "accounts, no id" << "GET" << "/api/v2/connected-accounts" << QByteArray();
        QTest::newRow("disconnect") << "disconnect" << "DELETE" << "/api/v2/connected-accounts?id=ca%201" << QByteArray();
        const QString connect = QStringLiteral("/api/v2/connected-accounts/nango-api-key");
        // The spaces around the key are kept. Trimming, if it is wanted, has to happen before the
        // service is called.
        QTest::newRow("connect with a key, as typed")
            << "connect key" << "POST" << connect << QByteArray(R"({"connector_slug":"pipedrive","api_key":" k 1 "})");
        // The call passes the key "k" as well as a login. The login wins, and api_key does not
        // appear in the body at all.
        QTest::newRow("connect with a login: no key")
            << "connect login" << "POST" << connect
            << QByteArray(R"({"connector_slug":"pipedrive","username":"ada","password":"pw"})");
        // A login needs a user name that is not empty and a password that is present. The password
        // may be empty: "ada" with "" still goes out as a login.
        QTest::newRow("connect with a login and an empty password")
            << "connect login, empty password" << "POST" << connect
            << QByteArray(R"({"connector_slug":"pipedrive","username":"ada","password":""})");
        // With an empty user name there is no login, so the password "pw" is dropped and the key
        // "k" is sent.
        QTest::newRow("connect, empty user name: the key")
            << "connect, empty user" << "POST" << connect << QByteArray(R"({"connector_slug":"pipedrive","api_key":"k"})");
        // Here the password is absent, not empty, so "ada" alone makes no login and is dropped.
        // The request falls back to the key, and since there is none either, api_key goes out as
        // "".
        QTest::newRow("connect, no password: an empty key")
            << "connect, user without password" << "POST" << connect
            << QByteArray(R"({"connector_slug":"pipedrive","api_key":""})");
        QTest::newRow("connect, nothing: an empty key")
            << "connect, nothing" << "POST" << connect << QByteArray(R"({"connector_slug":"pipedrive","api_key":""})");
        QTest::newRow("connectors") << "connectors" << "GET" << "/api/v2/connectors" << QByteArray();
        QTest::newRow("payouts") << "payouts" << "GET" << "/api/v2/user/payment-accounts" << QByteArray();
        QTest::newRow("plan") << "plan" << "GET" << "/api/v2/user/plan" << QByteArray();
    }
    void requests()
    {
        // The replies have to be scripted before the operations run, as check() makes the calls.
        scriptReplies();
        RequestTable::check(f->server, operations());
    }

    // A save's success reply that cannot be read is no mandate and no failure; a refusal is
    // the client's error.
    void saveReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("errorKind"); // -1: none
        // Whether the save gives back a mandate. It is false for two different outcomes, an
        // unreadable success and a refusal; errorKind tells them apart.
        QTest::addColumn<bool>("mandate");
        QTest::newRow("200, empty") << 200 << QByteArray() << -1 << false;
        QTest::newRow("200, not JSON") << 200 << QByteArray("saved") << -1 << false;
        // The version alone is not enough for a mandate. After a save this counts as success
        // without a value, while an incomplete mandate in a read is a decoding error, as
        // readReplies_data() shows.
        QTest::newRow("200, a mandate that cannot be read")
            << 200 << QByteArray(R"({"mandate":{"version":1}})") << -1 << false;
        // Empty authority objects are accepted because the limits and channels inside them may be
        // absent; the objects and the list are given here.
        QTest::newRow("200, the mandate")
            << 200
            << QByteArray(R"({"mandate":{"version":2,"af_level":1,"financial_authority":{},"communication_authority":{},"stop_conditions":[]}})")
            << -1 << true;
        // The kind is stored as an int so that the same column can hold -1 for "no error".
        QTest::newRow("500") << 500 << QByteArray(errorBody("Database unavailable").c_str()) << int(APIError::Kind::Server)
                             << false;
        // The status alone makes this Unauthorized; the reply has no body to read.
        QTest::newRow("401") << 401 << QByteArray() << int(APIError::Kind::Unauthorized) << false;
    }
    void saveReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(int, errorKind);
        QFETCH(bool, mandate);
        f->server.script("PUT", mandatePath, {status, reply.toStdString()});
        std::optional<APIError> error;
        std::optional<AgentMandate> saved;
        // runTask rethrows the failure of the task. Only APIError is caught, so an exception of
        // another type leaves the slot and is not mistaken for a refusal.
        try {
            saved = runTask(service().saveMandate(QStringLiteral("a/b"), bareMandate()));
        } catch (const APIError& e) {
            error = e;
        }
        if (errorKind < 0) {
            QVERIFY2(!error, qPrintable(describe(error)));
        } else {
            // QVERIFY returns from the slot when it fails, so the next line reads the kind only
            // when there is an error.
            QVERIFY(error);
            QCOMPARE(int(error->kind()), errorKind);
        }
        // When the save throws, the assignment does not happen and saved stays empty, which is why
        // the refusal rows expect false.
        QCOMPARE(saved.has_value(), mandate);
    }

    // Reads fail whole with the client's decoding error; nothing partial comes back.
    void readReplies_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("reply");
        // True when the reply is to be read without an error, false when it has to end in the
        // decoding error.
        QTest::addColumn<bool>("reads");
        // A missing mandate and a null one mean the same: the agent has none. Neither is an error.
        QTest::newRow("mandate {}") << "mandate" << QByteArray("{}") << true;
        QTest::newRow("mandate null") << "mandate" << QByteArray(R"({"mandate":null})") << true;
        QTest::newRow("mandate without stop conditions")
            << "mandate"
            << QByteArray(R"({"mandate":{"version":1,"af_level":1,"financial_authority":{},"communication_authority":{}}})")
            << false;
        QTest::newRow("calls missing") << "calls" << QByteArray("{}") << false;
        QTest::newRow("calls null") << "calls" << QByteArray(R"({"calls":null})") << false;
        // The first entry is good and the second has a number as its id. One bad entry fails the
        // whole list, so "c1" is not returned alone.
        QTest::newRow("one call with a numeric id")
            << "calls" << QByteArray(R"({"calls":[{"id":"c1"},{"id":2}]})") << false;
        QTest::newRow("no calls") << "calls" << QByteArray(R"({"calls":[]})") << true;
        // The list stands under "accounts" and not under "connected_accounts", so it counts as
        // missing; it is not taken for an empty list.
        QTest::newRow("accounts missing") << "accounts" << QByteArray(R"({"accounts":[]})") << false;
        QTest::newRow("one connector without a slug")
            << "connectors" << QByteArray(R"({"connectors":[{"id":"c","name":"Gmail"}]})") << false;
        QTest::newRow("a payout account's validity as text")
            << "payouts" << QByteArray(R"({"payment_accounts":[{"id":"p","is_valid":"yes"}]})") << false;
        QTest::newRow("plan usage mistyped") << "plan" << QByteArray(R"({"usage":{"spent_usd":"1"}})") << false;
    }
    void readReplies()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, reply);
        QFETCH(bool, reads);
        // The row's reply is scripted for all six paths, which saves a mapping from operation to
        // path. Only the operation named by the row is called.
        f->server.script("GET", mandatePath, {200, reply.toStdString()});
        f->server.script("GET", "/api/v2/voice/calls", {200, reply.toStdString()});
        f->server.script("GET", "/api/v2/connected-accounts", {200, reply.toStdString()});
        f->server.script("GET", "/api/v2/connectors", {200, reply.toStdString()});
        f->server.script("GET", "/api/v2/user/payment-accounts", {200, reply.toStdString()});
        f->server.script("GET", "/api/v2/user/plan", {200, reply.toStdString()});
        std::optional<APIError> error;
        if (operation == QLatin1String("mandate")) {
            const QString agent = QStringLiteral("a/b");
            error = apiErrorOf(service().mandate(agent));
            // apiErrorOf reports just the failure, so a second request is made to look at the
            // value. Both readable mandate rows have to give an empty optional.
            if (reads)
                QVERIFY(!runTask(service().mandate(agent)));
        } else if (operation == QLatin1String("calls")) {
            error = apiErrorOf(service().calls(QStringLiteral("a"), 5));
        } else if (operation == QLatin1String("accounts")) {
            error = apiErrorOf(service().connectedAccounts(std::nullopt));
        } else if (operation == QLatin1String("connectors")) {
            error = apiErrorOf(service().connectors());
        } else if (operation == QLatin1String("payouts")) {
            error = apiErrorOf(service().payouts());
        } else {
            // The last branch takes "plan" and also any name not listed above, so a new operation
            // in the table needs a branch of its own here.
            error = apiErrorOf(service().plan());
        }
        if (reads) {
            QVERIFY2(!error, qPrintable(describe(error)));
            return;
        }
        // The error is tested before its kind is read, so a reply that was wrongly accepted fails
        // here without touching an empty optional.
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
    }

    // The records come back in the service's order with what they hold.
    void listsInOrder()
    {
        // "c2" comes before "c1", so sorting by id would show. The duration of 125 s is 2 * 60 +
        // 5, hence the label "2m 5s", and the additional member "next" does not disturb the read.
        f->server.script("GET", "/api/v2/voice/calls",
                         {200, R"({"calls":[{"id":"c2","duration_secs":125},{"id":"c1","status":"active"}],"next":"x"})"});
        const QList<VoiceCallRecord> calls = runTask(service().calls(QStringLiteral("a"), 2));
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].durationLabel(), QStringLiteral("2m 5s"));
        QCOMPARE(calls[1].id, QStringLiteral("c1"));
    }

    // A mandate sent as a save's body reads back as the same mandate, every digit kept.
    void saveBodyReadsBack()
    {
        for (const AgentMandate& m : {fullMandate(), bareMandate()}) {
            // mandateBody() includes the outer "mandate" member that a reply has too, so its
            // output can be handed to MandateResponse unchanged. The full mandate tests the
            // digits, the bare one that null reads back as absent.
            const QByteArray body = JSONValue::serialize(GovernanceService::mandateBody(m));
            const auto back = MandateResponse::fromJson(Json::parseDocument(body)).mandate;
            QVERIFY(back);
            QCOMPARE(*back, m);
        }
    }

    // The status decides alone: an empty body, text that is not JSON and a list all pass as long
    // as the status is a success.
    void disconnectIgnoresTheReply_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("204 empty") << 204 << QByteArray();
        QTest::newRow("200 not JSON") << 200 << QByteArray("gone");
        QTest::newRow("202 a list") << 202 << QByteArray("[]");
    }
    void disconnectIgnoresTheReply()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        f->server.script("DELETE", "/api/v2/connected-accounts", {status, reply.toStdString()});
        const auto error = apiErrorOf(service().disconnectAccount(QStringLiteral("ca")));
        QVERIFY2(!error, qPrintable(describe(error)));
    }
};

// Starts a core application, whose event loop is there without a GUI. The .moc include below is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestGovernanceService)
#include "tst_GovernanceService.moc"
