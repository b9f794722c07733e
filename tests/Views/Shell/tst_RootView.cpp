/*
 * Drives a root view over a session view model and checks which screen is shown after each change
 * of the session. Start-up answers come from lambdas, while sign-in, sign-out and the user refresh
 * go through a scripted loopback server. The harness owns these parts and plays named steps; a
 * step works the widgets or calls the session, and the test then reads the result back from the
 * root view. Comparing content widgets before and after a step tells a kept screen from a rebuilt
 * one, and a trace observer counts the ready announcements.
 */
#include "TestSupport.h"

#include "App/Shell/ShellWiring.h"
#include "Models/Foundation/PerformanceTrace.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "Views/Account/AuthView.h"
#include "Views/Shell/MainView.h"
#include "Views/Shell/RootView.h"
#include "Views/Account/SplashView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// The same id and email as sampleUser(), so a login through the server and a restored session
// yield the same user. The login step wraps it as {"user": {...}}.
const std::string userJson = R"({"id": "u1", "email": "maya@northwind.studio", "full_name": "Maya"})";

User sampleUser(const QString& name = QStringLiteral("Maya"))
{
    User u;
    u.id = QStringLiteral("u1");
    u.email = QStringLiteral("maya@northwind.studio");
    u.fullName = name;
    return u;
}

// A start-up load that answers at once, without the network.
AppBootstrapService startupLoad(bool signedIn)
{
    // Both loaders are coroutines because their bodies contain co_return, so a throw inside is
    // kept in the task and reaches whoever awaits it, not the code that calls the lambda.
    return AppBootstrapService(
        [signedIn](CancellationToken) -> QCoro::Task<User> {
            if (!signedIn)
                throw APIError::unauthorized();
            co_return sampleUser();
        },
        [listFails = true](CancellationToken) -> QCoro::Task<AgentsListResponse> {
            // The flag is true in every harness, so a caller that asks for the agents list gets a
            // transport error. The rows with a restored user still expect the main view.
            if (listFails)
                throw APIError::transport(QStringLiteral("down"));
            co_return AgentsListResponse{};
        });
}

// Members are destroyed in reverse order, so the loopback server and its client outlive the
// session and the view. The object must stay where it was built, because the clock and the trace
// observer capture its address.
struct Harness {
    LoopbackFixture loopback;
    std::unique_ptr<SessionViewModel> session;
    std::unique_ptr<RootView> root;
    int readyEvents = 0;
    QPointer<QWidget> lastContent;
    // The session reads this instead of the system time; it stands still until a step moves it, so
    // no test has to wait for real time to pass.
    QDateTime clock = QDateTime::currentDateTimeUtc();

    explicit Harness(bool signedInAtStart, bool reduceMotion)
    {
        session = std::make_unique<SessionViewModel>(AuthService(*loopback.client), nullptr,
                                                     startupLoad(signedInAtStart));
        session->setClock([this] { return clock; });
        // Set before the root view exists, so an announcement made during its construction would
        // be counted too. The observer is shared by the process, so two harnesses alive at once
        // would replace each other's.
        PerformanceTrace::setObserver([this](PerformanceTrace::Mark mark, const char* name) {
            // Wrapping both names compares their characters; comparing the bare pointers would
            // depend on where the literals are stored.
            if (mark == PerformanceTrace::Mark::Event && QLatin1String(name) == QLatin1String("RootContentReady"))
                ++readyEvents;
        });
        root = std::make_unique<RootView>(*session, mainWindowModels(*session));
        root->setReduceMotion(reduceMotion);
        root->resize(1000, 760);
        root->show();
    }
    ~Harness()
    {
        // The view holds a reference to the session and must go first. Events still queued then
        // run while the observer and the server exist, and the observer is cleared last, since it
        // would otherwise keep a pointer to this dead object.
        root.reset();
        session.reset();
        drainEvents();
        PerformanceTrace::setObserver({});
    }

    // Runs one step of a scenario.
    void step(const QString& name)
    {
        // A failed check in here returns from step() only, not from the test that called it.
        // Callers that go on to use the result have to ask QTest::currentTestFailed().
        if (name == QLatin1String("boot")) {
            runTask(session->bootstrap());
        } else if (name == QLatin1String("login")) {
            // The answer is scripted before the click, so it is in place when the request arrives.
            loopback.server.script("POST", "/api/v2/auth/login", {200, R"({"user": )" + userJson + "}"});
            auto* auth = qobject_cast<AuthView*>(root->content());
            QVERIFY(auth);
            QTest::keyClicks(auth->emailField(), QStringLiteral("maya@northwind.studio"));
            QTest::keyClicks(auth->passwordField(), QStringLiteral("secret"));
            QTest::mouseClick(auth->submitButton(), Qt::LeftButton);
            // The answer comes back through the event loop, so the status is polled while events
            // run; a plain compare would look too early.
            QTRY_COMPARE(session->status(), SessionViewModel::Status::LoggedIn);
        } else if (name == QLatin1String("signout")) {
            loopback.server.script("POST", "/api/v2/auth/logout", {200, "{}"});
            auto* main = qobject_cast<MainView*>(root->content());
            QVERIFY(main);
            QTest::mouseClick(main->signOutButton(), Qt::LeftButton);
            QTRY_COMPARE(session->status(), SessionViewModel::Status::LoggedOut);
        } else if (name == QLatin1String("401")) {
            // Reports an expired session directly, with no request and no screen involved, so it
            // works even while the splash shows.
            session->handleUnauthorized();
        } else if (name == QLatin1String("renamed")) {
            // The keep-warm check brings a newer record of the same user.
            loopback.server.script("GET", "/api/v2/auth/me",
                                   {200, R"({"id": "u1", "email": "maya@northwind.studio", "full_name": "Maya L."})"});
            // Moves the clock by exactly the keep-warm interval, which makes the check due at its
            // boundary.
            clock = clock.addSecs(SessionViewModel::keepWarmSeconds);
            runTask(session->keepWarmIfNeeded());
            // Proves that the newer record arrived; without this, the row expecting a kept screen
            // could pass though nothing had changed.
            QCOMPARE(session->user()->fullName, QStringLiteral("Maya L."));
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + name));
        }
    }
};

