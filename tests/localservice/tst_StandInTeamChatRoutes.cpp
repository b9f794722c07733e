// The stand-in's team chats through the app's own team chat service: the team's work in
// answer to a message, with the member it comes from, and the orchestrator's approvals.

#include "Services/Chat/TeamChatService.h"
#include "StandInChatRoutes.h"
#include "StandInRoutes.h"
#include "StandInState.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Every agent gets the same agent_group, whose name matches the slug growth-team used in the
// requests. Only an orchestrator carries the two extra flags; for the others the keys are absent,
// not false.
QJsonObject agent(const char* id, const char* name, bool orchestrator = false)
{
    QJsonObject a{{QStringLiteral("id"), QLatin1String(id)},
                  {QStringLiteral("name"), QLatin1String(name)},
                  {QStringLiteral("agent_group"), QStringLiteral("Growth Team")}};
    if (orchestrator) {
        a.insert(QStringLiteral("is_orchestrator"), true);
        a.insert(QStringLiteral("chat_cards"), true);
    }
    return a;
}

// One account with an orchestrator and two members. The e-mail and password must match the login
// in init, and the ids are what the tests compare against.
QJsonObject seed()
{
    const QJsonObject account{
        {QStringLiteral("id"), QStringLiteral("acct-1")},
        {QStringLiteral("email"), QStringLiteral("owner@example.com")},
        {QStringLiteral("password"), QStringLiteral("fixture-password")},
        {QStringLiteral("agents"),
         QJsonArray{agent("lead-1", "Growth Lead", true), agent("mem-1", "nora-growth-team"), agent("mem-2", "Leo")}},
        {QStringLiteral("orchestratorUnread"), QJsonObject{{QStringLiteral("growth-team"), 2}}}};
    return {{QStringLiteral("accounts"), QJsonArray{account}}};
}

} // namespace

// The routes are installed one by one on a loopback server around a small seed written here, so
// the test holds the same state object as the handlers. Requests go through TeamChatService, or as
// raw JSON for the approvals, and approvals also looks into the state to check the worker it made.
class TestStandInTeamChatRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Shared with the installed routes. A test that reads it directly must hold its mutex, as the
    // server may be using it at the same time.
    StandInStatePtr state;
    std::unique_ptr<TeamChatService> team;
    const QString slug = QStringLiteral("growth-team");

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        state = std::make_shared<StandInState>(seed(), StandInOptions{});
        installAuthRoutes(f->server, state);
        installChatRoutes(f->server, state, 20ms);
        installTeamRoutes(f->server, state);
        team = std::make_unique<TeamChatService>(*f->client);
        // Logging in comes last: it needs the auth routes in place, and the later requests depend
        // on the session it gives the client.
        runTask(f->client->postJSONRaw(QStringLiteral("api/v2/auth/login"),
                                       {{QStringLiteral("email"), QStringLiteral("owner@example.com")},
                                        {QStringLiteral("password"), QStringLiteral("fixture-password")}}));
    }
    void cleanup()
    {
        // Open streams are ended while the server still exists; only then are the fixture and the
        // test's own hold on the state let go.
        state->streams.shutdown();
        f.reset();
        state.reset();
    }

    // A message is stored and acknowledged, then the team answers it, naming the member.
    void teamAnswers()
    {
        runTask(team->send(slug, QStringLiteral("Draft the launch e-mail"), {}));
        QList<ChatMessage> messages;
        // The answer arrives after send has returned, so the last 15 messages are loaded again
        // until the newest one is of kind turn_spend, for at most five seconds. The lambda
        // captures the list by reference, which leaves the final page in it for the checks below.
        QVERIFY(QTest::qWaitFor([&] {
            messages = runTask(team->load(slug, 15)).messages;
            return messages.last().metadata.raw.value(QStringLiteral("kind")).stringValue()
                == std::optional<QString>(QStringLiteral("turn_spend"));
        }, 5000));
        const auto sent = std::find_if(messages.cbegin(), messages.cend(), [](const ChatMessage& m) {
            return m.role == QLatin1String("user") && m.content == QLatin1String("Draft the launch e-mail");
        });
        QVERIFY(sent != messages.cend());
        // Messages run oldest first, so the element after the sent one is the next message in the
        // chat.
        QCOMPARE(sent[1].agentID, std::optional<QString>(QStringLiteral("lead-1"))); // the acknowledgement
        // The search starts at the sent message, so an earlier message from the same member can't
        // satisfy it.
        QVERIFY(std::any_of(sent, messages.cend(), [](const ChatMessage& m) {
            return m.metadata.memberHandle() == std::optional<QString>(QStringLiteral("Leo"))
                && m.agentID == std::optional<QString>(QStringLiteral("mem-2")); // the first turn goes to the second member
        }));
    }

    // An approval is answered once: a second answer is refused, and so is one for a
    // message that asks for none.
    void approvals()
    {
        const QList<ChatMessage> messages = runTask(team->load(slug, 15)).messages;
        // Nothing has been sent in this test, so the card must already be in the conversation when
        // it is first loaded.
        const auto card = std::find_if(messages.cbegin(), messages.cend(), [](const ChatMessage& m) {
            return m.metadata.raw.value(QStringLiteral("kind")).stringValue()
                == std::optional<QString>(QStringLiteral("orchestrator_propose_worker"));
        });
        QVERIFY(card != messages.cend());
        // Returns the request without running it, so the same lambda serves runTask for an
        // accepted answer and apiErrorOf for a refused one. The approval id is the id of the
        // message holding the card, sent as a number.
        const auto answer = [this](qint64 id, const char* decision) {
            return f->client->postJSONRaw(QStringLiteral("api/v2/orchestrator-chat/growth-team/approve"),
                                          {{QStringLiteral("decision"), QLatin1String(decision)},
                                           {QStringLiteral("approval_id"), JSONValue(id)}});
        };
        const QJsonObject reply = QJsonDocument::fromJson(runTask(answer(card->id, "approve"))).object();
        QCOMPARE(reply.value(QStringLiteral("status")).toString(), QStringLiteral("approved"));
        const QString worker = reply.value(QStringLiteral("created_agent_id")).toString();
        QVERIFY(!worker.isEmpty());
        {
            // The inner block releases the lock before the next request, so it is not held while
            // the server answers.
            std::lock_guard lock(state->mutex);
            const auto hired = state->agentOf("acct-1", worker.toStdString());
            QVERIFY(hired);
            // Named like the team's members ("price-watch-growth-team"), so the directory
            // still reads the team as one.
            QVERIFY2(hired->value(QStringLiteral("name")).toString().endsWith(QStringLiteral("-growth-team")),
                     qPrintable(hired->value(QStringLiteral("name")).toString()));
        }
        // The other decision is refused as well: once approved, the card can't be turned into a
        // rejection.
        QCOMPARE(apiErrorOf(answer(card->id, "reject"))->status(), 409);
        QCOMPARE(apiErrorOf(answer(messages.first().id, "approve"))->status(), 404);
        // The worker joined the team.
        QCOMPARE(runTask(team->load(slug, 1)).agents.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestStandInTeamChatRoutes)
#include "tst_StandInTeamChatRoutes.moc"
