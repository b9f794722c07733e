/*
 * Drives the settings window, its page list and its profile, appearance and updates pages with
 * simulated clicks, typing and server replies, then checks the selection, the shown page and what
 * was stored or sent. Where a session is needed, it talks to a local server that gives scripted
 * answers or serves a given account. Locals are declared from the server through the session and
 * badge to the view, so the view is destroyed first, before the models it was built from. Stored
 * settings and the theme are shared by the whole process, so they are reset around each test.
 */
#include "StandInFixture.h"
#include "TestSupport.h"
#include "WatchedPicture.h"

#include "App/Shell/SettingsWiring.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Settings/UpdatesSettings.h"
#include "ViewModels/Foundation/UpdateBadgeModel.h"
#include "Views/Media/AvatarView.h"
#include "Views/Settings/AppearanceSettingsView.h"
#include "Views/Settings/ProfileSettingsView.h"
#include "Views/Settings/SettingsButtonRow.h"
#include "Views/Settings/SettingsChoiceCard.h"
#include "Views/Settings/SettingsDetailView.h"
#include "Views/Settings/SettingsInfoCard.h"
#include "Views/Settings/SettingsNavRow.h"
#include "Views/Settings/SettingsPageContext.h"
#include "Views/Settings/SettingsRow.h"
#include "Views/Settings/SettingsSidebar.h"
#include "Views/Settings/SettingsWindowPages.h"
#include "Views/Settings/SettingsWindowView.h"
#include "Views/Settings/UpdatesSettingsView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemeMode.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

using S = SettingsSection;

// Returned by value, so a test can add a page of its own without changing what the next test gets.
SettingsPageViews ownPages()
{
    SettingsPageViews pages;
    SettingsWindowPages::add(pages);
    return pages;
}

// A badge that checks nothing by itself; refresh(true) finds version 2.4.1 while `newer` holds.
struct Badge {
    // Shared with the feed loader below: both pointers refer to one bool, so a test can change the
    // answer of the next refresh after the model is built. It must stay declared before `model`,
    // whose initializer copies it.
    std::shared_ptr<bool> newer = std::make_shared<bool>(true);
    UpdateBadgeModel model{[this] {
        UpdateBadgeModel::Options options;
        options.feedURL = QUrl(QStringLiteral("http://127.0.0.1:9/feed.xml"));
        // The feed offers build 42 or build 10. 42 is above 10 and counts as newer; 10 equals the
        // local build and does not. The display version is 2.4.1 in both answers, so the build
        // alone decides.
        options.localBuild = 10;
        // The loader ignores the URL it is given and answers from memory, so it makes no
        // connection. The captured pointer belongs to the lambda object, not to the coroutine, so
        // the stored lambda has to outlive a load that is running.
        options.loadFeed = [newer = newer](QUrl, CancellationToken) -> QCoro::Task<QByteArray> {
            co_return QByteArrayLiteral("<rss xmlns:orvane=\"urn:o\"><orvane:build>") + (*newer ? "42" : "10")
                + QByteArrayLiteral("</orvane:build><orvane:displayVersion>2.4.1</orvane:displayVersion></rss>");
        };
        return options;
    }()};
};

// A session signed in as `user` through the loopback's login reply.
void signIn(LoopbackFixture& loopback, SessionViewModel& session, const QString& userJson)
{
    // The reply must be in place before login() sends its request. `userJson` is pasted in
    // unquoted as the value of "user", so it has to be a complete JSON object; a bare string would
    // make the reply invalid.
    loopback.server.script("POST", "/api/v2/auth/login", {200, ("{\"user\": " + userJson + "}").toStdString()});
    // The reply is fixed in advance, so the signed-in user comes from `userJson`, not from the
    // address given here.
    runTask(session.login(QStringLiteral("maya@northwind.studio"), QStringLiteral("pw")));
    QCOMPARE(session.status(), SessionViewModel::Status::LoggedIn);
}

} // namespace

