// The live cloud-browser views over recording web views: the side panel's live view, its
// place in the side panel host with the browser mode switch, and the chat's card with its
// clock.

#include "Net/Http/APIClient.h"
#include "App/Shell/SidePanelWiring.h"
#include "RecordingLiveWebView.h"
#include "TestSupport.h"

#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "Views/SidePanel/AgentLiveBrowserPanelView.h"
#include "Views/SidePanel/BrowserLiveCardView.h"
#include "Views/SidePanel/InAppBrowserView.h"
#include "Views/SidePanel/LiveStatusPill.h"
#include "Views/SidePanel/SidePanelHost.h"
#include "Views/Widgets/OnScreenTimer.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SegmentedControl.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/TokenLabel.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// The macro specializes a Qt template, so it has to stand outside every namespace. With it a
// QVariant can hold an optional string.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The bare viewer address. The cards are built from it, and a card's open button hands it on
// unchanged.
const QString viewer = QStringLiteral("https://live.example/s1/vnc.html");
// The viewer address with the query the page is loaded with. A panel's selection carries it ready
// made, whereas a card given only the bare address is expected to load this one. It is built from
// the constant above, so the two must stay in this order.
const QUrl embedded(viewer + QStringLiteral("?autoconnect=true&resize=scale&reconnect=true"));

// The session id is fixed here because other checks depend on it: the expiry notification must
// name it, and the host's test marks that same id as ended. Without a name the header falls back
// to "Employee".
LiveBrowserSelection selection(std::optional<QString> name = QStringLiteral("Ada"), bool handoff = false)
{
    return LiveBrowserSelection{QStringLiteral("sess-1"), embedded, std::move(name), std::nullopt, handoff};
}

} // namespace

// The tests share two lists, which hooks installed once fill and which are emptied before each
// test, so index 0 is the running test's first web view. The views are held by QPointer, so a
// deleted one reads as null instead of dangling.
class TestLiveBrowserViews : public QObject {
    Q_OBJECT
    QList<QPointer<RecordingLiveWebView>> m_made;
    QList<QUrl> m_opened;

private Q_SLOTS:
    void initTestCase()
    {
        // The list's address is handed over, so later code empties this same list and never
        // replaces it.
        recordLiveWebViews(&m_made);
        // With a maker that returns null, the in-app browser has no page to run, yet the host's
        // test can still check which address it was given.
        InAppBrowserView::setDefaultWebViewMaker([](BrowserModel&, QWidget*) -> QWidget* { return nullptr; });
        // Clicks on the open buttons end up in the list, where the exact address can be compared.
        // The lambda holds the test object, which lives in main until the run is over.
        AddressOpener::setOpener([this](const QUrl& url) { m_opened.append(url); });
    }
    // Qt Test calls this before each test function. Clearing the lists drops only the pointers;
    // the views belong to their widgets.
    void init()
    {
        m_made.clear();
        m_opened.clear();
    }

