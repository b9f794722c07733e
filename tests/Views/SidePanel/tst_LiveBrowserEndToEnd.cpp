// An employee's cloud browser in the main window, with the web engine, over the stand-in: the
// seeded steps show their cards in the chat (live with its countdown, ended, ended by a later
// session); "Watch in the side panel" opens the live view, the Mac / Cloud switch moves between
// it and the panel's browser, and the viewer page's expiry is announced with the session.

#include "StandInFixture.h"
#include "TestSupport.h"
#include "WebEngineTestSupport.h"

#include "App/Shell/ShellWiring.h"
#include "Services/Account/AuthService.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "Views/ChatScreen/ChatHeaderView.h"
#include "Views/ChatScreen/ChatView.h"
#include "Views/Shell/MainView.h"
#include "Views/SidePanel/AgentLiveBrowserPanelView.h"
#include "Views/SidePanel/BrowserLiveCardView.h"
#include "Views/SidePanel/InAppBrowserView.h"
#include "Views/SidePanel/LiveStatusPill.h"
#include "Views/SidePanel/SidePanelHost.h"
#include "Views/Sidebar/AgentSidebarView.h"
#include "Views/Sidebar/SidebarRow.h"
#include "Views/Transcript/ChatRowCell.h"
#include "Views/Transcript/ChatTranscriptView.h"
#include "Views/Web/BrowserWebView.h"
#include "Views/Web/LiveCastWebView.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/TokenLabel.h"

#include <QApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

namespace {

constexpr int pageTimeoutMs = 30'000; // a cold browser start on a busy machine
const QString leo = QStringLiteral("5a90f1d3-2b7c-4e86-a0d4-61c3e9b2f870");
const QString vera = QStringLiteral("91d4a7e0-3c58-4b2f-9e6a-c8f02b5d1e37"); // browsing at the start
// The stand-in reports her sessions for five state reads (the chat's connections read one),
// and the watcher reads every 4 s once the chat has looked.
constexpr int sessionEndsWithinMs = 40'000;

} // namespace

class TestLiveBrowserEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;
    std::unique_ptr<StandInFixture> f;
    std::unique_ptr<SessionViewModel> session;
    std::unique_ptr<MainView> main;

    // The card of the seeded session, once the transcript shows it.
    BrowserLiveCardView* card(const QString& session) const
    {
        auto* chat = qobject_cast<ChatView*>(main->detailScreen());
        if (!chat)
            return nullptr;
        for (const qint64 id : chat->transcript()->liveRowIds()) {
            auto* cell = qobject_cast<ChatRowCell*>(chat->transcript()->widgetFor(id));
            auto* view = cell ? qobject_cast<BrowserLiveCardView*>(cell->view()) : nullptr;
            if (view && view->card().liveURL.contains(QStringLiteral("/live/") + session + QStringLiteral("/")))
                return view;
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        useScratchSettings(m_settings.path(), QStringLiteral("tst_LiveBrowserEndToEnd"));
        InAppBrowserView::setDefaultWebViewMaker([](BrowserModel&, QWidget*) -> QWidget* { return nullptr; });
    }

    void init()
    {
        QSettings().setValue(AgentSidebarView::expandedTeamsKey, QStringLiteral("growth"));
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
        session = std::make_unique<SessionViewModel>(AuthService(*f->client));
        User owner;
        owner.id = QStringLiteral("3f6b2a90-5c1e-4d7a-8b42-9e0c1d2f7a15");
        owner.email = QStringLiteral("maya.lindqvist@example.com");
        owner.fullName = QStringLiteral("Maya Lindqvist");
        main = std::make_unique<MainView>(*session, mainWindowModels(*session), owner);
        main->setReduceMotion(true);
        main->resize(1440, 900);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }
    void cleanup()
    {
        main.reset();
        session.reset();
        drainEvents();
        f.reset();
    }

    void watchingTheEmployeesCloudBrowser()
    {
        QTRY_VERIFY(main->sidebar()->memberRowFor(QStringLiteral("growth"), leo));
        QTest::mouseClick(main->sidebar()->memberRowFor(QStringLiteral("growth"), leo), Qt::LeftButton);
        QTRY_COMPARE(main->detailKind(), MainView::DetailKind::Conversation);

        // The newest session is live with its countdown; its picture is the viewer's page.
        QTRY_VERIFY_WITH_TIMEOUT(card(QStringLiteral("sess-live")), pageTimeoutMs);
        BrowserLiveCardView* live = card(QStringLiteral("sess-live"));
        QVERIFY(!live->isEnded());
        QVERIFY(live->statusPill()->status().text.startsWith(QStringLiteral("LIVE \u00B7 1")));
        auto* picture = qobject_cast<BrowserWebView*>(live->webView());
        QVERIFY(picture);
        QTRY_VERIFY_WITH_TIMEOUT(picture->page().url().path() == QStringLiteral("/live/sess-live/vnc.html"), pageTimeoutMs);
        QCOMPARE(f->server.requests("GET", "/live/sess-live/vnc.html").size(), size_t(1));
        // The session a later step reports ended, with its start address.
        QTRY_VERIFY(card(QStringLiteral("sess-ended")));
        QVERIFY(card(QStringLiteral("sess-ended"))->isEnded());
        QVERIFY(card(QStringLiteral("sess-ended"))->startButton());

        QVERIFY(live->watchButton()->isVisible());
        QTest::mouseClick(live->watchButton(), Qt::LeftButton);
        QTRY_VERIFY(main->sidePanelHost() && main->sidePanelHost()->liveView());
        SidePanelHost& host = *main->sidePanelHost();
        AgentLiveBrowserPanelView* panel = host.liveView();
        QCOMPARE(panel->selection().sessionId, QStringLiteral("sess-live"));
        QCOMPARE(panel->agentLabel()->text(), QStringLiteral("leo-growth is working in the browser"));
        QCOMPARE(panel->statusPill()->status().text, QStringLiteral("LIVE"));
        QTRY_VERIFY(panel->webView());
        auto* cast = qobject_cast<LiveCastWebView*>(panel->webView());
        QVERIFY(cast);
        QTRY_VERIFY_WITH_TIMEOUT(cast->page().url().path() == QStringLiteral("/live/sess-live/vnc.html")
                                     && !cast->page().title().isEmpty(),
                                 pageTimeoutMs);

        // To this computer's browser and back.
        QVERIFY(host.switchBar()->isVisible());
        QCOMPARE(host.modeSwitch()->currentIndex(), 1);
        QTest::mouseClick(host.modeSwitch(), Qt::LeftButton, {}, host.modeSwitch()->segmentRect(0).center());
        QTRY_VERIFY(host.browser());
        QVERIFY(!host.liveView());
        QCOMPARE(host.modeSwitch()->currentIndex(), 0);
        QTest::mouseClick(host.modeSwitch(), Qt::LeftButton, {}, host.modeSwitch()->segmentRect(1).center());
        QTRY_VERIFY(host.liveView());
        QCOMPARE(host.liveView()->selection().sessionId, QStringLiteral("sess-live"));

        // The viewer page reports that the session expired.
        QTRY_VERIFY(host.liveView()->webView());
        cast = qobject_cast<LiveCastWebView*>(host.liveView()->webView());
        QVERIFY(cast);
        QTRY_VERIFY_WITH_TIMEOUT(!cast->page().title().isEmpty(), pageTimeoutMs);
        QSignalSpy posted(&NotificationHub::shared(), &NotificationHub::posted);
        cast->page().runJavaScript(QStringLiteral("window.postMessage({type: 'qx-live-expired', reason: 'idle'}, '*')"));
        const auto expired = [&posted] {
            for (const QList<QVariant>& call : posted)
                if (call.at(0).toString() == NotificationNames::orvnLiveViewExpired)
                    return NotificationHub::objectText(call.at(1).toMap());
            return std::optional<QString>();
        };
        QTRY_COMPARE_WITH_TIMEOUT(expired(), std::optional<QString>(QStringLiteral("sess-live")), pageTimeoutMs);

        QTest::mouseClick(host.liveView()->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!main->sidePanel().content());
    }

    // An employee who is browsing: her chat shows the Live pill once it has looked, the pill
    // opens her session (the one expiring last) in the side panel, and the pill goes when the
    // session ends, which the panel then shows as ended.
    void theLivePillFollowsTheSession()
    {
        QTRY_VERIFY(!main->agentsVM().directory().agents().isEmpty());
        main->agentsVM().navigation().setCreatingAgent(false);
        main->agentsVM().navigation().setSelectedId(vera);
        main->syncDetailNow();
        QTRY_COMPARE(main->detailKind(), MainView::DetailKind::Conversation);
        auto* chat = qobject_cast<ChatView*>(main->detailScreen());
        QVERIFY(chat);
        QTRY_VERIFY(chat->header()->pill(QStringLiteral("Live")));
        QVERIFY(!main->sidePanel().content()); // the session is offered, not opened
        QTest::mouseClick(chat->header()->pill(QStringLiteral("Live")), Qt::LeftButton);
        QTRY_VERIFY(main->sidePanelHost() && main->sidePanelHost()->liveView());
        AgentLiveBrowserPanelView* panel = main->sidePanelHost()->liveView();
        QCOMPARE(panel->selection().sessionId, QStringLiteral("sess-vera-2"));
        QCOMPARE(panel->selection().url.path(), QStringLiteral("/live/sess-vera-2/vnc.html"));
        QVERIFY(!main->sidePanel().endedLiveSessionIds().contains(QStringLiteral("sess-vera-2")));

        QTRY_VERIFY_WITH_TIMEOUT(!chat->header()->pill(QStringLiteral("Live")), sessionEndsWithinMs);
        QVERIFY(main->sidePanel().endedLiveSessionIds().contains(QStringLiteral("sess-vera-2")));
        // The panel keeps the session it shows.
        QVERIFY(main->sidePanelHost()->liveView());
        QCOMPARE(main->sidePanelHost()->liveView()->selection().sessionId, QStringLiteral("sess-vera-2"));
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    qputenv("XDG_CACHE_HOME", data.filePath(QStringLiteral("cache")).toUtf8());
    setWebEngineSwitchesForTests();
    QApplication app(argc, argv);
    TestLiveBrowserEndToEnd test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LiveBrowserEndToEnd.moc"