class TestSettingsWindowView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests. If the temporary directory could not be created, the failure
    // here keeps the tests from running at all.
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        useScratchSettings(m_settingsDir.path(), QStringLiteral("tst_SettingsWindowView"));
    }
    // Runs before each test and each data row, so a theme stored by one row of appearance() is
    // gone when the next one starts.
    void init() { QSettings().clear(); }
    // Also runs after a failed test. Without it, a test that stopped while the theme was dark
    // would pass that on to the tests after it.
    void cleanup()
    {
        Theme::setApplicationAppearance(Appearance::Light);
        drainEvents();
    }

    // The window starts on Profile with an empty search, at least 880 by 600, its page list
    // 248 to 300 wide.
    void startsOnProfile()
    {
        LoopbackFixture loopback;
        SessionViewModel session{AuthService(*loopback.client)};
        Badge badge;
        SettingsWindowView view({session, badge.model, {}, ownPages(), settingsModels(session)});
        view.resize(880, 660);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.selection(), S::Profile);
        // The cast gives null for a page of another type, so this checks the kind of page and not
        // only the selected section.
        QVERIFY(qobject_cast<ProfileSettingsView*>(view.detail()->page()));
        QVERIFY(view.sidebar()->query().isEmpty());
        QCOMPARE(view.sidebar()->shownSections(), SettingsSections::all());
        QCOMPARE(view.sidebar()->shownHeadings(), (QStringList{"Account", "Employee", "App"}));
        QVERIFY(view.sidebar()->row(S::Profile)->isSelected());
        QCOMPARE(view.minimumSize(), QSize(880, 600));
        // The width is set by the layout, so it is read after the window is exposed, and as a
        // range, not as one number.
        QVERIFY(view.sidebar()->width() >= SettingsSidebar::minimumWidth);
        QVERIFY(view.sidebar()->width() <= SettingsSidebar::maximumWidth);
        // Appearance and Updates have one line each.
        QVERIFY(!view.sidebar()->row(S::Appearance)->hintLabel());
        QVERIFY(!view.sidebar()->row(S::Updates)->hintLabel());
        QCOMPARE(view.sidebar()->row(S::Billing)->hintLabel()->text(), QStringLiteral("tokens & plans"));
    }

    // Search filters the list and never changes the page shown, also when it hides that
    // page's row; a query that matches nothing says so.
    void searchLeavesTheShownPage()
    {
        LoopbackFixture loopback;
        SessionViewModel session{AuthService(*loopback.client)};
        Badge badge;
        SettingsWindowView view({session, badge.model, {}, ownPages(), settingsModels(session)});
        view.show();
        view.select(S::Updates);
        // The pointer is kept to show later that the very same page object is still there, not an
        // equal one built again.
        QWidget* shown = view.detail()->page();
        // "ke" occurs in Billing's hint "tokens & plans", so a query is not limited to titles.
        // Updates does not match: its row disappears while its page stays, and the "App" heading
        // goes because no row is left under it.
        QTest::keyClicks(view.sidebar()->searchField(), QStringLiteral("ke"));
        QCOMPARE(view.sidebar()->shownSections(), (QList<S>{S::Billing, S::Apps}));
        QCOMPARE(view.sidebar()->shownHeadings(), (QStringList{"Account", "Employee"}));
        QCOMPARE(view.selection(), S::Updates);
        QCOMPARE(view.detail()->page(), shown);
        QVERIFY(!view.sidebar()->noResultsLabel()->isVisible());
        // The spaces around the query are dropped before matching and in the message, which quotes
        // plain xyz.
        view.sidebar()->searchField()->setText(QStringLiteral(" xyz "));
        QVERIFY(view.sidebar()->shownSections().isEmpty());
        QVERIFY(view.sidebar()->shownHeadings().isEmpty());
        QVERIFY(view.sidebar()->noResultsLabel()->isVisible());
        // U+2068 and U+2069 isolate the query's writing direction, so a right-to-left query cannot
        // move the quotation marks around it.
        QCOMPARE(view.sidebar()->noResultsLabel()->text(), QStringLiteral("No settings match \u201C\u2068xyz\u2069\u201D"));
        QCOMPARE(view.detail()->page(), shown);
        view.sidebar()->searchField()->clear();
        QCOMPARE(view.sidebar()->shownSections(), SettingsSections::all());
        QVERIFY(!view.sidebar()->noResultsLabel()->isVisible());
    }

    // A click on a row shows its page, made anew each time; a page nobody contributed says it
    // comes later; a contributed one gets the window's one employee choice.
    void pagesComeFromTheRegistry()
    {
        LoopbackFixture loopback;
        SessionViewModel session{AuthService(*loopback.client)};
        Badge badge;
        SettingsPageViews pages = ownPages();
        // Records the address of the employee context at each call of the factory. The factory
        // refers to this list, so the list is declared before the view.
        QList<SettingsAgentContext*> handed;
        pages.add(S::Identity, [&handed](const SettingsPageContext& context) -> QWidget* {
            handed << &context.agents;
            return new QLabel(QStringLiteral("identity"));
        });
        // The registry is moved into the window here, so pages have to be added before this line.
        SettingsWindowView view({session, badge.model, {}, std::move(pages), settingsModels(session)});
        view.resize(880, 660);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::mouseClick(view.sidebar()->row(S::Apps), Qt::LeftButton);
        QCOMPARE(view.selection(), S::Apps);
        QVERIFY(view.sidebar()->row(S::Apps)->isSelected());
        QVERIFY(!view.sidebar()->row(S::Profile)->isSelected());
        // No page was registered for Apps, so the detail view fills in a page that holds an info
        // card.
        auto* note = view.detail()->page()->findChild<SettingsInfoCard*>();
        QVERIFY(note);
        QCOMPARE(note->text(), QStringLiteral("This page comes in a later version."));
        QTest::mouseClick(view.sidebar()->row(S::Identity), Qt::LeftButton);
        QWidget* first = view.detail()->page();
        // The row is already selected, and the click still builds a new page; a shortcut for an
        // unchanged selection would fail the next check.
        QTest::mouseClick(view.sidebar()->row(S::Identity), Qt::LeftButton);
        QVERIFY(view.detail()->page() != first);
        // Two clicks, two calls: the factory did not run while the window was being built. The
        // addresses compared next show that both pages got the window's own context and not a
        // copy.
        QCOMPARE(handed.size(), 2);
        QCOMPARE(handed[0], &view.agentContext());
        QCOMPARE(handed[1], &view.agentContext());
    }

    // "Back to app" only closes the window.
    void backToAppCloses()
    {
        LoopbackFixture loopback;
        SessionViewModel session{AuthService(*loopback.client)};
        Badge badge;
        SettingsWindowView view({session, badge.model, {}, ownPages(), settingsModels(session)});
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::mouseClick(view.sidebar()->backButton(), Qt::LeftButton);
        QVERIFY(!view.isVisible());
        // No login was attempted, so the status is still the initial one; a button that also
        // signed out would have changed it.
        QCOMPARE(session.status(), SessionViewModel::Status::Unknown);
    }

    // The shown page's row keeps its fill under the pointer; another row fills with surface.
    void rowFills()
    {
        SettingsNavRow selected(S::Profile);
        selected.setSelected(true);
        SettingsNavRow other(S::Billing);
        // Alpha 0 means that a row at rest paints no fill, so whatever is behind it shows.
        QCOMPARE(other.fillColor().alpha(), 0);
        for (SettingsNavRow* row : {&selected, &other}) {
            // The event goes straight to both rows, which are never shown, so no real pointer is
            // involved. It is the same for both; only the selected state can make the fills
            // differ.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QCoreApplication::sendEvent(row, &enter);
        }
        QCOMPARE(selected.fillColor(), Theme::surfaceHi.current());
        QCOMPARE(other.fillColor(), Theme::surface.current());
    }

    // Signed in: who, the three facts, the web profile and "Sign out", which sends one logout
    // request; the page then shows the sign-in card.
    void signingOutFromTheProfilePage()
    {
        LoopbackFixture loopback;
        loopback.server.script("POST", "/api/v2/auth/logout", {200, "{}"});
        SessionViewModel session{AuthService(*loopback.client)};
        // Built before the sign-in on purpose: the texts checked after it can only be right if the
        // open page follows the session.
        ProfileSettingsView page(session);
        page.show();
        QCOMPARE(page.signInLabel()->text(), QStringLiteral("Sign in from the main window first."));
        QVERIFY(!page.signOutButton());

        signIn(loopback, session,
               R"({"id": "u1", "email": "maya@northwind.studio", "full_name": "Maya Lindqvist", "email_verified": true, "auth_provider": "google"})");
        QCOMPARE(page.nameLabel()->text(), QStringLiteral("Maya Lindqvist"));
        QCOMPARE(page.emailLabel()->text(), QStringLiteral("maya@northwind.studio"));
        QCOMPARE(page.accountValue(QStringLiteral("Email"))->text(), QStringLiteral("maya@northwind.studio"));
        // The provider arrives as "google" and is shown as "Google"; the verified flag arrives as
        // true and is shown as "Yes".
        QCOMPARE(page.accountValue(QStringLiteral("Sign-in method"))->text(), QStringLiteral("Google"));
        QCOMPARE(page.accountValue(QStringLiteral("Email verified"))->text(), QStringLiteral("Yes"));
        QCOMPARE(page.webProfileButton()->text(), QStringLiteral("Edit profile on ") + SessionViewModel::serviceHost());
        QCOMPARE(page.signOutButton()->role(), SettingsButtonRow::Role::Destructive);

        QTest::mouseClick(page.signOutButton(), Qt::LeftButton);
        // The click returns before the logout reply has arrived, so the status is polled. The
        // count after it shows that one click sent a single request.
        QTRY_COMPARE(session.status(), SessionViewModel::Status::LoggedOut);
        QCOMPARE(loopback.server.requests("POST", "/api/v2/auth/logout").size(), size_t(1));
        // The button is asked for again instead of using an earlier pointer, because signing out
        // removes it from the page.
        QVERIFY(!page.signOutButton());
        QCOMPARE(page.signInLabel()->text(), QStringLiteral("Sign in from the main window first."));
    }

    // Without a name: "Account", and the e-mail gives the avatar its initials; no verified
    // flag reads "No", no provider "Email & password".
    void profileWithoutName()
    {
        LoopbackFixture loopback;
        SessionViewModel session{AuthService(*loopback.client)};
        signIn(loopback, session, R"({"id": "u1", "email": "maya@northwind.studio"})");
        ProfileSettingsView page(session);
        QCOMPARE(page.nameLabel()->text(), QStringLiteral("Account"));
        // The two fallbacks differ: the label shows "Account", while the avatar gets the e-mail
        // address.
        QCOMPARE(page.avatar()->name(), QStringLiteral("maya@northwind.studio"));
        QCOMPARE(page.accountValue(QStringLiteral("Email verified"))->text(), QStringLiteral("No"));
        QCOMPARE(page.accountValue(QStringLiteral("Sign-in method"))->text(), QStringLiteral("Email & password"));
    }

    // Against the stand-in, an account whose name holds markup (a picture of a local file,
    // bold text, a link to a local file): the page shows it as written and nothing opens it.
    void aNameWithMarkupShowsAsWritten()
    {
        // First a control: a QLabel left on automatic text format does load the picture, so the
        // watch is known to work. The later check expects false from the same object, and thus
        // relies on wasOpened() not holding on to this first opening.
        WatchedPicture picture;
        {
            // The watch sees a label that reads the name as HTML open the picture.
            QLabel reader(picture.markupName());
            reader.grab();
            QVERIFY(picture.wasOpened());
        }
        QJsonObject account;
        account.insert(QStringLiteral("id"), QStringLiteral("3f6b2a90-5c1e-4d7a-8b42-9e0c1d2f7a15"));
        account.insert(QStringLiteral("email"), QStringLiteral("eve@example.com"));
        account.insert(QStringLiteral("password"), QStringLiteral("pw"));
        account.insert(QStringLiteral("full_name"), picture.markupName());
        account.insert(QStringLiteral("email_verified"), true);
        StandInFixture f(QJsonObject{{QStringLiteral("accounts"), QJsonArray{account}}});
        SessionViewModel session{AuthService(*f.client)};
        Badge badge;
        SettingsWindowView view({session, badge.model, {}, ownPages(), settingsModels(session)});
        view.show();
        // The window is already on screen, so the name reaches a live page. Address and password
        // must equal those of the account above, or the service refuses the login.
        runTask(session.login(QStringLiteral("eve@example.com"), QStringLiteral("pw")));
        QCOMPARE(session.status(), SessionViewModel::Status::LoggedIn);
        auto* page = qobject_cast<ProfileSettingsView*>(view.detail()->page());
        QVERIFY(page);
        // Painting is when a label that reads markup would load the picture. Without this grab the
        // next check could pass just because nothing had been drawn yet.
        view.grab();
        QVERIFY(!picture.wasOpened());
        QCOMPARE(page->nameLabel()->text(), picture.markupName());
        QCOMPARE(page->nameLabel()->textFormat(), Qt::PlainText);
        f.service.shutdown();
    }

    // Dark stores "gray" and Light "light", through the one theme switch; a value of neither
    // selects no card.
    void appearance_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("light");
        QTest::addColumn<bool>("dark");
        // An empty `stored` means that no key is written at all; the light card is then the
        // default.
        QTest::newRow("nothing stored") << "" << true << false;
        QTest::newRow("light") << "light" << true << false;
        QTest::newRow("gray") << "gray" << false << true;
        QTest::newRow("written by hand") << "sepia" << false << false;
        // The card is called dark but its stored value is "gray", so "dark" is as unknown as
        // "sepia" and selects neither card.
        QTest::newRow("named after the card") << "dark" << false << false;
    }
    void appearance()
    {
        QFETCH(QString, stored);
        QFETCH(bool, light);
        QFETCH(bool, dark);
        if (!stored.isEmpty())
            QSettings().setValue(ThemeMode::settingsKey, stored);
        // The theme switch is one object for the whole process, so it is applied again after the
        // value is written and before the page reads its selection.
        ThemeMode::shared().apply();
        AppearanceSettingsView page;
        QCOMPARE(page.lightCard()->isSelected(), light);
        QCOMPARE(page.darkCard()->isSelected(), dark);
        // In the rows with an unknown value this click also shows that the user gets back to a
        // known one: "gray" replaces what was stored.
        QTest::mouseClick(page.darkCard(), Qt::LeftButton);
        QCOMPARE(QSettings().value(ThemeMode::settingsKey).toString(), QStringLiteral("gray"));
        QCOMPARE(Theme::applicationAppearance(), Appearance::Dark);
        QVERIFY(page.darkCard()->isSelected());
        QVERIFY(!page.lightCard()->isSelected());
        QTest::mouseClick(page.lightCard(), Qt::LeftButton);
        QCOMPARE(QSettings().value(ThemeMode::settingsKey).toString(), QStringLiteral("light"));
        QCOMPARE(Theme::applicationAppearance(), Appearance::Light);
        QVERIFY(page.lightCard()->isSelected());
    }

    // "Update available" shows and goes with the badge while the page is open; the button
    // runs the application's check over the window; showing the page checks nothing.
    void updatesFollowTheBadge()
    {
        Badge badge;
        QList<QWidget*> checks;
        QWidget window;
        auto* page = new UpdatesSettingsView(badge.model, [&checks](QWidget* over) { checks << over; }, &window);
        window.show();
        // isVisibleTo() tells whether the row would show if the page did, so the result depends on
        // the row's own state and not on the window's.
        QVERIFY(!page->availableRow()->isVisibleTo(page));
        QVERIFY(!page->versionValue()->text().isEmpty());
        QCOMPARE(page->versionValue()->text(), UpdatesSettings::runningVersionLabel());
        // The feed now reports build 42 against 10. The page is already open, so the row can only
        // appear through the model's change signal or an equivalent update.
        runTask(badge.model.refresh(true));
        QVERIFY(page->availableRow()->isVisibleTo(page));
        QCOMPARE(page->availableValue()->text(), QStringLiteral("Varnel 2.4.1"));
        *badge.newer = false;
        runTask(badge.model.refresh(true));
        QVERIFY(!page->availableRow()->isVisibleTo(page));
        // Showing the page and refreshing the badge twice have not called the check callback; only
        // the button below does.
        QVERIFY(checks.isEmpty());
        QTest::mouseClick(page->checkButton(), Qt::LeftButton);
        // One call, and it gets the window that holds the page, not the page itself, so a dialog
        // can be placed over that window.
        QCOMPARE(checks, QList<QWidget*>{&window});
        QCOMPARE(page->subtitleLabel()->text(),
                 QStringLiteral("Varnel checks %1 for a newer version.").arg(SessionViewModel::serviceHost()));
    }

private:
    // Kept as a member so that the directory lasts for all tests; it is removed when the test
    // object is destroyed.
    QTemporaryDir m_settingsDir;
};

QTEST_MAIN(TestSettingsWindowView)
#include "tst_SettingsWindowView.moc"
