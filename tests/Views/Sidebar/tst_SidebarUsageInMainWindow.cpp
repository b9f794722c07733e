// The sidebar's monthly usage card through the real application and the stand-in: the seeded
// figures, an account without usage and its retry, and the application coming back to the
// front while a read runs.

#include "HeldReply.h"
#include "OffscreenScreen.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include "App/Shell/OrvaneApp.h"
#include "ViewModels/Settings/SidebarUsageModel.h"
#include "Views/Account/AuthView.h"
#include "Views/Shell/RootView.h"
#include "Views/Settings/SidebarUsageView.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QGuiApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The path both tests count requests on: one GET here is one read of the plan, so the counts show
// when the card reads and when it holds back.
const std::string planPath = "/api/v2/user/plan";

// Drives the real sign-in by keyboard and hands back the usage card found under the root view. It
// gives nullptr when a screen does not appear within 5 seconds, when the content is not an
// AuthView, or when there is no card, so callers check the result before using it. The card
// belongs to the widget tree of app and must not be used after app is gone.
SidebarUsageView* signIn(OrvaneApp& app, const QString& email, const QString& password)
{
    app.show();
    if (!QTest::qWaitFor([&] { return app.rootView()->screen() == RootView::Screen::SignIn; }, 5000))
        return nullptr;
    auto* auth = qobject_cast<AuthView*>(app.rootView()->content());
    if (!auth)
        return nullptr;
    QTest::keyClicks(auth->emailField(), email);
    QTest::keyClicks(auth->passwordField(), password);
    QTest::keyClick(auth->passwordField(), Qt::Key_Return);
    if (!QTest::qWaitFor([&] { return app.rootView()->screen() == RootView::Screen::Main; }, 5000))
        return nullptr;
    return app.rootView()->findChild<SidebarUsageView*>();
}

} // namespace

class TestSidebarUsageInMainWindow : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain() before it constructs the application object, which is the time
    // to choose a screen; initTestCase() would run too late for that.
    static void initMain() { OffscreenScreen::use({1440, 900}); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        useScratchSettings(m_settingsDir.path(), QStringLiteral("SidebarUsageInMainWindow"),
                           QStringLiteral("SidebarUsageInMainWindow"));
        // The expected texts group thousands with a comma, as in "1,250". Fixing the default
        // locale keeps a machine with other regional settings from changing them.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // clear() empties whatever store a plain QSettings() opens, so initTestCase() has to point it
    // at the scratch directory first. Starting empty keeps one test's stored values out of the
    // next.
    void init() { QSettings().clear(); }
    void cleanup() { drainEvents(); }

    // Maya's plan: 12.5 of 500 units used. Coming back to the app while a read is held sends
    // nothing more; the figures stay on screen through it.
    void theSeededFigures()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        OrvaneApp app(*f.client);
        SidebarUsageView* card = signIn(app, QStringLiteral("maya.lindqvist@example.com"), QStringLiteral("orvane-demo-7421"));
        QVERIFY(card);
        QTRY_COMPARE(card->face(), SidebarUsageView::Face::Usage);
        QVERIFY(card->isVisible());
        // Amounts are shown at 100 to the unit: 12.5 becomes 1,250 and the limit of 500 becomes
        // 50,000.
        QCOMPARE(card->spentLabel()->text(), QStringLiteral("spent \u25C6 1,250"));
        QCOMPARE(card->limitLabel()->text(), QStringLiteral("\u25C6 50,000 / mo"));
        QCOMPARE(f.server.requests("GET", planPath).size(), size_t(1));
        QVERIFY(card->model().isFollowing());

        HeldReply held;
        // The handler keeps its own copy of held, yet release() is called on the test's object, so
        // this relies on copies sharing one gate. Once let go, it answers by the ordinary routes,
        // and the second read brings the same figures as the first.
        f.server.handle("GET", planPath, [&f, held](const httplib::Request& req, httplib::Response& res) {
            held.wait();
            f.server.answerByRoutes(req, res);
        });
        // The signal is emitted by hand in place of a real window switch. The count going from 1
        // to 2 shows that becoming active starts a read.
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QTRY_COMPARE(f.server.requests("GET", planPath).size(), size_t(2));
        QVERIFY(card->model().isLoading());
        // Leaving and returning while the second read is still held is the case under test:
        // another read here would make the count 3.
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(card->face(), SidebarUsageView::Face::Usage);
        held.release();
        QTRY_VERIFY(!card->model().isLoading());
        // The count is compared again only after the pending events have run, since a surplus read
        // could be queued until then.
        drainEvents();
        QCOMPARE(f.server.requests("GET", planPath).size(), size_t(2));
        QCOMPARE(card->spentLabel()->text(), QStringLiteral("spent \u25C6 1,250"));
    }

    // Jonas's plan has no usage block: "Usage unavailable", and a retry reads once more.
    void anAccountWithoutUsage()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        OrvaneApp app(*f.client);
        SidebarUsageView* card = signIn(app, QStringLiteral("jonas.berg@example.com"), QStringLiteral("orvane-demo-8530"));
        QVERIFY(card);
        // Waiting for the request comes first, because isLoading() is also false before a read has
        // begun and would let the next wait pass too early.
        QTRY_COMPARE(f.server.requests("GET", planPath).size(), size_t(1));
        QTRY_VERIFY(!card->model().isLoading());
        QCOMPARE(card->face(), SidebarUsageView::Face::Error);
        QVERIFY(card->errorLabel()->isVisible());
        QCOMPARE(card->errorLabel()->text(), QStringLiteral("Usage unavailable"));
        QCOMPARE(card->retryButton()->accessibleName(), QStringLiteral("Retry monthly usage"));
        QTest::mouseClick(card->retryButton(), Qt::LeftButton);
        // The same order as for the first read: the second request must arrive before the end of
        // loading means anything.
        QTRY_COMPARE(f.server.requests("GET", planPath).size(), size_t(2));
        QTRY_VERIFY(!card->model().isLoading());
        drainEvents();
        QCOMPARE(f.server.requests("GET", planPath).size(), size_t(2));
        QCOMPARE(card->face(), SidebarUsageView::Face::Error);
    }

private:
    // Holds the settings files of the whole run and deletes them when the test object is
    // destroyed, so it has to be a member and not a local of initTestCase().
    QTemporaryDir m_settingsDir;
};

QTEST_MAIN(TestSidebarUsageInMainWindow)
#include "tst_SidebarUsageInMainWindow.moc"
