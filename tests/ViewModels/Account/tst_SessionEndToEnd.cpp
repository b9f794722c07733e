// The session against the stand-in service, in-process: sign-in, restart, the employee
// list, one employee, the chat's event stream and sign-out, over real HTTP and cookies.

#include "Net/Http/APIClient.h"
#include "Net/Http/PersistentCookieJar.h"
#include "Models/Chat/ChatStreamEvent.h"
#include "Net/Stream/SSEClient.h"
#include "Services/Agents/AgentService.h"
#include "StandInFixture.h"
#include "ViewModels/Account/SessionViewModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace std::chrono_literals;
using Status = SessionViewModel::Status;

namespace {

const QString adaId = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");

QJsonObject seed()
{
    return QJsonDocument::fromJson(R"({"accounts":[{
        "id":"acc-1","email":"maya.lindqvist@example.com","password":"seeded-secret-1",
        "full_name":"Maya Lindqvist","email_verified":true,"auth_provider":"email",
        "agents":[
          {"id":"2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27","name":"Ada","status":"active","pinned":true},
          {"id":"c41e8b27","name":"nora-growth","status":"active","agent_group":"Growth"}
        ],
        "unread":{"2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27":2},
        "orchestratorUnread":{"growth":1}}]})")
        .object();
}

} // namespace

class TestSessionEndToEnd : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;

    // A client over the one cookie file: a new one is a restart of the app.
    std::unique_ptr<APIClient> client() const { return f->makeClient(); }

