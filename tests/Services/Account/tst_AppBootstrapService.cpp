/*
 * Runs the bootstrap load against a loopback HTTP server and checks how the replies to two
 * requests, one for the user and one for the agent list, combine into a single result. Each test
 * gets its own fixture from init(), prepares the replies on its server, builds the service on the
 * fixture's client and drives the load to its end with runTask. The user reply alone decides
 * whether the result is signed in, and the list is only an addition to it. One data-driven test
 * covers the mix of statuses and bodies, while the others cover timing, a stopped server and
 * cancellation.
 */
#include "Services/Account/AppBootstrapService.h"
#include "TestSupport.h"

#include <QTest>

#include <atomic>

using namespace std::chrono_literals;

namespace {
const std::string mePath = "/api/v2/auth/me";
const std::string listPath = "/api/v2/custom-agents";
// The user sits at the top level here. The same object wrapped in a "user" member counts as
// unreadable for this path, as the "user unreadable" row shows.
const std::string userJson = R"({"id":"u1","email":"maya@example.com","full_name":"Maya"})";
const std::string listJson = R"({"agents":[{"id":"a1","name":"Ada","status":"active"}],"unread":{"a1":2}})";
} // namespace

class TestAppBootstrapService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

    // Makes a new service on each call, built on the current fixture's client, so it can only be
    // called between init() and cleanup().
    AppBootstrapService service() { return AppBootstrapService(AuthService(*f->client), AgentService(*f->client)); }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    // A failed user request signs out whatever the list did; a failed list request signs
    // in with no list.
    void outcomes_data()
    {
        QTest::addColumn<int>("meStatus");
        QTest::addColumn<QByteArray>("meBody");
        QTest::addColumn<int>("listStatus");
        QTest::addColumn<QByteArray>("listBody");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("hasList");
        const QByteArray user = QByteArray::fromStdString(userJson);
        const QByteArray list = QByteArray::fromStdString(listJson);
        QTest::newRow("both arrive") << 200 << user << 200 << list << true << true;
        QTest::newRow("list fails: signed in with no list") << 200 << user << 500 << QByteArray("{}") << true << false;
        // The status is 200, but the body has no "agents" member, so the list counts as failed
        // just as it does with a 500.
        QTest::newRow("list unreadable: signed in with no list") << 200 << user << 200 << QByteArray(R"({"rows":[]})")
                                                                 << true << false;
        // A 401 on the list does not end the session, because only the user request may sign out.
        QTest::newRow("list says 401: still signed in, no list") << 200 << user << 401 << QByteArray("{}") << true
                                                                 << false;
        QTest::newRow("user 401 while the list arrived: signed out") << 401 << QByteArray("{}") << 200 << list << false
                                                                     << false;
        QTest::newRow("user unreadable: signed out") << 200 << QByteArray(R"({"user":{"id":"u1"}})") << 200 << list
                                                     << false << false;
        QTest::newRow("user fails with 500: signed out") << 500 << QByteArray("{}") << 200 << list << false << false;
        QTest::newRow("both fail") << 502 << QByteArray("{}") << 500 << QByteArray("{}") << false << false;
    }
    void outcomes()
    {
        QFETCH(int, meStatus);
        QFETCH(QByteArray, meBody);
        QFETCH(int, listStatus);
        QFETCH(QByteArray, listBody);
        QFETCH(bool, loggedIn);
        QFETCH(bool, hasList);
        f->server.script("GET", mePath, {meStatus, meBody.toStdString()});
        f->server.script("GET", listPath, {listStatus, listBody.toStdString()});
        AppBootstrapService s = service();
        QStringList trace;
        // The begin callback returns a state that the service must hand back to the end callback.
        // The 7 is an arbitrary marker: "end AppBootstrap 7" appears in the trace only if that
        // same value came back.
        s.setTrace(
            [&](const char* name) {
                trace << QStringLiteral("begin ") + QLatin1String(name);
                return quint64(7);
            },
            [&](const char* name, quint64 state) { trace << QStringLiteral("end %1 %2").arg(QLatin1String(name)).arg(state); });
        const AppBootstrapResult result = runTask(s.load());
        QCOMPARE(result.isLoggedIn(), loggedIn);
        QCOMPARE(result.agents().has_value(), hasList);
        if (loggedIn)
            QCOMPARE(result.user()->email, QStringLiteral("maya@example.com"));
        if (hasList)
            QCOMPARE(result.agents()->agents.size(), 1);
        // The performance interval is opened once and closed once, for both results.
        QCOMPARE(trace, (QStringList{"begin AppBootstrap", "end AppBootstrap 7"}));

        // Both requests every time, exactly as the service expects them.
        const auto me = f->server.requests("GET", mePath);
        const auto agents = f->server.requests("GET", listPath);
        QCOMPARE(int(me.size()), 1);
        QCOMPARE(int(agents.size()), 1);
        // The user request carries no query, while the list request must ask for activity.
        QVERIFY(me.front().rawQuery().empty());
        QCOMPARE(QString::fromStdString(agents.front().rawQuery()), QStringLiteral("include_activity=1"));
    }

    // The two requests are in flight at the same time: the user reply waits for the list
    // request to arrive, which it would never see if the load asked one after the other.
    void requestsRunSideBySide()
    {
        // Written by the server's handler and read by the test, which run on different threads,
        // hence the atomic.
        std::atomic<bool> sawList{false};
        f->server.handle("GET", mePath, [&](const httplib::Request&, httplib::Response& res) {
            // The wait is bounded at 300 rounds of 10 ms, about 3 seconds. A load that sent its
            // requests in turn would then still get its user reply, and the test would fail on
            // sawList instead of hanging.
            for (int i = 0; i < 300 && !sawList; ++i) {
                sawList = !f->server.requests("GET", listPath).empty();
                if (!sawList)
                    std::this_thread::sleep_for(10ms);
            }
            res.set_content(userJson, "application/json");
        });
        f->server.script("GET", listPath, {200, listJson});
        const AppBootstrapResult result = runTask(service().load());
        QVERIFY(sawList);
        QVERIFY(result.isLoggedIn() && result.agents());
    }

    // A user request that fails at once does not end the load: the slow list request is awaited.
    void bothAreAlwaysAwaited()
    {
        // Set only after the 400 ms pause. A load that returned on the immediate 401 would leave
        // it false when the test checks it.
        std::atomic<bool> listAnswered{false};
        f->server.script("GET", mePath, {401, "{}"});
        f->server.handle("GET", listPath, [&](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(400ms);
            res.set_content(listJson, "application/json");
            listAnswered = true;
        });
        const AppBootstrapResult result = runTask(service().load());
        QVERIFY(!result.isLoggedIn());
        QVERIFY(listAnswered);
    }

    // With the server stopped before the load, both requests fail to connect. The load still has
    // to return a signed-out result, since an exception from runTask would not be caught here.
    void unreachableServiceSignsOut()
    {
        f->server.stop();
        const AppBootstrapResult result = runTask(service().load());
        QVERIFY(!result.isLoggedIn());
        QVERIFY(!result.agents());
    }

    // Both scripted replies would sign the user in if they were used, so a signed-out result shows
    // that the cancellation took effect.
    void cancellationSignsOut()
    {
        f->server.script("GET", mePath, {200, userJson, "application/json", {}, 500ms});
        f->server.script("GET", listPath, {200, listJson, "application/json", {}, 500ms});
        CancellationSource source;
        // The temporary service is destroyed at the end of this statement, before runTask drives
        // the task, so the task has to finish without it.
        auto task = service().load(source.token());
        source.cancel();
        const AppBootstrapResult result = runTask(std::move(task));
        QVERIFY(!result.isLoggedIn());
    }
};

// Runs without a GUI application, so no display is needed. The .moc include has to follow because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAppBootstrapService)
#include "tst_AppBootstrapService.moc"
