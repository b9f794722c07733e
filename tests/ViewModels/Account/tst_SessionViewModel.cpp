#include "Net/Account/GoogleAuthError.h"
#include "Net/Account/GoogleAuthService.h"
#include "Net/Http/PersistentCookieJar.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "HeldReply.h"
#include "TestSupport.h"

#include <QNetworkCookie>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>

using namespace std::chrono_literals;
using Status = SessionViewModel::Status;

namespace {
const std::string mePath = "/api/v2/auth/me";
const std::string listPath = "/api/v2/custom-agents";
const std::string userJson = R"({"id":"u1","email":"maya@example.com","full_name":"Maya"})";
const std::string signedInReply = R"({"user":{"id":"u1","email":"maya@example.com","full_name":"Maya"}})";
const std::string listJson = R"({"agents":[{"id":"a1","name":"Ada","status":"active"}]})";

// A Google sign-in whose browser step ends as the test says.
class FakeGoogle : public GoogleAuthService {
public:
    enum class Outcome { Token, Cancelled, Failed };
    bool configured = true;
    Outcome outcome = Outcome::Token;
    int calls = 0;

    bool isConfigured() const override { return configured; }
    QCoro::Task<QString> obtainIDToken() override
    {
        ++calls;
        co_await cancellableSleep(10ms, {});
        if (outcome == Outcome::Cancelled)
            throw GoogleAuthError::cancelled();
        if (outcome == Outcome::Failed)
            throw GoogleAuthError::failed(QStringLiteral("state mismatch"));
        co_return QStringLiteral("google-id-token");
    }
};

// Records every change of the session's observable values, in order.
struct Changes {
    QStringList log;
    void watch(SessionViewModel& s)
    {
        QObject::connect(&s, &SessionViewModel::stateChanged, [this, &s] {
            log << QStringLiteral("state:%1").arg(int(s.status()));
        });
        QObject::connect(&s, &SessionViewModel::isBusyChanged, [this, &s] {
            log << (s.isBusy() ? QStringLiteral("busy") : QStringLiteral("idle"));
        });
        QObject::connect(&s, &SessionViewModel::authErrorChanged, [this, &s] {
            log << QStringLiteral("error:") + s.authError().value_or(QStringLiteral("<none>"));
        });
    }
    int count(const QString& prefix) const
    {
        return int(std::count_if(log.begin(), log.end(), [&](const QString& e) { return e.startsWith(prefix); }));
    }
};
} // namespace

class TestSessionViewModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::shared_ptr<FakeGoogle> google;
    std::unique_ptr<SessionViewModel> session;
    QDateTime clock;

    void signInFirst()
    {
        f->server.script("POST", "/api/v2/auth/login", {200, signedInReply});
        runTask(session->login(QStringLiteral("maya@example.com"), QStringLiteral("pw")));
        QCOMPARE(session->status(), Status::LoggedIn);
        f->server.clearRequests();
    }
    int meRequests() { return int(f->server.requests("GET", mePath).size()); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        google = std::make_shared<FakeGoogle>();
        session = std::make_unique<SessionViewModel>(AuthService(*f->client), google);
        clock = QDateTime(QDate(2025, 3, 14), QTime(9, 0), Qt::UTC);
        session->setClock([this] { return clock; });
    }
    void cleanup()
    {
        session.reset();
        f.reset();
    }

    // The start-up load decides the first state, the prefetched list and the stamp.
    void bootstrap_data()
    {
        QTest::addColumn<int>("meStatus");
        QTest::addColumn<int>("listStatus");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("prefetched");
        QTest::newRow("session and list") << 200 << 200 << int(Status::LoggedIn) << true;
        QTest::newRow("session, list fails: signed in, main view loads the list") << 200 << 500 << int(Status::LoggedIn)
                                                                                  << false;
        QTest::newRow("no session although the list came") << 401 << 200 << int(Status::LoggedOut) << false;
        QTest::newRow("service failing") << 503 << 503 << int(Status::LoggedOut) << false;
    }
    void bootstrap()
    {
        QFETCH(int, meStatus);
        QFETCH(int, listStatus);
        QFETCH(int, status);
        QFETCH(bool, prefetched);
        f->server.script("GET", mePath, {meStatus, meStatus == 200 ? userJson : "{}"});
        f->server.script("GET", listPath, {listStatus, listStatus == 200 ? listJson : "{}"});
        QCOMPARE(session->status(), Status::Unknown);
        Changes changes;
        changes.watch(*session);
        runTask(session->bootstrap());
        QCOMPARE(int(session->status()), status);
        QCOMPARE(changes.count(QStringLiteral("state:")), 1);
        QCOMPARE(changes.count(QStringLiteral("busy")), 0); // bootstrap leaves isBusy and authError alone
        QCOMPARE(changes.count(QStringLiteral("error:")), 0);
        QCOMPARE(session->prefetchedAgents().has_value(), prefetched);
        const bool signedIn = status == int(Status::LoggedIn);
        QCOMPARE(session->lastWarm().has_value(), signedIn);
        if (signedIn)
            QCOMPARE(session->user()->fullName, QStringLiteral("Maya"));
        // The main view takes the list once.
        QCOMPARE(session->takePrefetchedAgents().has_value(), prefetched);
        QVERIFY(!session->takePrefetchedAgents());
    }

    // Sign-in and sign-up: busy around the attempt, the user on success, the failure's text otherwise.
    void signIn_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("error"); // "" for none; a trailing "*" compares the start only
        const QByteArray ok = QByteArray::fromStdString(signedInReply);
        QTest::newRow("sign-in") << "login" << 200 << ok << "";
        QTest::newRow("sign-up") << "signup" << 200 << ok << "";
        QTest::newRow("wrong password shows the service's text")
            << "login" << 401 << QByteArray(R"({"error":"Invalid email or password."})") << "Invalid email or password.";
        QTest::newRow("401 without a message")
            << "login" << 401 << QByteArray(R"({"error":"Unauthorized"})") << "Session expired — please sign in again.";
        QTest::newRow("account exists") << "signup" << 409 << QByteArray(R"({"error":"An account with this e-mail already exists."})")
                                        << "An account with this e-mail already exists.";
        QTest::newRow("server failure") << "login" << 500 << QByteArray(R"({"error":"Database is down"})") << "Database is down";
        QTest::newRow("reply without user") << "login" << 200 << QByteArray(R"({"id":"u1","email":"a@b.c"})")
                                            << "Unexpected response: *";
        QTest::newRow("user id as a number") << "signup" << 200 << QByteArray(R"({"user":{"id":1,"email":"a@b.c"}})")
                                             << "Unexpected response: *";
    }
    void signIn()
    {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, error);
        const std::string path = operation == QLatin1String("login") ? "/api/v2/auth/login" : "/api/v2/auth/signup";
        f->server.script("POST", path, {status, reply.toStdString()});
        session->setAuthError(QStringLiteral("an older failure"));
        Changes changes;
        changes.watch(*session);
        if (operation == QLatin1String("login"))
            runTask(session->login(QStringLiteral(" maya@example.com "), QStringLiteral("pw")));
        else
            runTask(session->signup(QStringLiteral("maya@example.com"), QStringLiteral("pw"), QString()));

        QVERIFY(!session->isBusy());
        QCOMPARE(changes.log.first(), QStringLiteral("busy"));
        QCOMPARE(changes.log.at(1), QStringLiteral("error:<none>"));
        QCOMPARE(changes.log.last(), QStringLiteral("idle"));
        if (error.isEmpty()) {
            QCOMPARE(session->status(), Status::LoggedIn);
            QVERIFY(!session->authError());
            QCOMPARE(session->lastWarm(), clock);
            QVERIFY(!session->prefetchedAgents()); // the main view loads the list itself
        } else {
            QCOMPARE(session->status(), Status::Unknown); // a failed attempt leaves the state
            QVERIFY(session->authError());
            if (error.endsWith(QLatin1Char('*')))
                QVERIFY2(session->authError()->startsWith(error.chopped(1)), qPrintable(*session->authError()));
            else
                QCOMPARE(*session->authError(), error);
            QVERIFY(!session->lastWarm());
        }
    }

    void signingInAgainAsTheSameUserNotifiesNothing()
    {
        signInFirst();
        QSignalSpy states(session.get(), &SessionViewModel::stateChanged);
        clock = clock.addSecs(60);
        runTask(session->login(QStringLiteral("maya@example.com"), QStringLiteral("pw")));
        QCOMPARE(states.count(), 0);
        QCOMPARE(session->lastWarm(), clock);
    }

    // The keep-warm check asks the service only when the last confirmation is 1800 s old or more.
    void keepWarmTiming_data()
    {
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<int>("requests");
        QTest::newRow("just confirmed") << 0 << 0;
        QTest::newRow("1799 s") << 1799 << 0;
        QTest::newRow("1800 s") << 1800 << 1;
        QTest::newRow("an hour") << 3600 << 1;
        // A confirmation stamped in the future says nothing about now: it is due.
        QTest::newRow("clock set back") << -600 << 1;
    }
    void keepWarmTiming()
    {
        QFETCH(int, elapsed);
        QFETCH(int, requests);
        signInFirst();
        const QDateTime signedInAt = clock;
        f->server.script("GET", mePath, {200, userJson});
        clock = clock.addSecs(elapsed);
        runTask(session->keepWarmIfNeeded());
        QCOMPARE(meRequests(), requests);
        QCOMPARE(session->lastWarm(), requests ? clock : signedInAt);
        // Right after a confirmation nothing more is sent.
        runTask(session->keepWarmIfNeeded());
        QCOMPARE(meRequests(), requests);
    }

    void keepWarmWhenSignedOutSendsNothing()
    {
        runTask(session->keepWarmIfNeeded()); // unknown
        session->handleUnauthorized();
        runTask(session->keepWarmIfNeeded()); // logged out
        QCOMPARE(meRequests(), 0);
    }

    // What a keep-warm answer does to the session.
    void keepWarmOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("stateChanges");
        QTest::addColumn<bool>("stamped");
        QTest::newRow("same user: no notification") << 200 << QByteArray::fromStdString(userJson) << int(Status::LoggedIn) << 0 << true;
        QTest::newRow("changed name replaces the user")
            << 200 << QByteArray(R"({"id":"u1","email":"maya@example.com","full_name":"Maya L."})") << int(Status::LoggedIn) << 1 << true;
        QTest::newRow("newly carried flag is a change")
            << 200 << QByteArray(R"({"id":"u1","email":"maya@example.com","full_name":"Maya","email_verified":false})")
            << int(Status::LoggedIn) << 1 << true;
        QTest::newRow("401 signs out") << 401 << QByteArray(R"({"error":"Unauthorized"})") << int(Status::LoggedOut) << 1 << false;
        QTest::newRow("500 changes nothing") << 500 << QByteArray("{}") << int(Status::LoggedIn) << 0 << false;
        QTest::newRow("unreadable reply changes nothing") << 200 << QByteArray("{}") << int(Status::LoggedIn) << 0 << false;
    }
    void keepWarmOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(int, after);
        QFETCH(int, stateChanges);
        QFETCH(bool, stamped);
        signInFirst();
        const QDateTime before = clock;
        clock = clock.addSecs(1800);
        f->server.script("GET", mePath, {status, reply.toStdString()});
        QSignalSpy states(session.get(), &SessionViewModel::stateChanged);
        runTask(session->keepWarmIfNeeded());
        QCOMPARE(int(session->status()), after);
        QCOMPARE(states.count(), stateChanges);
        QCOMPARE(session->lastWarm(), stamped ? clock : before);
        if (!stamped && after == int(Status::LoggedIn)) {
            // The next trigger tries again.
            runTask(session->keepWarmIfNeeded());
            QCOMPARE(meRequests(), 2);
        }
    }

    // A keep-warm reply that comes back after the user signed out does not sign them in again.
    void lateKeepWarmReplyAfterSignOut()
    {
        signInFirst();
        clock = clock.addSecs(1800);
        f->server.script("GET", mePath, {200, userJson, "application/json", {}, 300ms});
        f->server.script("POST", "/api/v2/auth/logout", {200, "{}"});
        auto warm = session->keepWarmIfNeeded();
        runTask(session->logout());
        QCOMPARE(session->status(), Status::LoggedOut);
        runTask(std::move(warm));
        QCOMPARE(meRequests(), 1);
        QCOMPARE(session->status(), Status::LoggedOut);
    }

    // A sign-out reply that comes back after the user was sent to sign-in and signed in
    // again leaves the new session alone: its cookie stays and the user stays signed in.
    void lateSignOutReplyKeepsANewerSession()
    {
        f->server.script("POST", "/api/v2/auth/login",
                         {200, signedInReply, "application/json", {{"Set-Cookie", "qx-v2-session=first; Path=/"}}});
        runTask(session->login(QStringLiteral("maya@example.com"), QStringLiteral("pw")));
        f->server.script("POST", "/api/v2/auth/logout", {200, "{}", "application/json", {}, 300ms});
        auto signingOut = session->logout();

        session->handleUnauthorized(); // another request answered 401 meanwhile
        f->server.script("POST", "/api/v2/auth/login",
                         {200, signedInReply, "application/json", {{"Set-Cookie", "qx-v2-session=second; Path=/"}}});
        runTask(session->login(QStringLiteral("maya@example.com"), QStringLiteral("pw")));
        QCOMPARE(session->status(), Status::LoggedIn);
        QSignalSpy states(session.get(), &SessionViewModel::stateChanged);

        runTask(std::move(signingOut));
        QCOMPARE(f->server.requests("POST", "/api/v2/auth/logout").size(), std::size_t(1));
        QCOMPARE(session->status(), Status::LoggedIn);
        QCOMPARE(states.count(), 0);
        QStringList sessions;
        for (const auto& c : f->client->cookieJar().cookies())
            if (c.name() == "qx-v2-session")
                sessions << QString::fromUtf8(c.value());
        QCOMPARE(sessions, QStringList{"second"});
    }

    void googleSignIn_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("serviceStatus");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error"); // "" for none
        QTest::addColumn<bool>("busyChanged");
        using O = FakeGoogle::Outcome;
        QTest::newRow("not configured") << false << int(O::Token) << 200 << int(Status::Unknown)
                                        << "Google sign-in is not configured yet (set GoogleAuth.clientID)." << false;
        QTest::newRow("token accepted") << true << int(O::Token) << 200 << int(Status::LoggedIn) << "" << true;
        QTest::newRow("browser step cancelled: silent") << true << int(O::Cancelled) << 200 << int(Status::Unknown) << ""
                                                        << true;
        QTest::newRow("browser step failed") << true << int(O::Failed) << 200 << int(Status::Unknown)
                                             << "Google sign-in failed: state mismatch" << true;
        QTest::newRow("service refuses the token") << true << int(O::Token) << 401 << int(Status::Unknown)
                                                   << "Google account not allowed." << true;
    }
    void googleSignIn()
    {
        QFETCH(bool, configured);
        QFETCH(int, outcome);
        QFETCH(int, serviceStatus);
        QFETCH(int, status);
        QFETCH(QString, error);
        QFETCH(bool, busyChanged);
        google->configured = configured;
        google->outcome = FakeGoogle::Outcome(outcome);
        f->server.script("POST", "/api/v2/auth/google/native",
                         {serviceStatus, serviceStatus == 200 ? signedInReply : R"({"error":"Google account not allowed."})"});
        Changes changes;
        changes.watch(*session);
        runTask(session->loginWithGoogle());
        QCOMPARE(int(session->status()), status);
        QCOMPARE(session->authError().value_or(QString()), error);
        QCOMPARE(changes.count(QStringLiteral("busy")), busyChanged ? 1 : 0);
        QVERIFY(!session->isBusy());
        QCOMPARE(google->calls, configured ? 1 : 0);
        const auto posts = f->server.requests("POST", "/api/v2/auth/google/native");
        const bool reachedService = configured && FakeGoogle::Outcome(outcome) == FakeGoogle::Outcome::Token;
        QCOMPARE(int(posts.size()), reachedService ? 1 : 0);
        if (reachedService)
            QCOMPARE(JSONValue::parse(QByteArray::fromStdString(posts.front().body))[QStringLiteral("id_token")],
                     JSONValue(QStringLiteral("google-id-token")));
    }

    // The default Google sign-in (no client identifier built in) reports the not-configured text.
    void defaultGoogleSignInIsNotConfigured()
    {
        SessionViewModel plain{AuthService(*f->client)};
        QSignalSpy busy(&plain, &SessionViewModel::isBusyChanged);
        runTask(plain.loginWithGoogle());
        QCOMPARE(plain.authError(), SessionViewModel::googleNotConfiguredText);
        QCOMPARE(busy.count(), 0);
        QVERIFY(f->server.requests().empty());
    }

    // Sign-out signs out locally and deletes only the session cookie, also when the
    // service cannot be reached.
    void signOut_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("online") << false;
        QTest::newRow("offline") << true;
    }
    void signOut()
    {
        QFETCH(bool, offline);
        f->server.script("GET", mePath, {200, userJson});
        f->server.script("GET", listPath, {200, listJson});
        runTask(session->bootstrap());
        QVERIFY(session->prefetchedAgents());
        f->client->cookieJar().setCookiesFromUrl(
            QNetworkCookie::parseCookies("qx-v2-session=s3cr3t; Path=/; Max-Age=3600\npref=dark; Path=/; Max-Age=3600"),
            f->baseURL());
        f->server.script("POST", "/api/v2/auth/logout", {200, "{}"});
        if (offline)
            f->server.stop();
        const auto lastWarm = session->lastWarm();
        runTask(session->logout());
        QCOMPARE(session->status(), Status::LoggedOut);
        QVERIFY(!session->prefetchedAgents());
        QCOMPARE(session->lastWarm(), lastWarm);
        QStringList names;
        for (const auto& c : f->client->cookieJar().cookies())
            names << QString::fromUtf8(c.name());
        QCOMPARE(names, QStringList{"pref"});
    }

    void unauthorizedSignsOutWithoutRequests()
    {
        f->server.script("GET", mePath, {200, userJson});
        f->server.script("GET", listPath, {200, listJson});
        runTask(session->bootstrap());
        f->server.clearRequests();
        QSignalSpy states(session.get(), &SessionViewModel::stateChanged);
        session->handleUnauthorized();
        QCOMPARE(session->status(), Status::LoggedOut);
        QVERIFY(session->prefetchedAgents()); // kept
        QVERIFY(session->lastWarm());
        session->handleUnauthorized(); // already signed out: no notification
        QCOMPARE(states.count(), 1);
        QVERIFY(f->server.requests().empty());
    }

    // A session that goes away while a request is in flight is never written to (the
    // address checker sees any write), and its request goes with it: the attempt ends
    // while the service still holds the reply, and the reply's session cookie, let go
    // afterwards, is never stored.
    void destroyedWhileSigningIn()
    {
        HeldReply held;
        auto answered = std::make_shared<std::atomic_bool>(false);
        f->server.handle("POST", "/api/v2/auth/login", [held, answered](const httplib::Request&, httplib::Response& res) {
            held.wait();
            *answered = true;
            res.set_header("Set-Cookie", "qx-v2-session=late; Path=/");
            res.set_content(signedInReply, "application/json");
        });
        auto attempt = session->login(QStringLiteral("maya@example.com"), QStringLiteral("pw"));
        session.reset();
        runTask(std::move(attempt));
        QVERIFY2(!*answered, "the attempt waited for the held reply");
        held.release();
        drainEvents();
        for (const auto& c : f->client->cookieJar().cookies())
            QVERIFY2(c.name() != "qx-v2-session", "the abandoned sign-in's reply was read");
    }
};

QTEST_GUILESS_MAIN(TestSessionViewModel)
#include "tst_SessionViewModel.moc"
