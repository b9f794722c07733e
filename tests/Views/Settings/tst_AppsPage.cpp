// The Apps page through the real application, its settings window and the stand-in: Ada's
// connected accounts, the payouts and both catalogues; a key connector searched for,
// connected through its sheet and listed among the accounts, then disconnected; an API key
// added and removed; and the web page of the service handed to the desktop opener.

#include "OffscreenScreen.h"
#include "ShownWidget.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include "App/Shell/OrvaneApp.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Settings/AppsSettingsModel.h"
#include "Views/Account/AuthView.h"
#include "Views/Settings/AppGlyph.h"
#include "Views/Settings/AppsBody.h"
#include "Views/Settings/AppsSearchRow.h"
#include "Views/Settings/AppsSettingsView.h"
#include "Views/Settings/KeyEntrySheet.h"
#include "Views/Settings/SettingsAgentPicker.h"
#include "Views/Settings/SettingsButtonRow.h"
#include "Views/Settings/SettingsDetailView.h"
#include "Views/Settings/SettingsNavRow.h"
#include "Views/Settings/SettingsSidebar.h"
#include "Views/Settings/SettingsWindowView.h"
#include "Views/Shell/RootView.h"
#include "Views/Sidebar/SidebarTextButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the apps page in one long scenario against a seeded local service: it signs in through
// the real window, opens settings by shortcut, then works accounts, connectors and API keys with
// simulated clicks and typing. The free functions find the settings window, choose from a menu,
// scroll widgets into view and look rows up by title. The steps build on one another: each
// successful connect is undone by a disconnect, and a search text typed once stays in force for
// later checks. Replies come through the event loop, so what depends on one is awaited before it
// is compared.
SettingsWindowView* openWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* settings = qobject_cast<SettingsWindowView*>(w); settings && settings->isVisible())
            return settings;
    return nullptr;
}

// Clicks the entry in the open popup instead of setting the index, because QComboBox emits
// activated() only when a user makes the choice.
void pick(QComboBox* menu, const QString& name)
{
    // The default match is exact and case sensitive, and gives -1 when no entry has this text.
    const int index = menu->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    menu->showPopup();
    QTRY_VERIFY(menu->view()->isVisible());
    QAbstractItemView* list = menu->view();
    // visualRect answers in viewport coordinates, so the click below goes to the viewport and not
    // to the list itself.
    const QRect item = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY(!menu->view()->isVisible());
}

// Scrolls the page until the widget is in view (a list's rows are made near the view only).
void reveal(QWidget* widget)
{
    // Climbs to the nearest enclosing scroll area and stops there. A widget inside none is left
    // where it is, and only the events are processed.
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
            scroll->ensureWidgetVisible(widget, 0, 0);
            break;
        }
    // Lets the layout and row work that the scrolling set off run before the caller reads the
    // rows.
    QCoreApplication::processEvents();
}