    // The header and the overlay as the inputs say; the page's reports become the two
    // notifications, the expiry naming the session even when it is shown ended already.
    void thePanel()
    {
        // A hub of the test's own, so the count below covers only what this panel posts. Declared
        // before the panel, it is also destroyed after it.
        NotificationHub hub;
        QSignalSpy posted(&hub, &NotificationHub::posted);
        int closed = 0;
        int expanded = 0;
        AgentLiveBrowserPanelView::Actions actions;
        actions.onClose = [&] { ++closed; };
        actions.onToggleExpand = [&] { ++expanded; };
        AgentLiveBrowserPanelView panel(selection(), false, false, actions, &hub);
        panel.resize(520, 600);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(m_made.size(), 1);
        QCOMPARE(m_made[0]->loaded, QStringList{embedded.toString()});
        QCOMPARE(panel.agentLabel()->text(), QStringLiteral("Ada is working in the browser"));
        QCOMPARE(panel.statusPill()->status().text, QStringLiteral("LIVE"));
        QVERIFY(!panel.endedOverlay()->isVisible());
        QCOMPARE(panel.expandButton()->toolTip(), QStringLiteral("Expand to the full window"));
        panel.setExpanded(true);
        QCOMPARE(panel.expandButton()->toolTip(), QStringLiteral("Show the chat again"));
        QCOMPARE(panel.expandButton()->symbol(), QStringLiteral("arrow.down.right.and.arrow.up.left"));

        QTest::mouseClick(panel.expandButton(), Qt::LeftButton);
        QTest::mouseClick(panel.closeButton(), Qt::LeftButton);
        QCOMPARE(expanded, 1);
        QCOMPARE(closed, 1);
        QCOMPARE(panel.closeButton()->toolTip(), QStringLiteral("Close live view"));
        // The browser button opens the embeddable address.
        QTest::mouseClick(panel.openOutsideButton(), Qt::LeftButton);
        QCOMPARE(m_opened, QList<QUrl>{embedded});

        // The test speaks for the page by calling the recorded callbacks directly. This report
        // comes while the session is live, the expiry only after it has ended, and both must be
        // posted.
        m_made[0]->callbacks.onAuthState(QStringLiteral("mail.example"), true);
        panel.setEnded(true);
        QVERIFY(panel.endedOverlay()->isVisible());
        QCOMPARE(panel.statusPill()->status().text, QStringLiteral("ENDED"));
        // The page runs on beneath the overlay.
        QVERIFY(m_made[0] && m_made[0]->isVisible());
        m_made[0]->callbacks.onExpired();
        QCOMPARE(posted.size(), 2);
        // Each recorded signal holds the notification's name first and its map second, in the
        // order of posting.
        QCOMPARE(posted[0][0].toString(), NotificationNames::orvnBrowserAuthState);
        QCOMPARE(NotificationHub::objectText(posted[0][1].toMap()), std::optional<QString>(QStringLiteral("mail.example")));
        QCOMPARE(posted[0][1].toMap().value(NotificationNames::authenticatedKey), QVariant(true));
        QCOMPARE(posted[1][0].toString(), NotificationNames::orvnLiveViewExpired);
        QCOMPARE(NotificationHub::objectText(posted[1][1].toMap()), std::optional<QString>(QStringLiteral("sess-1")));

        // Another state of the session: the header follows, the page does not load again.
        LiveBrowserSelection handoff = selection();
        // A title takes the place of the "… is working in the browser" sentence, even though the
        // name is still Ada.
        handoff.title = QStringLiteral("Sign in to Gmail");
        handoff.isHandoff = true;
        panel.setSelection(handoff);
        panel.setEnded(false);
        QCOMPARE(panel.agentLabel()->text(), QStringLiteral("Sign in to Gmail"));
        QCOMPARE(panel.statusPill()->status().text, QStringLiteral("SIGN IN"));
        // The selection kept its address, so one load in total shows that the change reached only
        // the header.
        QCOMPARE(m_made[0]->loaded.size(), 1);
    }

    void withoutAnExpandActionThereIsNoExpandButton()
    {
        AgentLiveBrowserPanelView::Actions actions;
        // The expand action is left empty, and that alone decides that the button is not created:
        // the accessor returns null, not a hidden button.
        actions.onClose = [] {};
        AgentLiveBrowserPanelView panel(selection(std::nullopt), false, false, actions);
        QVERIFY(!panel.expandButton());
        QVERIFY(panel.openOutsideButton() && panel.closeButton());
        QCOMPARE(panel.agentLabel()->text(), QStringLiteral("Employee is working in the browser"));
    }

