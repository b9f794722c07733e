/*
 * Runs the real application object on an offscreen screen against local servers and checks its
 * windows, menus, theme, start-up, sign-in and quitting. Tests that need no account use a
 * LoopbackFixture, with scripted replies where the start-up load matters; the sign-in tests use
 * OneAccountStandIn, and the quit test a seeded StandInFixture. Screens change after replies
 * arrive, so the tests poll for the expected screen before they touch its widgets. Settings live
 * in a scratch directory and are cleared before each test.
 */
#include "TestSupport.h"

#include "HeldReply.h"
#include "LoadedLibraries.h"
#include "OffscreenScreen.h"
#include "StandInFixture.h"
#include "StandInService.h"

#include "App/Shell/OrvaneApp.h"
#include "Models/Foundation/PerformanceTrace.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/ChatScreen/ChatModelStore.h"
#include "Views/Account/AuthView.h"
#include "Views/ChatScreen/ChatView.h"
#include "Views/Composer/ChatComposerView.h"
#include "Views/Settings/ProfileSettingsView.h"
#include "Views/Settings/SettingsButtonRow.h"
#include "Views/Settings/SettingsDetailView.h"
#include "Views/Settings/SettingsWindowView.h"
#include "Views/Shell/AboutBox.h"
#include "Views/Shell/MainView.h"
#include "Views/Shell/RootView.h"
#include "Views/Sidebar/AgentSidebarView.h"
#include "Views/Sidebar/SidebarRow.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemeMode.h"

#include <QAbstractButton>
#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QOpenGLContext>
#include <QFile>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Lists the settings windows that are open. A window that was closed but not yet deleted is still
// a top-level widget, so hidden ones are left out; otherwise the tests that wait for an empty list
// could see a closed window.
QList<SettingsWindowView*> settingsWindows()
{
    QList<SettingsWindowView*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* settings = qobject_cast<SettingsWindowView*>(w); settings && !settings->isHidden())
            found << settings;
    return found;
}

// The stand-in service with one account (Lee Park, "pass-in-test"), and clients of it
// that share one cookie file, as the app does across restarts.
struct OneAccountStandIn {
    // Declared before the server, so it is destroyed after the server it is installed into.
    StandInService service{QJsonObject{
        {"accounts", QJsonArray{QJsonObject{{"id", "acc-1"},
                                            {"email", "lee@example.com"},
                                            {"password", "pass-in-test"},
                                            {"full_name", "Lee Park"},
                                            {"agents", QJsonArray()}}}}}};
    LocalServer server;
    QTemporaryDir cookies;
    // QVERIFY in the constructor would only return from the constructor, not from the test, so the
    // outcome is kept here for the test to verify before it asks for a client.
    bool started = false;

    OneAccountStandIn()
    {
        service.install(server);
        started = server.start() > 0;
    }
    ~OneAccountStandIn()
    {
        service.shutdown();
        server.stop();
    }
    // Each call makes a new client on the same cookie file, so a session stored through one client
    // is found by the next. The base URL is that of the running server, so started has to be true
    // first.
    APIClient client() const
    {
        return APIClient(QUrl(QString::fromStdString(server.baseURL())), cookies.filePath(QStringLiteral("cookies")));
    }
};

} // namespace