// Brings the widget into the page's view and clicks it.
void click(QWidget* widget)
{
    // Has to come before the scrolling, which works from the widget's position: a row that a reply
    // has just made may not be laid out yet.
    waitUntilShown(widget);
    reveal(widget);
    // Without a position the click lands on the widget's centre.
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Records every message the application logs, whatever its category or level.
struct EveryLog {
    // Static because a Qt message handler is a plain function with no object to write to. All
    // recorders therefore share one list, and a new one empties it.
    static inline QStringList lines;
    QtMessageHandler previous;
    EveryLog() : previous(qInstallMessageHandler(&EveryLog::record))
    {
        lines.clear();
        // Debug output of a category can be off by default. This turns it on, so that the check at
        // the end of the test covers those messages too.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    }
    ~EveryLog()
    {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    }
    // Messages are kept here and not passed on to the previous handler, so they do not appear in
    // the test's output while a recorder lives.
    static void record(QtMsgType, const QMessageLogContext&, const QString& message) { lines << message; }
};

// Takes the full text and not the clamped one, so comparisons do not depend on the width of the
// window. The order of the rows is kept.
QStringList titles(const QList<AppsListRow*>& rows)
{
    QStringList out;
    for (const AppsListRow* row : rows)
        out << row->titleLabel()->fullText();
    return out;
}

// Returns the first match, or null when no row has the title; the test uses the null to check that
// a service is absent.
AppsListRow* rowTitled(const QList<AppsListRow*>& rows, const QString& title)
{
    for (AppsListRow* row : rows)
        if (row->titleLabel()->fullText() == title)
            return row;
    return nullptr;
}

// Wraps the name in the Unicode marks First Strong Isolate and Pop Directional Isolate, which keep
// a right-to-left name from reordering the sentence around it. They are invisible, so an expected
// text without them fails although it looks the same when printed.
QString isolated(const QString& name)
{
    return QStringLiteral("\u2068") + name + QStringLiteral("\u2069");
}

} // namespace

class TestAppsPage : public QObject {
    Q_OBJECT
public:
    // Qt Test calls initMain before it builds the application object, and the platform's screens
    // are set up with that object, so a later slot would be too late.
    static void initMain() { OffscreenScreen::use({1920, 1200}); }

private Q_SLOTS:
    void initTestCase()
    {
        // Creating the directory can fail. Stopping here keeps an unusable path from becoming the
        // settings location, and a failure in initTestCase skips the tests.
        QVERIFY(m_settingsDir.isValid());
        useScratchSettings(m_settingsDir.path(), QStringLiteral("AppsPageTest"), QStringLiteral("AppsPageTest"));
    }
    void init() { QSettings().clear(); }
    void cleanup()
    {
        // The opener is process-wide and holds a reference to a list local to the test. Qt Test
        // runs cleanup even after a failed check has left the test early, so the reference is
        // dropped on that path too.
        AddressOpener::setOpener({});
        drainEvents();
    }

    void throughTheSettingsWindow()
    {
        // Declared outside the inner block because the application uses its client: the
        // application is destroyed at the end of the block, while the client and the service still
        // exist.
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        {
            OrvaneApp app(*f.client);
            // Lives to the end of the block, so the messages from sign-in to the refused key are
            // all there for the last check.
            const EveryLog logs;
            QList<QUrl> opened;
            // Collects the addresses in order and starts no browser.
            AddressOpener::setOpener([&opened](const QUrl& url) { opened << url; });
            app.show();
            QTRY_COMPARE(app.rootView()->screen(), RootView::Screen::SignIn);
            auto* auth = qobject_cast<AuthView*>(app.rootView()->content());
            QVERIFY(auth);
            QTest::keyClicks(auth->emailField(), QStringLiteral("maya.lindqvist@example.com"));
            QTest::keyClicks(auth->passwordField(), QStringLiteral("orvane-demo-7421"));
            QTest::keyClick(auth->passwordField(), Qt::Key_Return);
            QTRY_COMPARE(app.rootView()->screen(), RootView::Screen::Main);
            // A window shortcut fires only in the active window, so activation is requested and
            // awaited before the key is sent.
            app.mainWindow()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(app.mainWindow()));
            QTest::keyClick(app.mainWindow(), Qt::Key_Comma, Qt::ControlModifier);
            QTRY_VERIFY(openWindow());
            SettingsWindowView* window = openWindow();
            QVERIFY(QTest::qWaitForWindowExposed(window));

            QTest::mouseClick(window->sidebar()->row(SettingsSection::Apps), Qt::LeftButton);
            auto* page = qobject_cast<AppsSettingsView*>(window->detail()->page());
            QVERIFY(page);
            QTRY_VERIFY(page->appsBody());
            pick(page->picker()->menu(), QStringLiteral("Ada"));
            AppsBody* body = page->appsBody();
            AppsSettingsModel& model = body->model();
            // The loading flag alone could be false before a load has begun. The agent and the
            // filled catalogue show that one has finished.
            QTRY_VERIFY(!model.isLoading() && model.agentId() && !model.apiCatalog().isEmpty());
            QTRY_COMPARE(body->accountRows().size(), 5);

            // Ada's accounts, the account-wide one with them.
            QCOMPARE(titles(body->accountRows()),
                     (QStringList{"help@lindgren-keramik.example", "lindgren.zendesk.example",
                                  "bookings@lindgren-keramik.example", "Google Sheets", "lindgren-keramik.slack.example"}));
            // Asks the body for its rows at each call, so it reads the rows of that moment and not
            // a stored list.
            const auto second = [body](int i) { return body->accountRows().at(i)->secondLabel()->fullText(); };
            QCOMPARE(second(0), QStringLiteral("active"));
            // An account with a problem to explain shows the explanation where the others show a
            // status word.
            QCOMPARE(second(1), QStringLiteral("The password was changed; sign in again."));
            QCOMPARE(second(2), QStringLiteral("revoked"));
            QCOMPARE(body->accountRows().at(3)->glyph()->letter(), QStringLiteral("G"));

            // The payouts, one to set up again, and the row that manages them on the service.
            reveal(body->payoutsButton());
            // Only the first two rows are compared, so payouts seeded after them do not matter
            // here.
            QCOMPARE(titles(body->payoutRows()).mid(0, 2), (QStringList{"Main shop", "Stripe"}));
            QCOMPARE(body->payoutRows().at(0)->secondLabel()->fullText(), QStringLiteral("EUR"));
            QCOMPARE(body->payoutRows().at(1)->secondLabel()->fullText(), QStringLiteral("SEK \u00B7 needs reconnect"));
            // Taken from the client because the label follows the address in use and not a fixed
            // name.
            const QString host = f.client->baseURL().host();
            QCOMPARE(body->payoutsButton()->titleLabel()->text(), QStringLiteral("Manage payouts on ") + host);

            // Connectors: 20 in the catalogue, Ada's Gmail, Zendesk, Calendly and Slack left out.
            reveal(body->connectorList());
            QCOMPARE(body->connectorSearch()->field()->placeholderText(), QStringLiteral("Search 20 connectors\u2026"));
            // Four of the 20 are connected, which leaves 16. The list shows 12 at most here, so
            // the trailer counts 16 - 12 = 4 more, while the search field's placeholder still
            // counts the whole catalogue.
            QTRY_COMPARE(body->connectorRowsShown().size(), 12);
            QCOMPARE(body->connectorsTrailer()->text(), QStringLiteral("+4 more \u2014 narrow it down with search"));
            QVERIFY(!rowTitled(body->connectorRowsShown(), QStringLiteral("Gmail")));

            // "Connect ↗" and the payouts row hand the service's page to the desktop opener.
            AppsListRow* outlook = rowTitled(body->connectorRowsShown(), QStringLiteral("Outlook"));
            QVERIFY(outlook);
            QCOMPARE(outlook->button()->text(), QStringLiteral("Connect \u2197"));
            click(outlook->button());
            click(body->payoutsButton());
            // The leading slash replaces the whole path of the base address and keeps its scheme,
            // host and port.
            const QUrl dashboard = f.client->baseURL().resolved(QUrl(QStringLiteral("/vesk-dashboard")));
            // Comparing the whole list also shows that each click opened exactly one address.
            QCOMPARE(opened, (QList<QUrl>{dashboard, dashboard}));

            // Search for Pipedrive and connect it with a key: it moves to the accounts.
            QTest::keyClicks(body->connectorSearch()->field(), QStringLiteral(" Pipe"));
            // The model keeps the query as typed, leading space included, yet the space does not
            // stop the match below.
            QCOMPARE(model.connectorQuery(), QStringLiteral(" Pipe"));
            QCOMPARE(titles(body->connectorRowsShown()), QStringList{QStringLiteral("Pipedrive")});
            QCOMPARE(body->connectorRowsShown().at(0)->secondLabel()->fullText(), QStringLiteral("crm \u00B7 api key"));
            click(body->connectorRowsShown().at(0)->button());
            QTRY_VERIFY(body->sheet() && body->sheet()->isVisible());
            // A QPointer turns null when its object is deleted, so waiting for !sheet waits until
            // the sheet is gone and not merely hidden.
            QPointer<KeyEntrySheet> sheet = body->sheet();
            QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Connect ") + isolated(QStringLiteral("Pipedrive")));
            // This connector asks for a secret only, so the sheet makes no user name field and the
            // accessor gives null.
            QVERIFY(!sheet->usernameField());
            QCOMPARE(sheet->secretField()->echoMode(), QLineEdit::Password);
            QTest::keyClicks(sheet->secretField(), QStringLiteral("pd_0123456789ab"));
            QTest::mouseClick(sheet->connectButton(), Qt::LeftButton);
            QTRY_VERIFY(!sheet);
            QTRY_COMPARE(body->noticeLabel()->text(), isolated(QStringLiteral("Pipedrive")) + QStringLiteral(" connected."));
            QVERIFY(body->noticeLabel()->isVisible());
            // The search text is still in place, and its only match has just left the catalogue,
            // so the list is empty and the trailer changes its wording.
            QTRY_VERIFY(body->connectorRowsShown().isEmpty());
            QCOMPARE(body->connectorsTrailer()->text(), QStringLiteral("No connectors match your search."));
            // The page was scrolled down to the connectors. The account rows have to be near the
            // view again before the sixth can be counted.
            reveal(body->accountList());
            QTRY_COMPARE(body->accountRows().size(), 6);
            QVERIFY(rowTitled(body->accountRows(), QStringLiteral("Pipedrive")));

            // Disconnect it: back in the catalogue.
            click(rowTitled(body->accountRows(), QStringLiteral("Pipedrive"))->button());
            QTRY_COMPARE(body->noticeLabel()->text(), isolated(QStringLiteral("Pipedrive")) + QStringLiteral(" disconnected."));
            QTRY_COMPARE(body->accountRows().size(), 5);
            reveal(body->connectorList());
            // The query has outlived both the connect and the disconnect, so the returned
            // connector is the single row.
            QTRY_COMPARE(titles(body->connectorRowsShown()), QStringList{QStringLiteral("Pipedrive")});

            // API-ready sites: 14 in the catalogue; Airtable's and DeepL's keys stored.
            reveal(body->apiList());
            QCOMPARE(body->apiDescription()->text(),
                     QStringLiteral("14 services ") + isolated(QStringLiteral("Ada"))
                         + QStringLiteral(" can call directly \u2014 paste an API key to connect."));
            QCOMPARE(titles(body->keyRows()), (QStringList{"Airtable", "deepl"}));
            // A key marked invalid still counts as stored: its service stays in this list and out
            // of the catalogue.
            QCOMPARE(body->keyRows().at(1)->secondLabel()->fullText(), QStringLiteral("invalid key"));
            // Two of the 14 have keys, which leaves 12; ten are shown, and the trailer counts the
            // other two.
            QTRY_COMPARE(body->apiRowsShown().size(), 10);
            QCOMPARE(body->apiTrailer()->text(), QStringLiteral("+2 more \u2014 narrow it down with search"));

            // Add a key for SerpApi, then remove it.
            QTest::keyClicks(body->apiSearch()->field(), QStringLiteral("serp"));
            QCOMPARE(titles(body->apiRowsShown()), QStringList{QStringLiteral("SerpApi")});
            // With every match on show there is nothing left to count, so no trailer exists.
            QVERIFY(!body->apiTrailer());
            click(body->apiRowsShown().at(0)->button());
            QTRY_VERIFY(body->sheet() && body->sheet()->isVisible());
            // Each opening makes a new sheet, so the pointer, null since the last one closed, is
            // set again.
            sheet = body->sheet();
            QCOMPARE(sheet->secretField()->placeholderText(), QStringLiteral("Paste your ") + isolated(QStringLiteral("SerpApi")) + QStringLiteral(" API key"));
            QTest::keyClicks(sheet->secretField(), QStringLiteral("sp_0123456789abcdef"));
            QTest::mouseClick(sheet->connectButton(), Qt::LeftButton);
            QTRY_VERIFY(!sheet);
            QTRY_COMPARE(titles(body->keyRows()), (QStringList{"Airtable", "deepl", "SerpApi"}));
            QCOMPARE(body->noticeLabel()->text(), isolated(QStringLiteral("SerpApi")) + QStringLiteral(" connected."));
            QVERIFY(body->apiRowsShown().isEmpty());
            click(rowTitled(body->keyRows(), QStringLiteral("SerpApi"))->button());
            QTRY_COMPARE(titles(body->keyRows()), (QStringList{"Airtable", "deepl"}));
            QCOMPARE(body->noticeLabel()->text(), isolated(QStringLiteral("SerpApi")) + QStringLiteral(" disconnected."));
            QCOMPARE(titles(body->apiRowsShown()), QStringList{QStringLiteral("SerpApi")});

            // A refused key: the sheet closes, the page says why.
            click(body->apiRowsShown().at(0)->button());
            QTRY_VERIFY(body->sheet() && body->sheet()->isVisible());
            sheet = body->sheet();
            QTest::keyClicks(sheet->secretField(), QStringLiteral("short"));
            QTest::mouseClick(sheet->connectButton(), Qt::LeftButton);
            // The sheet is deleted on refusal just as on success, so the outcome can only be read
            // from the page.
            QTRY_VERIFY(!sheet);
            QTRY_VERIFY(body->errorLabel()->isVisible());
            QCOMPARE(body->errorLabel()->text(), QStringLiteral("Could not connect ") + isolated(QStringLiteral("SerpApi"))
                                                     + QStringLiteral(" \u2014 The service did not accept this key"));
            // The notice of the last disconnect must give way to the error. isHidden asks about
            // the label itself, whatever the state of its parents.
            QVERIFY(body->noticeLabel()->isHidden());

            // No log line holds a key typed into a sheet.
            for (const QString& line : EveryLog::lines)
                for (const QString& key : {QStringLiteral("pd_0123456789ab"), QStringLiteral("sp_0123456789abcdef")})
                    QVERIFY2(!line.contains(key), qPrintable(line));
        }
        // Runs after the block so that the application, which talks to the service, is destroyed
        // first.
        f.service.shutdown();
    }

private:
    QTemporaryDir m_settingsDir;
};

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// below.
QTEST_MAIN(TestAppsPage)
#include "tst_AppsPage.moc"
