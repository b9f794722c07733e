// The settings window through the real application and the stand-in service: opened with
// Ctrl+, on the profile page, searched, the appearance switched for both windows, and the
// account signed out from it.

#include "SettingsWindowDrive.h"
#include "OffscreenScreen.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include "App/Shell/OrvaneApp.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "Views/Account/AuthView.h"
#include "Views/Settings/AgentScopedSection.h"
#include "Views/Settings/AppearanceSettingsView.h"
#include "Views/Settings/AppsBody.h"
#include "Views/Settings/AppsSettingsView.h"
#include "Views/Settings/SettingsAgentPicker.h"
#include "Views/Settings/ProfileSettingsView.h"
#include "Views/Settings/SettingsButtonRow.h"
#include "Views/Settings/SettingsChoiceCard.h"
#include "Views/Settings/SettingsDetailView.h"
#include "Views/Settings/SettingsInfoCard.h"
#include "Views/Settings/SettingsNavRow.h"
#include "Views/Settings/SettingsSidebar.h"
#include "Views/Settings/SettingsWindowView.h"
#include "Views/Shell/RootView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemeMode.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Walks one signed-in session through the settings window, from shortcut to sign-out, and checks
// the signed-out window apart, against scripted replies. The steps of the long test build on each
// other: a click in the sidebar replaces the page in the detail area, so each step fetches its
// page again instead of keeping an old pointer. Stored settings and the shared theme mode outlive
// an application object, so init() and cleanup() reset them around each test.
const QString email = QStringLiteral("ines.duarte@example.com");

// Gives null for a missing window and for any page but the profile, so it can be polled while the
// window is still filling.
ProfileSettingsView* profileOf(SettingsWindowView* window)
{
    return window ? qobject_cast<ProfileSettingsView*>(window->detail()->page()) : nullptr;
}

} // namespace

class TestOrvaneAppSettings : public QObject {
    Q_OBJECT
public:
    // Qt Test calls this before it creates the application object, while the screen can still be
    // chosen.
    static void initMain() { OffscreenScreen::use({1920, 1200}); }

private Q_SLOTS:
    void initTestCase()
    {
        // Checked first, because the settings are about to be pointed at this directory.
        QVERIFY(m_settingsDir.isValid());
        useScratchSettings(m_settingsDir.path(), QStringLiteral("OrvaneAppSettingsTest"),
                           QStringLiteral("OrvaneAppSettingsTest"));
    }
    // Runs after initTestCase() has redirected the settings, so it empties the scratch store and
    // not the user's own.
    void init() { QSettings().clear(); }
    void cleanup()
    {
        // The mode lives in a shared object, so a dark choice would carry over to the next test.
        // Resetting it here also covers a test that stopped halfway.
        ThemeMode::shared().setMode(QStringLiteral("light"));
        drainEvents();
    }

