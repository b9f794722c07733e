// The chat service against the stand-in's chat routes: what `scripts/run` shows must
// follow the same wire as the real service.
#include "Services/Chat/ChatService.h"
#include "StandInChatRoutes.h"
#include "StandInState.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace std::chrono_literals;

namespace {

QJsonObject seed()
{
    QJsonObject agent{{QStringLiteral("id"), QStringLiteral("emp-1")}, {QStringLiteral("name"), QStringLiteral("Mira")}};
    QJsonObject account{{QStringLiteral("id"), QStringLiteral("acct-1")},
                        {QStringLiteral("email"), QStringLiteral("owner@example.com")},
                        {QStringLiteral("password"), QStringLiteral("fixture-password")},
                        {QStringLiteral("agents"), QJsonArray{agent}},
                        {QStringLiteral("unread"), QJsonObject{{QStringLiteral("emp-1"), 3}}}};
    return {{QStringLiteral("accounts"), QJsonArray{account}}};
}

} // namespace

// Puts the server, the state and the routes together by hand, which lets a test choose the reply
// delay through start() and look into the state directly.
class TestStandInChatRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Shared with the installed routes. Code here that reads its directory must hold state->mutex,
    // because requests may be changing it.
    StandInStatePtr state;
    std::unique_ptr<ChatService> chat;
    const QString agent = QStringLiteral("emp-1");

    // The messages newer than `since`, waiting for at least `count` of them.
    QList<ChatMessage> awaitMessagesAfter(qint64 since, int count)
    {
        // Reads the history again and again for up to three seconds. On a timeout it returns the
        // last read, which may hold fewer than `count` messages, so callers must check the size
        // before they index.
        QList<ChatMessage> out;
        const bool arrived = QTest::qWaitFor([&] {
            out = runTask(chat->history(agent, std::nullopt, since)).messages;
            return out.size() >= count;
        }, 3000);
        Q_UNUSED(arrived); // the caller checks what came
        return out;
    }

    // A fresh stand-in whose employee answers after `replyDelay`, signed in.
    void start(std::chrono::milliseconds replyDelay)
    {
        // A test may call start() again after init() has run, so whatever is still up is taken
        // down first.
        stop();
        f = std::make_unique<LoopbackFixture>();
        state = std::make_shared<StandInState>(seed(), StandInOptions{});
        installAuthRoutes(f->server, state);
        installChatRoutes(f->server, state, replyDelay);
        chat = std::make_unique<ChatService>(*f->client);
        // Comes last because it needs the auth routes in place. The session stays with the client
        // that the chat service was built on.
        runTask(f->client->postJSONRaw(QStringLiteral("api/v2/auth/login"),
                                       {{QStringLiteral("email"), QStringLiteral("owner@example.com")},
                                        {QStringLiteral("password"), QStringLiteral("fixture-password")}}));
    }
    void stop()
    {
        // There is no state yet on the very first start(). Otherwise the streams are shut down
        // while the server is still up, then the chat service goes before the fixture whose client
        // it was given, and the state goes last.
        if (state)
            state->streams.shutdown();
        chat.reset();
        f.reset(); // stops the server and, with its routes, the reply thread
        state.reset();
    }