private Q_SLOTS:
    void init()
    {
        StandInOptions options;
        options.pingInterval = 200ms;
        f = std::make_unique<StandInFixture>(seed(), options);
        QVERIFY(f->server.port() > 0);
    }
    void cleanup()
    {
        drainEvents();
        f.reset(); // ends the open streams, then stops the server
    }

    void signInRestartStreamSignOut()
    {
        // First start: no session.
        auto api = client();
        auto session = std::make_unique<SessionViewModel>(AuthService(*api));
        runTask(session->bootstrap());
        QCOMPARE(session->status(), Status::LoggedOut);

        // A wrong password shows the service's text; the right one signs in.
        runTask(session->login(QStringLiteral("maya.lindqvist@example.com"), QStringLiteral("nope")));
        QCOMPARE(session->authError(), QStringLiteral("Invalid email or password."));
        runTask(session->login(QStringLiteral("  Maya.Lindqvist@example.com\n"), QStringLiteral("seeded-secret-1")));
        QCOMPARE(session->status(), Status::LoggedIn);
        QVERIFY(!session->authError());
        QCOMPARE(session->user()->fullName, QStringLiteral("Maya Lindqvist"));

        // Restart: the session cookie survives, the start-up load signs in with the list.
        session.reset();
        api = client();
        session = std::make_unique<SessionViewModel>(AuthService(*api));
        runTask(session->bootstrap());
        QCOMPARE(session->status(), Status::LoggedIn);
        const auto list = session->takePrefetchedAgents();
        QVERIFY(list);
        QStringList names;
        for (const auto& a : list->agents)
            names << a.name;
        QCOMPARE(names, (QStringList{"Ada", "nora-growth"}));
        QCOMPARE(list->unread->value(adaId), 2);
        QCOMPARE(list->orchestratorUnread->value(QStringLiteral("growth")), 1);

        // One employee.
        AgentService agents(*api);
        QCOMPARE(runTask(agents.detail(adaId)).pinned(), true);
        const auto missing = apiErrorOf(agents.detail(QStringLiteral("no/such agent")));
        QVERIFY(missing && missing->status() == 404);

        // The chat's event stream: "ready", then what the service publishes.
        SSEClient stream(*api);
        int ready = 0;
        QList<ChatMessage> messages;
        stream.onReady = [&] { ++ready; };
        stream.onEvent = [&](const SSERawEvent& event) {
            if (auto m = ChatStreamEvent::insertedMessage(event))
                messages << *m;
        };
        stream.start(QStringLiteral("api/v2/custom-agents/") + adaId + QStringLiteral("/chat/stream"));
        QTRY_COMPARE(ready, 1);
        QCOMPARE(f->service.publishChatEvent(adaId.toStdString(), "message-insert",
                                           R"({"id":42,"role":"assistant","content":"Done.","agent_id":"x"})"),
                 1);
        QCOMPARE(f->service.publishChatEvent("c41e8b27", "message-insert", R"({"id":7})"), 0); // no stream open
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.first().id, 42);
        QCOMPARE(messages.first().content, QStringLiteral("Done."));
        // Pings keep the stream open well past several ping intervals without a reconnect.
        int reconnects = 0;
        stream.onReconnect = [&] { ++reconnects; };
        QTest::qWait(700);
        QCOMPARE(reconnects, 0);
        stream.stop();

        // Sign-out: the cookie is gone; the stream and the next start find no session.
        runTask(session->logout());
        QCOMPARE(session->status(), Status::LoggedOut);
        for (const auto& c : api->cookieJar().cookies())
            QVERIFY(c.name() != "qx-v2-session");
        int unauthorized = 0;
        stream.onUnauthorized = [&] { ++unauthorized; };
        stream.start(QStringLiteral("api/v2/custom-agents/") + adaId + QStringLiteral("/chat/stream"));
        QTRY_COMPARE(unauthorized, 1);
        session.reset();
        api = client();
        session = std::make_unique<SessionViewModel>(AuthService(*api));
        runTask(session->bootstrap());
        QCOMPARE(session->status(), Status::LoggedOut);
    }

    void signUp()
    {
        auto api = client();
        SessionViewModel session{AuthService(*api)};
        runTask(session.signup(QStringLiteral("new.person@example.com"), QStringLiteral("long enough 1"),
                               QStringLiteral("New Person")));
        QCOMPARE(session.status(), Status::LoggedIn);
        QCOMPARE(session.user()->fullName, QStringLiteral("New Person"));
        runTask(session.keepWarmIfNeeded()); // just confirmed: nothing sent, nothing changes
        QCOMPARE(session.status(), Status::LoggedIn);

        SessionViewModel other{AuthService(*api)};
        runTask(other.signup(QStringLiteral("Maya.Lindqvist@example.com"), QStringLiteral("long enough 1"), QString()));
        QCOMPARE(other.authError(), QStringLiteral("An account with this e-mail already exists."));
        runTask(other.signup(QStringLiteral("x@example.com"), QStringLiteral("short"), QString()));
        QCOMPARE(other.authError(), QStringLiteral("Password must be at least 8 characters."));
    }

    // Stopping the service ends an open stream cleanly; the client then reconnects.
    void shutdownEndsStreams()
    {
        auto api = client();
        runTask(AuthService(*api).login(QStringLiteral("maya.lindqvist@example.com"), QStringLiteral("seeded-secret-1")));
        SSEClient stream(*api);
        int ready = 0;
        int reconnects = 0;
        stream.setWaitFunction([](std::chrono::seconds) { return 1ms; });
        stream.onReady = [&] { ++ready; };
        stream.onReconnect = [&] { ++reconnects; };
        stream.start(QStringLiteral("api/v2/custom-agents/") + adaId + QStringLiteral("/chat/stream"));
        QTRY_COMPARE(ready, 1);
        QTRY_COMPARE(f->service.state().streams.openCount(adaId.toStdString()), 1);
        f->service.shutdown();
        QTRY_VERIFY(reconnects >= 1);
        QTRY_COMPARE(f->service.state().streams.openCount(adaId.toStdString()), 0);
        stream.stop();
    }
};

QTEST_GUILESS_MAIN(TestSessionEndToEnd)
#include "tst_SessionEndToEnd.moc"
