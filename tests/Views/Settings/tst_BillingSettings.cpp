// The billing page through the real application, its settings window and the stand-in:
// Ctrl+, then "Billing" shows Maya's seeded figures, her plan and the first page of her
// charges; "Show earlier charges" pages back to all 120; "Buy tokens" hands the pricing page
// to the application's opener; signed out, only the sign-in card shows.

#include "SettingsWindowDrive.h"
#include "OffscreenScreen.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include "App/Shell/OrvaneApp.h"
#include "Core/Foundation/Config.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "Views/Account/AuthView.h"
#include "Views/Billing/EconomicsCard.h"
#include "Views/Settings/BillingPlanRow.h"
#include "Views/Settings/BillingSettingsView.h"
#include "Views/Settings/BillingTransactionRow.h"
#include "Views/Settings/SettingsButtonRow.h"
#include "Views/Settings/SettingsDetailView.h"
#include "Views/Settings/SettingsNavRow.h"
#include "Views/Settings/SettingsSidebar.h"
#include "Views/Settings/SettingsWindowView.h"
#include "Views/Shell/RootView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

BillingSettingsView* billingOf(SettingsWindowView* window)
{
    return window ? qobject_cast<BillingSettingsView*>(window->detail()->page()) : nullptr;
}

// A row made by a reply is laid out on a later turn of the event loop: until then it has no
// height, and a click lands on nothing, as it would for the user.
void clickOnceLaidOut(QWidget* button)
{
    QPointer<QWidget> target = button;
    QTRY_VERIFY(target && !target->rect().isEmpty());
    QTest::mouseClick(target, Qt::LeftButton);
}

} // namespace

class TestBillingSettings : public QObject {
    Q_OBJECT
public:
    static void initMain() { OffscreenScreen::use({1920, 1200}); }

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(m_settingsDir.isValid());
        useScratchSettings(m_settingsDir.path(), QStringLiteral("BillingSettingsTest"), QStringLiteral("BillingSettingsTest"));
    }
    void init() { QSettings().clear(); }
    void cleanup()
    {
        AddressOpener::setOpener({});
        drainEvents();
    }

    void throughTheSettingsWindow()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        {
            OrvaneApp app(*f.client);
            signInAsMayaThroughTheApp(app);
            QVERIFY(!QTest::currentTestFailed());
            QList<QUrl> opened;
            AddressOpener::setOpener([&opened](const QUrl& url) { opened << url; });

            SettingsWindowView* window = nullptr;
            openSettingsWithShortcut(app, window);
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QTest::mouseClick(window->sidebar()->row(SettingsSection::Billing), Qt::LeftButton);
            QPointer<BillingSettingsView> page = billingOf(window);
            QVERIFY(page);

            // The seeded figures, the plan and the first page of the history.
            QTRY_VERIFY(page->availableLabel());
            QCOMPARE(page->availableLabel()->text(), QStringLiteral("◆ 2,500"));
            QCOMPARE(page->rowValue(QStringLiteral("Balance"))->text(), QStringLiteral("◆ 3,000"));
            QCOMPARE(page->rowValue(QStringLiteral("Held"))->text(), QStringLiteral("◆ 500"));
            QTRY_VERIFY(page->showsPlanBlock());
            QCOMPARE(page->rowDescription(QStringLiteral("Pro"))->text(), QStringLiteral("$29.99/mo"));
            QCOMPARE(page->rowValue(QStringLiteral("Pro"))->text(), QStringLiteral("◆ 50,000 / mo"));
            QCOMPARE(page->rowValue(QStringLiteral("Used this period"))->text(), QStringLiteral("◆ 1,250"));
            QVERIFY(!page->rowDescription(QStringLiteral("Used this period"))); // no percent sent
            QCOMPARE(page->planRows().size(), 3); // "scale" is not offered here
            QTRY_VERIFY(page->economicsCard()->tileValue(QStringLiteral("refunded")));
            QTRY_COMPARE(page->transactionRows().size(), 50);
            QVERIFY(page->earlierButton());

            // Earlier twice: all 120, then no button; the rows shown stay as they were.
            QPointer<BillingTransactionRow> firstRow = page->transactionRows().first();
            clickOnceLaidOut(page->earlierButton());
            QTRY_COMPARE(page->transactionRows().size(), 100);
            clickOnceLaidOut(page->earlierButton());
            QTRY_COMPARE(page->transactionRows().size(), 120);
            QVERIFY(!page->earlierButton());
            QVERIFY(firstRow);
            QCOMPARE(page->transactionRows().first(), firstRow.data());
            QCOMPARE(page->transactionRows().last()->transaction().id, QStringLiteral("wt_0120"));
            QCOMPARE(f.server.requests("GET", "/api/v2/user/transactions").size(), size_t(3));

            // Buy tokens: the pricing page at the root of the service's address, nothing else.
            clickOnceLaidOut(page->buyTokensButton());
            QCOMPARE(opened, QList<QUrl>{Config::baseURL().resolved(QUrl(QStringLiteral("/pricing")))});
            window->close();
        }
        f.service.shutdown();
    }

    void signedOut()
    {
        LoopbackFixture loopback;
        loopback.server.script("GET", "/api/v2/auth/me", {401, errorBody("Not signed in.")});
        loopback.server.script("GET", "/api/v2/custom-agents", {401, errorBody("Not signed in.")});
        loopback.server.script("GET", "/api/v2/user/wallet", {401, errorBody("Not signed in.")});
        loopback.server.script("GET", "/api/v2/user/plan", {401, errorBody("Not signed in.")});
        loopback.server.script("GET", "/api/v2/economics/dashboard", {401, errorBody("Not signed in.")});
        OrvaneApp app(*loopback.client);
        app.openSettings();
        QTRY_VERIFY(shownSettingsWindow());
        SettingsWindowView* window = shownSettingsWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::mouseClick(window->sidebar()->row(SettingsSection::Billing), Qt::LeftButton);
        BillingSettingsView* page = billingOf(window);
        QVERIFY(page);
        QTRY_VERIFY(page->signInLabel());
        QCOMPARE(page->signInLabel()->text(), QStringLiteral("Sign in from the main window first."));
        QVERIFY(!page->availableLabel());
        QVERIFY(!page->errorLabel()->isVisibleTo(page));
        QVERIFY(loopback.server.requests("GET", "/api/v2/user/transactions").empty());
        window->close();
    }

private:
    QTemporaryDir m_settingsDir;
};

QTEST_MAIN(TestBillingSettings)
#include "tst_BillingSettings.moc"