QString screenName(RootView::Screen screen)
{
    switch (screen) {
    case RootView::Screen::Splash:
        return QStringLiteral("splash");
    case RootView::Screen::SignIn:
        return QStringLiteral("signin");
    case RootView::Screen::Main:
        return QStringLiteral("main");
    }
    // Reached only for a value outside the three enumerators; the empty name matches no expected
    // screen, so the compare fails.
    return {};
}

} // namespace

class TestRootView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { drainEvents(); }
    void startsWithTheSplash()
    {
        Harness h(false, false);
        QCOMPARE(h.root->screen(), RootView::Screen::Splash);
        QVERIFY(h.root->splash());
        QVERIFY(!h.root->content());
        QCOMPARE(h.readyEvents, 0);
    }

    // Each row: the start-up answer, the steps, and after each step the screen shown and
    // whether that screen was built anew ("new") or kept ("kept").
    void states_data()
    {
        // The three lists run in parallel: entry i of screens and builds describes the state after
        // step i, so they need the same length.
        QTest::addColumn<bool>("signedInAtStart");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("screens");
        QTest::addColumn<QStringList>("builds");
        QTest::newRow("no session: sign in, then sign out")
            << false << QStringList{"boot", "login", "signout"} << QStringList{"signin", "main", "signin"}
            << QStringList{"new", "new", "new"};
        QTest::newRow("restored session, then expired")
            << true << QStringList{"boot", "401"} << QStringList{"main", "signin"} << QStringList{"new", "new"};
        QTest::newRow("a newer user record keeps the main view")
            << true << QStringList{"boot", "renamed"} << QStringList{"main", "main"} << QStringList{"new", "kept"};
        // The expiry alone takes the splash away. The later boot finds no user, so the sign-in
        // screen already there has to survive it, and the ready count stays at 1.
        QTest::newRow("expired while the splash shows")
            << false << QStringList{"401", "boot"} << QStringList{"signin", "signin"} << QStringList{"new", "kept"};
        QTest::newRow("sign out and in again builds a fresh main view")
            << true << QStringList{"boot", "signout", "login"} << QStringList{"main", "signin", "main"}
            << QStringList{"new", "new", "new"};
    }
    void states()
    {
        QFETCH(bool, signedInAtStart);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, screens);
        QFETCH(QStringList, builds);
        Harness h(signedInAtStart, true);
        for (int i = 0; i < steps.size(); ++i) {
            // A QPointer turns null when the old screen is deleted. A raw pointer could by chance
            // equal a new widget placed at the same address and make a rebuilt screen look kept.
            QPointer<QWidget> before = h.root->content();
            h.step(steps[i]);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(screenName(h.root->screen()), screens[i]);
            QVERIFY(h.root->content());
            QCOMPARE(h.root->content()->geometry(), h.root->rect());
            if (builds[i] == QLatin1String("kept"))
                QCOMPARE(h.root->content(), before.data());
            else
                QVERIFY(!before || before != h.root->content());
        }
        // Only the first leave of the splash is announced; with reduced motion it goes at once.
        QCOMPARE(h.readyEvents, 1);
        QVERIFY(!h.root->splash());
    }

    void splashFadesOut()
    {
        // Motion is left on here, unlike in the table test, so the splash is still there right
        // after the boot step.
        Harness h(true, false);
        h.step(QStringLiteral("boot"));
        QCOMPARE(h.root->screen(), RootView::Screen::Main);
        // The splash lies over the new screen while it fades, then goes.
        QVERIFY(h.root->splash());
        QTRY_VERIFY(!h.root->splash());
        QCOMPARE(h.readyEvents, 1);
    }

    void signInScreenStartsAfreshAfterSignOut()
    {
        Harness h(false, true);
        h.step(QStringLiteral("boot"));
        QPointer<AuthView> first = qobject_cast<AuthView*>(h.root->content());
        QVERIFY(first);
        // Left behind on the first screen: a name typed in sign-up mode.
        first->setSignup(true);
        // The text is left in a field of the sign-up mode, then the mode is switched back, because
        // the login step fills in only email and password and expects the login request.
        first->nameField()->setText(QStringLiteral("Maya"));
        first->setSignup(false);
        h.step(QStringLiteral("login"));
        h.step(QStringLiteral("signout"));
        auto* again = qobject_cast<AuthView*>(h.root->content());
        QVERIFY(again);
        QVERIFY(first.isNull()); // the first screen is gone, not reused
        QVERIFY(!again->isSignup());
        QVERIFY(again->nameField()->text().isEmpty());
        QVERIFY(again->emailField()->text().isEmpty());
        QVERIFY(again->passwordField()->text().isEmpty());
    }
};

QTEST_MAIN(TestRootView)
#include "tst_RootView.moc"