// QTEST_MAIN calls initMain before it creates the QApplication, so the screen size is set before
// any window exists. The private slots then run in order, with init and cleanup around each test
// function and each of its data rows.
class TestOrvaneApp : public QObject {
    Q_OBJECT
public:
    // A screen with room for the window's default size.
    static void initMain() { OffscreenScreen::use({1920, 1200}); }

private Q_SLOTS:
    void cleanup() { drainEvents(); }
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        useScratchSettings(m_settingsDir.path(), QStringLiteral("OrvaneAppTest"), QStringLiteral("OrvaneAppTest"));
    }

    // Runs before each data row as well, so a theme mode stored by one row is not read by the
    // application of the next.
    void init() { QSettings().clear(); }

    void mainWindowSizes()
    {
        LoopbackFixture loopback;
        OrvaneApp app(*loopback.client);
        QMainWindow* window = app.mainWindow();
        QCOMPARE(window->size(), QSize(1280, 820));
        QCOMPARE(window->minimumSize(), QSize(440, 560));
        // A resize below the minimum is clamped, so 300 by 300 ends as 440 by 560.
        window->resize(300, 300);
        QCOMPARE(window->size(), QSize(440, 560));
        QCOMPARE(window->centralWidget(), app.rootView());
    }

    void menuCommands()
    {
        LoopbackFixture loopback;
        OrvaneApp app(*loopback.client);
        QStringList texts;
        // Gathers the command texts of all menus into one list in menu order. Separators are
        // skipped, so two commands with a separator between them count as neighbours in the index
        // check below.
        for (QAction* menu : app.mainWindow()->menuBar()->actions()) {
            QVERIFY(menu->menu());
            for (QAction* item : menu->menu()->actions())
                if (!item->isSeparator())
                    texts << item->text();
        }
        for (const QString& text : texts)
            QVERIFY2(!text.startsWith(QLatin1String("New")), qPrintable(text));
        const int about = texts.indexOf(QStringLiteral("About Varnel"));
        QVERIFY(about >= 0);
        // value() gives an empty string past the end of the list, so a missing neighbour fails the
        // comparison instead of reading out of range.
        QCOMPARE(texts.value(about + 1), QStringLiteral("Check for Updates…"));
        QVERIFY(texts.contains(QStringLiteral("Settings…")));
        // User texts name the application after the service.
        QVERIFY(texts.contains(QStringLiteral("Quit Varnel")));
        QCOMPARE(app.mainWindow()->windowTitle(), QStringLiteral("Varnel"));
        QCOMPARE(app.mainWindow()->menuBar()->actions().first()->text(), QStringLiteral("Varnel"));
        QCOMPARE(app.settingsAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+,")));
    }

    // "About …" shows the brand orb, the name and the version, in a box wide enough for its
    // title; choosing it again raises the open box.
    void aboutBox()
    {
        // Set before the box is opened, as its text shows the version. It is global to the process
        // and is therefore reset at the end of the test.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.4.1"));
        LoopbackFixture loopback;
        OrvaneApp app(*loopback.client);
        app.mainWindow()->show();
        QAction* about = nullptr;
        // Found by its role, not its text, so that the title comparison below checks the text
        // independently.
        for (QAction* item : app.mainWindow()->menuBar()->actions().first()->menu()->actions())
            if (item->menuRole() == QAction::AboutRole)
                about = item;
        QVERIFY(about);
        about->trigger();
        auto* box = qobject_cast<AboutBox*>(app.aboutBox());
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QCOMPARE(box->windowTitle(), about->text());
        QCOMPARE(box->text(), QStringLiteral("Varnel"));
        QCOMPARE(box->informativeText(), QStringLiteral("Version 2.4.1"));
        // The orb stands where the icon would.
        const QPixmap orb = box->iconPixmap();
        QVERIFY(!orb.isNull());
        // Measured in device-independent units: a pixmap 200 pixels wide at a ratio of 2 counts as
        // 100, so a sharper screen does not let a smaller orb pass.
        QVERIFY(orb.deviceIndependentSize().width() >= AboutBox::orbSize);
        const QImage picture = orb.toImage();
        // A full alpha in the middle shows that something was painted there; a transparent pixmap
        // of the right size would pass the checks above.
        QVERIFY(picture.pixelColor(picture.width() / 2, picture.height() / 2).alpha() == 255);
        QVERIFY(box->width() >= box->fittingWidth());
        // The title label must get at least the width it asks for, or the title would be cut off.
        QCOMPARE(box->titleLabel()->sizeHint().width() <= box->titleLabel()->width(), true);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttonRole(box->buttons().first()), QMessageBox::AcceptRole);

        // The second trigger must return the same box and leave one AboutBox under the main
        // window, not stack another on top.
        about->trigger();
        QCOMPARE(app.aboutBox(), box);
        QCOMPARE(app.mainWindow()->findChildren<AboutBox*>().size(), 1);
        QCoreApplication::setApplicationVersion(QString());
    }

    // Ctrl+, opens the one settings window, and brings it forward when it is open.
    void settingsWindowIsSingle()
    {
        LoopbackFixture loopback;
        OrvaneApp app(*loopback.client);
        app.mainWindow()->show();
        // Shortcuts are matched against the active window, so a key sent earlier might not reach
        // the action.
        QVERIFY(QTest::qWaitForWindowActive(app.mainWindow()));
        QTest::keyClick(app.mainWindow(), Qt::Key_Comma, Qt::ControlModifier);
        QTRY_COMPARE(settingsWindows().size(), 1);
        QWidget* first = app.settingsWindow();
        QCOMPARE(first->windowTitle(), QStringLiteral("Settings"));
        QCOMPARE(first->size(), QSize(880, 660));
        // Compares addresses: the settings window has to work on the application's own session,
        // not on a second one that would miss a sign-out.
        QCOMPARE(&static_cast<SettingsWindowView*>(first)->session(), &app.session());

        // The main window is activated again so that its shortcut is the one in play, with the
        // settings window already open. The key and the direct trigger must then both reuse that
        // window.
        app.mainWindow()->activateWindow();
        QTest::keyClick(app.mainWindow(), Qt::Key_Comma, Qt::ControlModifier);
        app.settingsAction()->trigger();
        QCOMPARE(settingsWindows().size(), 1);
        QCOMPARE(app.settingsWindow(), first);
    }

    // Signing out, from the settings window or the main window, closes the settings window
    // instead of leaving the account of nobody over the sign-in screen.
    void signingOutClosesTheSettingsWindow_data()
    {
        QTest::addColumn<bool>("fromSettings");
        QTest::newRow("sign out in the settings window") << true;
        QTest::newRow("sign out in the main window") << false;
    }
    void signingOutClosesTheSettingsWindow()
    {
        QFETCH(bool, fromSettings);
        OneAccountStandIn standIn;
        QVERIFY(standIn.started);
        APIClient client = standIn.client();
        {
            OrvaneApp app(client);
            app.show();
            QTRY_COMPARE(app.rootView()->screen(), RootView::Screen::SignIn);
            auto* auth = qobject_cast<AuthView*>(app.rootView()->content());
            QVERIFY(auth);
            QTest::keyClicks(auth->emailField(), QStringLiteral("lee@example.com"));
            QTest::keyClicks(auth->passwordField(), QStringLiteral("pass-in-test"));
            QTest::keyClick(auth->passwordField(), Qt::Key_Return);
            QTRY_COMPARE(app.rootView()->screen(), RootView::Screen::Main);

            app.openSettings();
            QTRY_COMPARE(settingsWindows().size(), 1);
            auto* settings = settingsWindows().first();
            // Looked up afresh on each poll, because the page may not be there yet when the window
            // appears; the cast gives null for any other page, and the wait goes on.
            const auto profile = [settings] { return qobject_cast<ProfileSettingsView*>(settings->detail()->page()); };
            QTRY_VERIFY(profile() && profile()->signOutButton());
            if (fromSettings) {
                QTest::mouseClick(profile()->signOutButton(), Qt::LeftButton);
            } else {
                auto* main = qobject_cast<MainView*>(app.rootView()->content());
                QVERIFY(main);
                QTest::mouseClick(main->signOutButton(), Qt::LeftButton);
            }
            // Both ways out must reach the same state: the sign-in screen, no settings window
            // showing, and the application's own pointer to it null.
            QTRY_COMPARE(app.rootView()->screen(), RootView::Screen::SignIn);
            QTRY_VERIFY(settingsWindows().isEmpty());
            QVERIFY(!app.settingsWindow());
        }

    }

    // Esc and Ctrl+W close the settings window.
    void closeKeysCloseTheSettingsWindow_data()
    {
        // Key and modifier travel as plain integers through the data table and are cast back where
        // the key is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
    }
    void closeKeysCloseTheSettingsWindow()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        LoopbackFixture loopback;
        OrvaneApp app(*loopback.client);
        app.openSettings();
        QTRY_COMPARE(settingsWindows().size(), 1);
        QWidget* settings = app.settingsWindow();
        // The key is meant for the settings window itself, so that window has to be active first.
        QVERIFY(QTest::qWaitForWindowActive(settings));
        QTest::keyClick(settings, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(settingsWindows().isEmpty());
    }

    // A stored mode that is not known falls back to the light look: "sepia" expects dark to be
    // false.
    void themePreference_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("dark");
        QTest::newRow("gray") << "gray" << true;
        QTest::newRow("light") << "light" << false;
        QTest::newRow("unknown value") << "sepia" << false;
    }
    // The stored preference decides the look at start, and a change switches both open
    // windows at once.
    void themePreference()
    {
        QFETCH(QString, mode);
        QFETCH(bool, dark);
        const Appearance expected = dark ? Appearance::Dark : Appearance::Light;
        // Stored before the application is constructed, since the start takes its look from it.
        QSettings().setValue(ThemeMode::settingsKey, mode);
        LoopbackFixture loopback;
        OrvaneApp app(*loopback.client);
        app.openSettings();
        QCOMPARE(Theme::appearanceOf(app.rootView()), expected);
        QCOMPARE(Theme::appearanceOf(app.settingsWindow()), expected);

        // Flips whatever the row started with: "gray" starts dark and goes to light, while "light"
        // and "sepia" start light and go to gray. The comparisons follow without waiting for
        // events, so the change has to take effect within setMode.
        ThemeMode::shared().setMode(dark ? QStringLiteral("light") : QStringLiteral("gray"));
        const Appearance flipped = dark ? Appearance::Light : Appearance::Dark;
        // The cast gives both list entries the same type, which the braced list needs.
        for (QWidget* window : {static_cast<QWidget*>(app.rootView()), app.settingsWindow()}) {
            QCOMPARE(Theme::appearanceOf(window), flipped);
            // The palette is compared too, as a window could report the new appearance and still
            // paint the old background.
            QCOMPARE(window->palette().color(QPalette::Window), Theme::bg.resolve(flipped));
        }
    }

    // Showing the main window runs the start-up load inside the "AppBootstrap" interval; no
    // session leads to the sign-in screen.
    void startUpLoad()
    {
        LoopbackFixture loopback;
        loopback.server.script("GET", "/api/v2/auth/me", {401, errorBody("Not signed in.")});
        loopback.server.script("GET", "/api/v2/custom-agents", {401, errorBody("Not signed in.")});
        QStringList marks;
        // Installed before the application exists, so no mark of the start is missed. It writes to
        // a local list by reference and is therefore removed before that list goes out of scope.
        PerformanceTrace::setObserver([&marks](PerformanceTrace::Mark mark, const char* name) {
            marks << QStringLiteral("%1 %2").arg(int(mark)).arg(QLatin1String(name));
        });
        OrvaneApp app(*loopback.client);
        app.show();
        QTRY_COMPARE(app.session().status(), SessionViewModel::Status::LoggedOut);
        QTRY_COMPARE(app.rootView()->screen(), RootView::Screen::SignIn);
        PerformanceTrace::setObserver({});
        // The order counts as well as the content: both AppBootstrap marks come before
        // RootContentReady. A mark is written as its enum number and the name, as in "0
        // AppBootstrap".
        QCOMPARE(marks, (QStringList{QStringLiteral("0 AppBootstrap"), QStringLiteral("1 AppBootstrap"),
                                     QStringLiteral("2 RootContentReady")}));
        // One request for the session is expected: the start must not ask twice, not even after
        // the 401.
        QCOMPARE(loopback.server.requests("GET", "/api/v2/auth/me").size(), size_t(1));
    }

    // A start loads no web engine and makes no graphics context for it: both wait for the
    // first web page (a voice call's).
    // Neither the modules loaded on first use (the web pages, the artifact media, the audio
    // capture) nor the libraries only they use are loaded by a start.
    void startLoadsNoModuleOfFirstUse()
    {
        LoopbackFixture loopback;
        loopback.server.script("GET", "/api/v2/auth/me", {401, errorBody("Not signed in.")});
        OrvaneApp app(*loopback.client);
        app.show();
        QTRY_COMPARE(app.rootView()->screen(), RootView::Screen::SignIn);
        // Loaded libraries belong to the process, not to this application object, so an earlier
        // test in this program that loads one of them would make this test fail too.
        for (const char* library : {"libQt6WebEngineCore", "liborvane_webpages", "libQt6Pdf", "libQt6Multimedia",
                                    "liborvane_artifactmedia", "liborvane_audiocapture", "liborvane_audioplayback"})
            QVERIFY2(!libraryLoaded(library), library);
        QVERIFY(!QOpenGLContext::globalShareContext());
    }

    // The whole way through against the stand-in service: a wrong password shows the
    // service's text, the right one opens the main view, signing out returns to sign-in.
    void signInAndOutAgainstTheStandIn()
    {
        OneAccountStandIn standIn;
        QVERIFY(standIn.started);
        APIClient client = standIn.client();

        {
            OrvaneApp app(client);
            app.show();
            QTRY_COMPARE(app.rootView()->screen(), RootView::Screen::SignIn);
            auto* auth = qobject_cast<AuthView*>(app.rootView()->content());
            QVERIFY(auth);
            QTest::keyClicks(auth->emailField(), QStringLiteral("lee@example.com"));
            QTest::keyClicks(auth->passwordField(), QStringLiteral("not-the-password"));
            // The first attempt is submitted with Return and the second with the button, so both
            // ways are covered.
            QTest::keyClick(auth->passwordField(), Qt::Key_Return);
            QTRY_VERIFY(auth->isErrorShown());
            QCOMPARE(auth->errorLabel()->text(), QStringLiteral("Invalid email or password."));

            // Typed keys are added to what the field holds, so the wrong password has to go before
            // the right one is typed.
            auth->passwordField()->clear();
            QTest::keyClicks(auth->passwordField(), QStringLiteral("pass-in-test"));
            QTest::mouseClick(auth->submitButton(), Qt::LeftButton);
            QTRY_COMPARE(app.rootView()->screen(), RootView::Screen::Main);
            auto* main = qobject_cast<MainView*>(app.rootView()->content());
            QVERIFY(main);
            QCOMPARE(main->user().email, QStringLiteral("lee@example.com"));
            QVERIFY(main->accountLabel()->text().contains(QStringLiteral("Lee Park")));

            QTest::mouseClick(main->signOutButton(), Qt::LeftButton);
            QTRY_COMPARE(app.rootView()->screen(), RootView::Screen::SignIn);
        }

        // The session cookie went with the sign-out: a restart finds nobody signed in.
        APIClient restarted = standIn.client();
        OrvaneApp again(restarted);
        again.show();
        QTRY_COMPARE(again.rootView()->screen(), RootView::Screen::SignIn);

    }

    // Closing the window while a message is on its way lets the send finish: the service
    // receives the whole message and its answer lands in the chat; only then does the
    // application quit.
    void closingWaitsForASendInFlight()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        // Signed in before the application starts, so its start-up load leads straight to the main
        // view.
        f.signIn();
        const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
        const std::string path = "/api/v2/custom-agents/" + ada.toStdString() + "/chat";
        HeldReply held;
        // The handler blocks in wait() until release() is called, which keeps the send in flight
        // for as long as the test wants. The lambda holds a copy of held, so the copies have to
        // share one state for the release below to reach it.
        f.server.handle("POST", path, [held](const httplib::Request& req, httplib::Response& res) {
            held.wait();
            const QJsonObject sent = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
            // The reply returns the received text under the id 90001, which the last check uses to
            // tell the service's answer from the text typed locally.
            const QJsonObject stored{{"id", 90001}, {"role", "user"}, {"content", sent.value("text")}};
            const QJsonObject reply{{"status", "queued"}, {"message", stored}, {"conversation_id", "conv-held"}};
            res.set_content(QJsonDocument(reply).toJson().toStdString(), "application/json");
        });

        OrvaneApp app(*f.client);
        app.show();
        QTRY_COMPARE(app.rootView()->screen(), RootView::Screen::Main);
        auto* main = qobject_cast<MainView*>(app.rootView()->content());
        QTRY_VERIFY(main->sidebar()->rowFor(ada));
        QTest::mouseClick(main->sidebar()->rowFor(ada), Qt::LeftButton);
        QTRY_COMPARE(main->detailKind(), MainView::DetailKind::Conversation);
        auto* screen = qobject_cast<ChatView*>(main->detailScreen());
        ChatViewModel& chat = screen->chat();
        QTRY_VERIFY(chat.history().historyLoaded());
        const QString text = QStringLiteral("Send the signed supplier letter to Nordhavn before Friday, with the "
                                            "revised delivery schedule attached and the old one withdrawn.");
        QTest::keyClicks(screen->composer()->field(), text);
        QTest::keyClick(screen->composer()->field(), Qt::Key_Return);
        // The request is counted on arrival while its reply is still held, so from here on the
        // message is with the service and the chat is waiting.
        QTRY_COMPARE(f.server.requests("POST", path).size(), size_t(1));
        QVERIFY(main->chatModels().hasWorkInFlight());

        // Another visible window would keep the application running after the main window closes,
        // and the test would then end in the 30-second timeout.
        QList<QWidget*> shown;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                shown.append(window);
        QCOMPARE(shown, QList<QWidget*>{app.mainWindow()}); // closing it closes the last window

        // The quit waits; only then is the reply let go.
        bool heldAtQuit = false;
        // Takes the state at the moment the quit is put off: the chat still has work and the
        // window is already gone. Releasing the reply here, and not earlier, proves that the quit
        // really waited for it.
        connect(&app, &OrvaneApp::quitDeferred, this, [&] {
            heldAtQuit = chat.hasWorkInFlight() && !app.mainWindow()->isVisible();
            held.release();
        });
        // Queued, so that the close happens inside exec(); closing before the loop runs would
        // leave its quit without a loop to end.
        QTimer::singleShot(0, app.mainWindow(), [&app] { app.mainWindow()->close(); });
        QTimer hang; // a wait that never ends fails here instead of stalling the suite
        hang.setSingleShot(true);
        connect(&hang, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
        hang.start(30000);
        const int exitCode = QCoreApplication::exec();
        // After a timeout nothing has released the reply and the handler would still be blocked.
        // This comes before the comparisons because a failing one returns from the test at once.
        held.release();
        QCOMPARE(exitCode, 0);
        QVERIFY(heldAtQuit);
        QVERIFY(!main->chatModels().hasWorkInFlight());
        const QJsonObject received =
            QJsonDocument::fromJson(QByteArray::fromStdString(f.server.requests("POST", path).front().body)).object();
        QCOMPARE(received.value(QLatin1String("text")).toString(), text);
        // Finding the id from the reply among the messages shows that the answer was taken into
        // the chat before the application quit, not just that the request went out.
        QVERIFY(std::any_of(chat.messages().cbegin(), chat.messages().cend(),
                            [&text](const ChatMessage& m) { return m.id == 90001 && m.content == text; }));
    }

private:
    // A member, so the directory stays until the last test has run and is removed with the test
    // object.
    QTemporaryDir m_settingsDir;
};

QTEST_MAIN(TestOrvaneApp)
#include "tst_OrvaneApp.moc"