private Q_SLOTS:
    void init() { start(30ms); }
    void cleanup() { stop(); }

    void historyPages()
    {
        // The arguments after the agent are limit, since and before. A page holds the newest
        // messages that fit, ordered from oldest to newest, so its first id is the cursor for the
        // page before it.
        const auto newest = runTask(chat->history(agent, 2));
        QCOMPARE(newest.messages.size(), 2);
        QVERIFY(newest.page && newest.page->hasMore);
        QVERIFY(newest.messages[0].id < newest.messages[1].id);
        QCOMPARE(newest.page->oldestId, std::optional<qint64>(newest.messages[0].id));

        // "before" leaves out the message it names, so the two pages meet without overlapping.
        const auto older = runTask(chat->history(agent, 50, std::nullopt, newest.messages[0].id));
        QVERIFY(!older.messages.isEmpty());
        QVERIFY(older.messages.last().id < newest.messages[0].id);
        QVERIFY(!older.page->hasMore);

        const auto since = runTask(chat->history(agent, 1, older.messages.first().id));
        // "since" leaves out its own message too. With 3 older messages, starting after the first
        // leaves 2 of them plus the 2 newest, which is 4 = 3 + 1 in spite of the limit of 1.
        QCOMPARE(since.messages.size(), older.messages.size() + 1); // "since" ignores the limit
        QCOMPARE(since.conversationId, std::optional<QString>(QStringLiteral("conv-emp-1")));
    }

    void sendStoresAndReplies()
    {
        const SendResponse sent = runTask(chat->send(agent, QStringLiteral("  Plan my week \n"), {}, QStringLiteral("req-1")));
        QVERIFY(sent.message);
        QCOMPARE(sent.message->role, QStringLiteral("user"));
        // The stored text has lost the blanks and the line break around it, while the request id
        // comes back as sent.
        QCOMPARE(sent.message->content, QStringLiteral("Plan my week"));
        QCOMPARE(sent.clientRequestId, std::optional<QString>(QStringLiteral("req-1")));

        // The same request again is the same message, not a second one.
        const SendResponse again = runTask(chat->send(agent, QStringLiteral("Plan my week"), {}, QStringLiteral("req-1")));
        // The client request id decides this, so a client may repeat a send whose answer it lost.
        QCOMPARE(again.message->id, sent.message->id);

        // One turn leaves at least three messages after the user's own: a step first, the
        // assistant's answer, and the spend record that closes it.
        const auto reply = awaitMessagesAfter(sent.message->id, 3);
        QVERIFY2(reply.size() >= 3, "no reply arrived");
        QCOMPARE(reply.first().role, QStringLiteral("step"));
        QVERIFY(std::any_of(reply.cbegin(), reply.cend(), [](const ChatMessage& m) { return m.role == u"assistant"; }));
        QCOMPARE(reply.last().metadata.raw.value(QStringLiteral("kind")), JSONValue("turn_spend"));

        // Nothing is left of this text after trimming, so it is refused as empty.
        const auto error = apiErrorOf(chat->send(agent, QStringLiteral(" \n "), {}, QStringLiteral("req-2")));
        QVERIFY2(error && error->status() == 400, qPrintable(describe(error)));
    }

    void stopOnlyWhileReplying()
    {
        // With no reply under way, stop() answers false instead of failing.
        QVERIFY(!runTask(chat->stop(agent, {})));
        // This replaces the server, the state and the session made by init(), whose 30 ms delay
        // could let the reply finish before the stop arrives.
        start(10s); // a reply slow enough to be stopped
        const SendResponse sent = runTask(chat->send(agent, QStringLiteral("Draft a post"), {}, QStringLiteral("r")));
        QVERIFY(runTask(chat->stop(agent, QStringLiteral("conv-emp-1"))));
        // The first stop has already ended the turn, so a second one finds nothing to stop.
        QVERIFY(!runTask(chat->stop(agent, {})));
        const auto after = runTask(chat->history(agent, std::nullopt, sent.message->id)).messages;
        // The cancellation record is the only thing after the user's message: no step, answer or
        // spend record was stored.
        QCOMPARE(after.size(), 1);
        QCOMPARE(after[0].metadata.raw.value(QStringLiteral("kind")), JSONValue("turn_cancelled"));
    }

    void readMarkingAndAccess()
    {
        runTask(chat->markRead(agent));
        {
            std::lock_guard lock(state->mutex);
            // A removed entry and a stored 0 both read as 0 here, so either way of clearing the
            // count passes.
            QCOMPARE(state->directory["acct-1"].unread.value(QStringLiteral("emp-1")).toInt(), 0);
        }
        QCOMPARE(f->server.requests("POST", "/api/v2/custom-agents/emp-1/chat/read").size(), size_t(1));

        auto error = apiErrorOf(chat->history(QStringLiteral("someone-else")));
        QVERIFY2(error && error->status() == 404, qPrintable(describe(error)));
        // A limit of 0 is an error; it means neither "no limit" nor an empty page.
        error = apiErrorOf(chat->history(agent, 0));
        QVERIFY2(error && error->status() == 400, qPrintable(describe(error)));

        // Its own cookie file keeps this client from picking up the session of the signed-in one.
        APIClient anonymous(f->baseURL(), f->cookieFile() + QStringLiteral("-anonymous"));
        error = apiErrorOf(ChatService(anonymous).history(agent));
        QVERIFY2(error && error->kind() == APIError::Kind::Unauthorized, qPrintable(describe(error)));
    }

    void stepExpansion()
    {
        const auto page = runTask(chat->history(agent, 50));
        const auto step = std::find_if(page.messages.cbegin(), page.messages.cend(),
                                       [](const ChatMessage& m) { return m.role == u"step"; });
        QVERIFY(step != page.messages.cend());
        QCOMPARE(runTask(chat->expandStep(agent, step->id)), *step);
        // The chat's first message exists but is not a step, and asking to expand it gives the
        // same 404 as an unknown id would suggest.
        const auto error = apiErrorOf(chat->expandStep(agent, page.messages.first().id));
        QVERIFY2(error && error->status() == 404, qPrintable(describe(error)));
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The .moc file has to be included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestStandInChatRoutes)
#include "tst_StandInChatRoutes.moc"
