// The "Site domains" page through the real application, its settings window and the
// stand-in: connect a domain from the sheet, open and copy its records, check a domain's
// DNS, point a site at a validated one, unlink and remove, with the sheets' own rules.

#include "SettingsWindowDrive.h"
#include "HeldReply.h"
#include "OffscreenScreen.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include "App/Shell/OrvaneApp.h"
#include "ViewModels/Domains/SiteDomainsModel.h"
#include "Views/Account/AuthView.h"
#include "Views/Domains/AttachHostnameSheet.h"
#include "Views/Domains/ConnectDomainSheet.h"
#include "Views/Domains/DnsRecordRow.h"
#include "Views/Domains/SiteDnsRecordsBlock.h"
#include "Views/Domains/SiteDomainCard.h"
#include "Views/Domains/SiteDomainsPanel.h"
#include "Views/Domains/SiteDomainsSettingsView.h"
#include "Views/Settings/SettingsDetailView.h"
#include "Views/Settings/SettingsNavRow.h"
#include "Views/Settings/SettingsSidebar.h"
#include "Views/Settings/SettingsWindowView.h"
#include "Views/Shell/RootView.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Finds an open sheet by its type among the application's top-level windows. A sheet that is
// closed but not yet deleted is hidden and so doesn't count; with none visible the result is null.
// That lets the tests poll it both ways, for a sheet to appear and for it to go.
template <class Sheet>
Sheet* shownSheet()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* sheet = qobject_cast<Sheet*>(w); sheet && sheet->isVisible())
            return sheet;
    return nullptr;
}

// A body that isn't a JSON object comes back as an empty object, so a malformed request fails the
// comparison with the expected fields instead of crashing the test.
QJsonObject bodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

} // namespace