    // The host shows the live view, ended when its session is; the switch shows once a
    // live session was offered, over a page or a live view, and moves between them.
    void theHostAndItsSwitch()
    {
        SidePanelModel model(sidePanelServices(APIClient::shared()));
        SidePanelHost host(model);
        host.resize(520, 700);
        host.show();
        model.openWeb(QUrl(QStringLiteral("https://example.com/")));
        QVERIFY(host.browser());
        // A page alone does not bring up the switch, since no live session has been offered yet.
        QVERIFY(!host.switchBar()->isVisible());

        model.openLive(selection());
        QVERIFY(host.liveView());
        QVERIFY(host.switchBar()->isVisible());
        QVERIFY(host.modeSwitch()->maximumWidth() <= SidePanelHost::switchMaxWidth);
        QCOMPARE(host.modeSwitch()->labels(), (QStringList{"This computer", "Cloud"}));
        QCOMPARE(host.modeSwitch()->toolTip(), SidePanelHost::switchHelp);
        // Segment 0 is "This computer" and segment 1 is "Cloud"; the clicks below rely on that
        // order.
        QCOMPARE(host.modeSwitch()->currentIndex(), 1);
        QVERIFY(!host.liveView()->isEnded());
        QCOMPARE(host.closeButton(), static_cast<QAbstractButton*>(host.liveView()->closeButton()));

        // Held across the ending to show that the host keeps the same view. Had it built a new one
        // and deleted this, the pointer would be null and the comparison would fail.
        QPointer<AgentLiveBrowserPanelView> shown(host.liveView());
        model.addEndedLiveSessionIds({QStringLiteral("sess-1")});
        QCOMPARE(host.liveView(), shown.data());
        QVERIFY(host.liveView()->isEnded());

        // A click without a position lands in the middle of the whole control, so the segment's
        // own centre is passed.
        QTest::mouseClick(host.modeSwitch(), Qt::LeftButton, {}, host.modeSwitch()->segmentRect(0).center());
        QVERIFY(host.browser());
        // The page opened before the live view was not lost while the live view covered it.
        QCOMPARE(host.browser()->selection().url, std::optional<QUrl>(QUrl(QStringLiteral("https://example.com/"))));
        QCOMPARE(host.modeSwitch()->currentIndex(), 0);
        QTest::mouseClick(host.modeSwitch(), Qt::LeftButton, {}, host.modeSwitch()->segmentRect(1).center());
        QVERIFY(host.liveView());
        // The session's id still counts as ended after the trip to the page and back, so the view
        // returns ended, not live.
        QVERIFY(host.liveView()->isEnded());

        // Not over a document.
        ArtifactPreviewSelection document;
        document.artifact.type = QStringLiteral("document");
        document.artifact.name = QStringLiteral("brief.pdf");
        document.artifact.url = QUrl(QStringLiteral("https://files.example/brief.pdf"));
        model.openDocument(document);
        QVERIFY(host.preview());
        QVERIFY(!host.switchBar()->isVisible());
        drainEvents();
    }

    // The card against its own clock, a tick at a time.
    void theCard()
    {
        // The clock starts at 09:59:00.1 with the expiry at 10:00:00. The remaining 59.9 s must
        // show as 0:59, so the countdown rounds down.
        QDateTime clock = QDateTime(QDate(2025, 1, 1), QTime(9, 59, 0), Qt::UTC).addMSecs(100);
        int expand = 0;
        // The card reads the time through a lambda that refers to the local clock, so moving that
        // variable and calling tick() replaces real waiting.
        auto card = std::make_unique<BrowserLiveCardView>(
            BrowserLiveCard::make(viewer, QStringLiteral("https://shop.example/cart"),
                                  QStringLiteral("2025-01-01T10:00:00Z"), false),
            [&] { ++expand; }, [&] { return clock; });
        card->resize(480, card->heightForWidth(480));
        card->show();
        QCOMPARE(card->statusPill()->status().text, QStringLiteral("LIVE \u00B7 0:59"));
        QCOMPARE(m_made.size(), 1);
        QCOMPARE(m_made[0]->loaded, QStringList{embedded.toString()});
        // The picture is 4:3 and the rest keeps its height: 80 pixels less width takes 80 * 3 / 4
        // = 60 off the height.
        QCOMPARE(card->heightForWidth(480) - card->heightForWidth(400), 60);
        QVERIFY(card->watchButton()->isVisible());
        QTest::mouseClick(card->watchButton(), Qt::LeftButton);
        QCOMPARE(expand, 1);
        QTest::mouseClick(card->openButton(), Qt::LeftButton);
        QCOMPARE(m_opened, QList<QUrl>{QUrl(viewer)});

        clock = clock.addSecs(359); // 10:04:59.1: 299.1 s past the expiry
        card->tick();
        QCOMPARE(card->statusPill()->status().text, QStringLiteral("LIVE \u00B7 0:00"));
        // A row made again for the message goes on from this card's clock.
        const QVariant state = card->rowViewState();
        // Now 10:05:00.1, which is 300.1 s past the expiry. At 299.1 s the card was still live at
        // 0:00, so it ends about five minutes after the expiry, not at it.
        clock = clock.addSecs(1);
        card->tick();
        QVERIFY(card->isEnded());
        QCOMPARE(card->statusPill()->status().text, QStringLiteral("ENDED"));
        QVERIFY(!card->watchButton()->isVisible());
        QVERIFY(card->endedView()->isVisible());
        // No events run between the tick and this check, so the view must be deleted within tick()
        // itself; a deferred deletion would fail here.
        QVERIFY(!m_made[0]); // an ended card shows no picture
        QVERIFY(!card->timer()->isStarted());
        // Once ended, the card's time stands still: a minute more on the clock and another tick
        // leave now() unchanged.
        const QDateTime stopped = card->now();
        clock = clock.addSecs(60);
        card->tick();
        QCOMPARE(card->now(), stopped);
        QVERIFY(card->openButton());
        // The start button opens the shop address the card was made with, not the viewer's.
        QTest::mouseClick(card->startButton(), Qt::LeftButton);
        QCOMPARE(m_opened.last(), QUrl(QStringLiteral("https://shop.example/cart")));

        m_made.clear();
        clock = QDateTime(QDate(2025, 1, 1), QTime(10, 4, 0), Qt::UTC);
        BrowserLiveCardView again(BrowserLiveCard::make(viewer, std::nullopt, QStringLiteral("2025-01-01T10:00:00Z"), false),
                                  {}, [&] { return clock; });
        again.restoreRowViewState(state);
        QCOMPARE(again.now(), QDateTime(QDate(2025, 1, 1), QTime(10, 4, 0), Qt::UTC));
        // An empty expand action means no watch button at all, unlike the ended card above, which
        // only hides its own.
        QVERIFY(!again.watchButton());
    }