    void throughTheMainWindow()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        {
            // The inner block ends the application's life before the service it talks to is shut
            // down.
            OrvaneApp app(*f.client);
            signInThroughTheApp(app, email, QStringLiteral("orvane-demo-5186"));
            // A failed check inside a helper returns from the helper alone; without this line the
            // test would go on with no one signed in.
            QVERIFY(!QTest::currentTestFailed());

            // Ctrl+, opens the window on the profile page.
            SettingsWindowView* window = nullptr;
            openSettingsWithShortcut(app, window);
            QVERIFY(window);
            QCOMPARE(window->windowTitle(), QStringLiteral("Settings"));
            // The page can be there before the account has loaded, so the wait covers the label as
            // well as the page.
            QTRY_VERIFY(profileOf(window) && profileOf(window)->nameLabel());
            ProfileSettingsView* profile = profileOf(window);
            QCOMPARE(profile->nameLabel()->text(), QStringLiteral("Ines Duarte"));
            QCOMPARE(profile->emailLabel()->text(), email);
            QCOMPARE(profile->accountValue(QStringLiteral("Sign-in method"))->text(), QStringLiteral("Google"));
            QCOMPARE(profile->accountValue(QStringLiteral("Email verified"))->text(), QStringLiteral("No"));

            // "ke" lists Billing and Apps; Apps shows its body under the employee picker.
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QTest::keyClicks(window->sidebar()->searchField(), QStringLiteral("ke"));
            // The parentheses around the list keep its comma from splitting the macro's arguments.
            QCOMPARE(window->sidebar()->shownSections(), (QList<SettingsSection>{SettingsSection::Billing, SettingsSection::Apps}));
            // Searching narrows the list but leaves the selection where it was; the click on a row
            // is what moves it.
            QCOMPARE(window->selection(), SettingsSection::Profile);
            QTest::mouseClick(window->sidebar()->row(SettingsSection::Apps), Qt::LeftButton);
            // Read straight after the click, with no wait: the page has to change within the click
            // itself. Its body may come later, hence the wait below.
            auto* apps = qobject_cast<AppsSettingsView*>(window->detail()->page());
            QVERIFY(apps);
            QTRY_VERIFY(apps->appsBody());
            QVERIFY(apps->picker()->isVisible());

            // Dark repaints both windows and stores "gray".
            window->sidebar()->searchField()->clear();
            // The search is cleared first because "ke" leaves just Billing and Apps listed, and
            // this click needs the Appearance row.
            QTest::mouseClick(window->sidebar()->row(SettingsSection::Appearance), Qt::LeftButton);
            auto* appearance = qobject_cast<AppearanceSettingsView*>(window->detail()->page());
            QVERIFY(appearance);
            // The settings start empty and the mode light, so the click below is a real change and
            // not a repeat.
            QVERIFY(appearance->lightCard()->isSelected());
            QTest::mouseClick(appearance->darkCard(), Qt::LeftButton);
            QCOMPARE(QSettings().value(ThemeMode::settingsKey).toString(), QStringLiteral("gray"));
            // The casts give both windows one element type, which the braced list needs.
            for (QWidget* shown : {static_cast<QWidget*>(app.rootView()), static_cast<QWidget*>(window)}) {
                QCOMPARE(Theme::appearanceOf(shown), Appearance::Dark);
                QCOMPARE(shown->palette().color(QPalette::Window), Theme::bg.resolve(Appearance::Dark));
            }
            // Reads a painted pixel near the bottom right corner, at (795, 595) in an 800 by 600
            // window, since a correct palette alone doesn't prove that the window was repainted.
            QCOMPARE(window->grab().toImage().pixelColor(window->width() - 5, window->height() - 5),
                     Theme::bg.resolve(Appearance::Dark));

            // Sign out: one logout request, the window closes, the main window signs in again.
            QTest::mouseClick(window->sidebar()->row(SettingsSection::Profile), Qt::LeftButton);
            // Visiting the other pages replaced the first profile page, so the earlier pointer is
            // not reused.
            profile = profileOf(window);
            QVERIFY(profile && profile->signOutButton());
            QTest::mouseClick(profile->signOutButton(), Qt::LeftButton);
            QTRY_COMPARE(app.rootView()->screen(), RootView::Screen::SignIn);
            QTRY_VERIFY(!shownSettingsWindow());
            // The application must drop its own pointer too, not merely hide the window.
            QVERIFY(!app.settingsWindow());
            QCOMPARE(f.server.requests("POST", "/api/v2/auth/logout").size(), size_t(1));
        }
        f.service.shutdown();
    }

    // Opened before anyone signed in, the window shows the profile page's sign-in card.
    void openedSignedOut()
    {
        LoopbackFixture loopback;
        // Both replies are scripted before the application exists, so its first requests already
        // find a refusal and no session starts.
        loopback.server.script("GET", "/api/v2/auth/me", {401, errorBody("Not signed in.")});
        loopback.server.script("GET", "/api/v2/custom-agents", {401, errorBody("Not signed in.")});
        OrvaneApp app(*loopback.client);
        app.openSettings();
        QTRY_VERIFY(shownSettingsWindow());
        ProfileSettingsView* profile = profileOf(shownSettingsWindow());
        QVERIFY(profile && profile->signInLabel());
        QCOMPARE(profile->signInLabel()->text(), QStringLiteral("Sign in from the main window first."));
        // Without an account the page has no sign-out button at all, rather than a disabled one.
        QVERIFY(!profile->signOutButton());
        shownSettingsWindow()->close();
    }

private:
    // Removes the directory when the test object is destroyed, so it outlasts every test that
    // writes settings.
    QTemporaryDir m_settingsDir;
};

QTEST_MAIN(TestOrvaneAppSettings)
#include "tst_OrvaneAppSettings.moc"