class TestSiteDomainsSettings : public QObject {
    Q_OBJECT
public:
    // Qt Test calls initMain before it constructs the QApplication, so the screen choice is in
    // place when the platform plugin starts. In initTestCase it would come too late.
    static void initMain() { OffscreenScreen::use({1920, 1200}); }

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions, so none of them runs without the
    // scratch settings folder.
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        useScratchSettings(m_settingsDir.path(), QStringLiteral("SiteDomainsSettingsTest"),
                           QStringLiteral("SiteDomainsSettingsTest"));
    }
    void init() { QSettings().clear(); }
    void cleanup() { drainEvents(); }

    void throughTheSettingsWindow()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        {
            // The inner block destroys the app, which works on the fixture's client, before the
            // service is shut down and the fixture itself goes.
            OrvaneApp app(*f.client);
            signInAsMayaThroughTheApp(app);
            // A failed check inside the helper returns only from the helper. Without this line the
            // test would carry on with an app that isn't signed in.
            QVERIFY(!QTest::currentTestFailed());
            app.openSettings();
            QTRY_VERIFY(shownSettingsWindow());
            SettingsWindowView* window = shownSettingsWindow();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QTest::mouseClick(window->sidebar()->row(SettingsSection::Domains), Qt::LeftButton);
            // Held weakly, so that a later check can tell whether the page is still alive; the
            // panel pointer below is good only as long as the page is.
            QPointer<SiteDomainsSettingsView> page = qobject_cast<SiteDomainsSettingsView*>(window->detail()->page());
            QVERIFY(page);
            SiteDomainsPanel* panel = page->panel();
            QTRY_COMPARE(panel->cards().size(), 3);
            // Counts three parent steps from a card up to the widget the panel shows as its
            // content. Another container put between them changes the count and breaks this line.
            QCOMPARE(panel->shownContent(), panel->cards().front()->parentWidget()->parentWidget()->parentWidget());

            // Connect "  Shop.Example.COM " covering both: sent trimmed and lower-cased; the
            // sheet closes once the lists came again.
            QTest::mouseClick(panel->connectButton(), Qt::LeftButton);
            QTRY_VERIFY(shownSheet<ConnectDomainSheet>());
            auto* connectSheet = shownSheet<ConnectDomainSheet>();
            QCOMPARE(connectSheet->size(), ConnectDomainSheet::sheetSize);
            QVERIFY(!connectSheet->primaryButton()->isEnabled());
            QTest::keyClicks(connectSheet->domainField(), QStringLiteral("   "));
            QVERIFY(!connectSheet->primaryButton()->isEnabled());
            connectSheet->domainField()->setText(QStringLiteral("  Shop.Example.COM "));
            // Segment 2 is the third one, counted from zero, and shows up as "base_and_wildcard"
            // in the posted body. The click goes to the middle of that segment's own rectangle, so
            // it doesn't depend on the control's width.
            QTest::mouseClick(connectSheet->coverage(), Qt::LeftButton, {}, connectSheet->coverage()->segmentRect(2).center());
            // Forgets the requests made while the page loaded, so the counts below cover this
            // connect alone: one POST and one reload of the list.
            f.server.clearRequests();
            QTest::keyClick(connectSheet->domainField(), Qt::Key_Return);
            // The sheet's closing is the only thing waited for. The reload and the fourth card are
            // then compared at once, which holds only while the sheet closes after the lists have
            // arrived.
            QTRY_VERIFY(!shownSheet<ConnectDomainSheet>());
            const auto posted = f.server.requests("POST", "/api/v2/user/site-domains");
            QCOMPARE(posted.size(), size_t(1));
            // Compares the whole object, so an extra field fails as well as a wrong one.
            QCOMPARE(bodyOf(posted.front()),
                     (QJsonObject{{"domain", "shop.example.com"}, {"kind", "base_and_wildcard"}}));
            QCOMPARE(f.server.requests("GET", "/api/v2/user/site-domains").size(), size_t(1));
            QCOMPARE(panel->cards().size(), 4);

            // The same domain again: refused; the panel shows the service's words, the sheet its own.
            QTest::mouseClick(panel->connectButton(), Qt::LeftButton);
            QTRY_VERIFY(shownSheet<ConnectDomainSheet>());
            // The first sheet has closed, so the pointer is taken afresh before it is used.
            connectSheet = shownSheet<ConnectDomainSheet>();
            connectSheet->domainField()->setText(QStringLiteral("shop.example.com"));
            QTest::mouseClick(connectSheet->primaryButton(), Qt::LeftButton);
            QTRY_VERIFY(connectSheet->errorLine()->isVisible());
            // The refusal must leave the page standing, as the panel is read just below.
            QVERIFY(page);
            QCOMPARE(connectSheet->errorLine()->text(), QStringLiteral("Could not connect this domain."));
            QCOMPARE(panel->errorLine()->text(), QStringLiteral("shop.example.com is already connected"));
            QTest::mouseClick(connectSheet->cancelButton(), Qt::LeftButton);
            QTRY_VERIFY(!shownSheet<ConnectDomainSheet>());

            // Open the probed domain's records and copy a value: the clipboard holds exactly it.
            SiteDomainCard* probed = panel->cardFor(QStringLiteral("sd-2"));
            QVERIFY(probed && probed->recordsBlock());
            QVERIFY(probed->recordsBlock()->rows().isEmpty());
            QTest::mouseClick(probed->recordsBlock()->header(), Qt::LeftButton);
            // Looked up again by id after the click, since a change to the list may replace a
            // card's widget.
            probed = panel->cardFor(QStringLiteral("sd-2"));
            QCOMPARE(probed->recordsBlock()->rows().size(), 4);
            QVERIFY(probed->recordsBlock()->rows().at(0)->isMarkedMissing());
            QVERIFY(!probed->recordsBlock()->rows().at(1)->isMarkedMissing());
            QVERIFY(probed->recordsBlock()->fallbackNote());
            // Puts other text on the clipboard first, so a copy button that does nothing can't
            // pass on what was there before.
            QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
            QTest::mouseClick(probed->recordsBlock()->rows().at(1)->copyButton(), Qt::LeftButton);
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("varnel-site-verification=maya-studio-se"));

            // Check DNS twice: the second validates it, in its place; the other cards stay.
            SiteDomainCard* untouched = panel->cardFor(QStringLiteral("sd-1"));
            QTest::mouseClick(probed->checkButton(), Qt::LeftButton);
            // The button is tested for null before its state, because a card can be without one.
            // The second click has to wait for it to be enabled again, or it would be lost on a
            // disabled button.
            QTRY_VERIFY(panel->cardFor(QStringLiteral("sd-2"))->checkButton()
                        && panel->cardFor(QStringLiteral("sd-2"))->checkButton()->isEnabled());
            QTest::mouseClick(panel->cardFor(QStringLiteral("sd-2"))->checkButton(), Qt::LeftButton);
            QTRY_COMPARE(panel->cardFor(QStringLiteral("sd-2"))->statusLine()->text(),
                         QStringLiteral("Verified \u00B7 certificate on its way"));
            QCOMPARE(panel->cards().at(1), panel->cardFor(QStringLiteral("sd-2")));
            QCOMPARE(panel->cardFor(QStringLiteral("sd-1")), untouched);

            // Point a site at it: "Choose…" keeps Link disabled; the host starts as the domain.
            QTest::mouseClick(panel->cardFor(QStringLiteral("sd-2"))->pointButton(), Qt::LeftButton);
            QTRY_VERIFY(shownSheet<AttachHostnameSheet>());
            auto* attachSheet = shownSheet<AttachHostnameSheet>();
            QCOMPARE(attachSheet->size(), AttachHostnameSheet::sheetSize);
            QCOMPARE(attachSheet->hostField()->text(), QStringLiteral("maya-studio.se"));
            QVERIFY(!attachSheet->primaryButton()->isEnabled());
            // Index 0 is the "Choose…" entry, so index 1 is the first real site, posted below as
            // "site-1".
            attachSheet->sitePicker()->setCurrentIndex(1);
            QVERIFY(attachSheet->primaryButton()->isEnabled());
            attachSheet->hostField()->setText(QStringLiteral(" WWW.Maya-Studio.se "));
            QTest::mouseClick(attachSheet->primaryButton(), Qt::LeftButton);
            QTRY_VERIFY(!shownSheet<AttachHostnameSheet>());
            // The earlier requests needn't be cleared here, as the path names sd-2's hostnames and
            // the connect went to another path.
            const auto linked = f.server.requests("POST", "/api/v2/user/site-domains/sd-2/hostnames");
            QCOMPARE(linked.size(), size_t(1));
            QCOMPARE(bodyOf(linked.front()), (QJsonObject{{"deployed_site_id", "site-1"}, {"hostname", "www.maya-studio.se"}}));
            SiteDomainCard* pointed = panel->cardFor(QStringLiteral("sd-2"));
            QCOMPARE(pointed->unlinkButtons().size(), 1);
            // The list is kept in a variable because begin() and end() must come from the same
            // one. The search goes through nested children, so the label may sit anywhere in the
            // card.
            const QList<ThemedLabel*> labels = pointed->findChildren<ThemedLabel*>();
            QVERIFY(std::any_of(labels.begin(), labels.end(),
                                [](ThemedLabel* l) { return l->text() == QStringLiteral("Attaching\u2026"); }));

            // Unlink, then remove: both at once, no list read again.
            f.server.clearRequests();
            QTest::mouseClick(pointed->unlinkButtons().front(), Qt::LeftButton);
            QTRY_VERIFY(panel->cardFor(QStringLiteral("sd-2"))->unlinkButtons().isEmpty());
            QTest::mouseClick(panel->cardFor(QStringLiteral("sd-3"))->removeButton(), Qt::LeftButton);
            // Four cards since the connect, less sd-3, leaves three.
            QTRY_COMPARE(panel->cards().size(), 3);
            QVERIFY(!panel->cardFor(QStringLiteral("sd-3")));
            QCOMPARE(f.server.requests("GET", "/api/v2/user/site-domains").size(), size_t(0));
            window->close();
        }
        f.service.shutdown();
    }

    // A sheet closed while its request runs: the request still reaches the service and the
    // panel shows its outcome; nothing of the closed sheet is touched.
    void aSheetClosedMidRequest()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f.signIn();
        // Declared before the panel that uses it, and so destroyed after it.
        SiteDomainsModel model{{SiteDomainService(*f.client)}};
        SiteDomainsPanel panel(model);
        panel.resize(600, 500);
        panel.show();
        QTRY_COMPARE(panel.cards().size(), 3);
        HeldReply held;
        LocalServer* server = &f.server;
        // The handler blocks its server thread until release(), then answers by the ordinary
        // routes, so the domain really is added. It holds its own copy of held, which shares its
        // state with the one the test releases.
        server->handle("POST", "/api/v2/user/site-domains", [held, server](const httplib::Request& req, httplib::Response& res) {
            held.wait();
            server->answerByRoutes(req, res);
        });
        QTest::mouseClick(panel.connectButton(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<ConnectDomainSheet*>(panel.openSheet()));
        QPointer<ConnectDomainSheet> sheet = qobject_cast<ConnectDomainSheet*>(panel.openSheet());
        sheet->domainField()->setText(QStringLiteral("late.example.com"));
        QTest::mouseClick(sheet->primaryButton(), Qt::LeftButton);
        // Checked without waiting: the click itself makes the sheet busy, and the held reply can't
        // end that state early.
        QVERIFY(sheet->isBusy());
        QCOMPARE(sheet->primaryButton()->text(), QStringLiteral("Connecting\u2026"));
        QVERIFY(sheet->cancelButton()->isEnabled());
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        // The weak pointer turns null only when the sheet is deleted, which is stricter than
        // hidden. Releasing the reply after this makes sure that it arrives with no sheet left.
        QTRY_VERIFY(!sheet);
        held.release();
        QTRY_COMPARE(panel.cards().size(), 4);
        QCOMPARE(f.server.requests("POST", "/api/v2/user/site-domains").size(), size_t(1));
        f.service.shutdown();
    }

    // Before the first reply: the centred spinner; signed out: the hint and no error line; an
    // account with no domain: the empty text.
    void contentStates()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        SiteDomainsModel model{{SiteDomainService(*f.client)}};
        SiteDomainsPanel panel(model);
        // Read before the panel is shown and before events run, so no reply can have changed the
        // content yet.
        QCOMPARE(panel.shownContent(), panel.centredSpinner());
        panel.show();
        QTRY_VERIFY(!model.isLoading());
        QCOMPARE(panel.shownContent(), panel.placeholderPage());
        QCOMPARE(panel.placeholder()->text(), QString::fromLatin1(SiteDomainsPanel::signInText));
        QVERIFY(!panel.errorLine()->isVisible());
        // Signs in directly on the client, outside the panel; the click on refresh then has the
        // list read again for this account.
        runTask(f.client->postJSONRaw(QStringLiteral("api/v2/auth/login"),
                                      JSONObject{{QStringLiteral("email"), QStringLiteral("jonas.berg@example.com")},
                                                 {QStringLiteral("password"), QStringLiteral("orvane-demo-8530")}}));
        QTest::mouseClick(panel.refreshButton(), Qt::LeftButton);
        QTRY_VERIFY(!model.isLoading());
        // The same label carries the sign-in hint and the empty text, so the wording is what tells
        // the two states apart.
        QCOMPARE(panel.placeholder()->text(), QString::fromLatin1(SiteDomainsPanel::emptyText));
        f.service.shutdown();
    }

private:
    // Deletes the folder when the test object is destroyed, so it lasts through all the tests.
    QTemporaryDir m_settingsDir;
};

// Supplies main(). The moc file is included after it because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_MAIN(TestSiteDomainsSettings)
#include "tst_SiteDomainsSettings.moc"