    // In a column, as a transcript's row or a page holds it: its header and picture show.
    void theCardInAColumn()
    {
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* card = new BrowserLiveCardView(BrowserLiveCard::make(viewer, std::nullopt, std::nullopt, false), [] {});
        // The layout puts the card under the page, which then deletes it.
        column->addWidget(card);
        // The stretch takes the spare height, so the card is not pulled taller to fill the page.
        column->addStretch();
        page.resize(560, 480);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(card->statusPill()->isVisible());
        QVERIFY(card->height() >= card->heightForWidth(card->width()));
        // The same integer division as the layout's 4:3 rule, so odd widths round down.
        QCOMPARE(card->picture()->height(), card->picture()->width() * 3 / 4);
    }

    // Ended by its marker at once; without a web address no picture, and the buttons only
    // for what is one.
    void anEndedCardAndOneWithoutAddresses()
    {
        BrowserLiveCardView ended(BrowserLiveCard::make(viewer, QStringLiteral("javascript:alert(1)"), std::nullopt, true),
                                  [] {});
        QVERIFY(ended.isEnded());
        // This card is never shown, so isVisible() would be false for every part. isHidden() tells
        // what was explicitly hidden.
        QVERIFY(ended.watchButton()->isHidden());
        QVERIFY(!ended.endedView()->isHidden());
        // A javascript: address is not a web address, so there is no start button, while the
        // viewer's https address still gets its open button.
        QVERIFY(!ended.startButton());
        QVERIFY(ended.openButton());
        QVERIFY(m_made.isEmpty());

        BrowserLiveCardView none(BrowserLiveCard::make(QStringLiteral("file:///vnc.html"), std::nullopt, std::nullopt, false),
                                 [] {});
        QVERIFY(!none.isEnded());
        QVERIFY(!none.picture());
        QVERIFY(!none.openButton());
        // Without an expiry there is nothing to count down, so the pill has no time after the
        // word.
        QCOMPARE(none.statusPill()->status().text, QStringLiteral("LIVE"));
        QVERIFY(m_made.isEmpty());
    }
};

int main(int argc, char** argv)
{
    // Widgets need the application object first. The test object is declared after it and so is
    // destroyed before it.
    QApplication app(argc, argv);
    TestLiveBrowserViews test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LiveBrowserViews.moc"
