// The Services panel where it lives: the owner opens an employee's chat in the signed-in main
// window and its header's Services pill. The rows read their state, the search leaves the first
// four alone, the trail lists the pages the cloud browser visited; picking LinkedIn asks to
// switch the browser's engine (Cancel sends nothing), "Switch and continue" opens the sign-in
// in the side panel and closes the popovers; once the viewer reports the site, the row reads
// "Signed in". A refused sign-in leaves the popover open with its failure; one under way
// outlives the popover it was started from.

#include "ProjectWorkspaceWindow.h"
#include "WebEngineTestSupport.h"

#include "Models/Channels/BrowserServiceCatalog.h"
#include "ViewModels/Channels/ChatConnectionsModel.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Channels/OnlineServicesPanel.h"
#include "Views/Channels/ServiceLoginRow.h"
#include "Views/ChatScreen/ChatHeaderView.h"
#include "Views/ChatScreen/ChatView.h"
#include "Views/SidePanel/AgentLiveBrowserPanelView.h"
#include "Views/SidePanel/LiveStatusPill.h"
#include "Views/SidePanel/SidePanelHost.h"
#include "Views/Tools/HeaderPillPanel.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/SettingsPanel.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/TokenLabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int pageTimeoutMs = 30'000; // a cold browser start on a busy machine
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const std::string computerPath = "/api/v2/user/computer";

ChatHeaderView* openChat(ProjectWorkspaceWindow& w, const QString& agent)
{
    MainView* main = w.main();
    if (!main || !QTest::qWaitFor([&] { return main->sidebar()->rowFor(agent); }, 5000))
        return nullptr;
    QTest::mouseClick(main->sidebar()->rowFor(agent), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return main->detailKind() == MainView::DetailKind::Conversation; }, 5000))
        return nullptr;
    auto* chat = qobject_cast<ChatView*>(main->detailScreen());
    ChatHeaderView* header = chat ? chat->header() : nullptr;
    if (!header || !QTest::qWaitFor([&] {
            return header->pill(QStringLiteral("Services"))
                   || header->overflowLabels().contains(QStringLiteral("Services"));
        }, 5000))
        return nullptr;
    return header;
}

OnlineServicesPanel* openServices(ChatHeaderView* header)
{
    if (QAbstractButton* pill = header->pill(QStringLiteral("Services")); pill && pill->isVisible())
        QTest::mouseClick(pill, Qt::LeftButton);
    else
        header->openOverflowEntry(QStringLiteral("Services"));
    auto* panel = header->popover() ? qobject_cast<OnlineServicesPanel*>(header->popover()->panel()) : nullptr;
    if (panel && !QTest::qWaitFor([panel] { return !panel->model().isLoading(); }, 5000))
        return nullptr;
    return panel;
}

QStringList ids(const QList<ServiceLoginRow*>& rows)
{
    QStringList out;
    for (const ServiceLoginRow* row : rows)
        out << row->serviceId();
    return out;
}

QPushButton* button(AlertBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

// The engine question once it is up as the application's modal window.
AlertBox* questionUp(OnlineServicesPanel* panel)
{
    if (!QTest::qWaitFor([panel] {
            return panel->switchQuestion() && QApplication::activeModalWidget() == panel->switchQuestion();
        }, 5000))
        return nullptr;
    return panel->switchQuestion();
}

size_t computerPosts(const ProjectWorkspaceWindow& w, const char* action)
{
    size_t n = 0;
    for (const auto& request : w.f.server.requests("POST", computerPath))
        if (request.body.find(std::string("\"action\":\"") + action + "\"") != std::string::npos
            || request.body.find(std::string("\"action\": \"") + action + "\"") != std::string::npos)
            ++n;
    return n;
}

} // namespace

class tst_OnlineServicesPanel : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase() { useScratchSettings(m_settings.path(), QStringLiteral("tst_OnlineServicesPanel")); }
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    void signingInToLinkedIn()
    {
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        ChatHeaderView* header = openChat(w, ada);
        QVERIFY(header);
        QPointer<OnlineServicesPanel> panel = openServices(header);
        QVERIFY(panel);
        QCOMPARE(panel->size(), QSize(410, 570));
        QCOMPARE(panel->frame()->titleLabel()->text(), QStringLiteral("Social networks"));
        QCOMPARE(panel->frame()->subtitleLabel()->text(), QStringLiteral("Sign in with the employee browser"));
        QCOMPARE(ids(panel->primaryRows()), (QStringList{"telegram-web", "whatsapp", "linkedin", "x"}));
        QCOMPARE(panel->moreHeading()->text(), QStringLiteral("MORE"));
        QCOMPARE(panel->searchField()->placeholderText(), QStringLiteral("Search services"));
        QCOMPARE(panel->shownMoreRows().size(), 14);
        QVERIFY(panel->errorText().isEmpty());

        // The stand-in hands LinkedIn's and Instagram's sites over; X is not signed in.
        ServiceLoginRow* linkedin = panel->row(QStringLiteral("linkedin"));
        QCOMPARE(linkedin->statusText(), QStringLiteral("Browser open \u2014 sign-in not verified"));
        QCOMPARE(linkedin->markToken(), Theme::warning);
        QCOMPARE(linkedin->toolTip(), QStringLiteral("Open linkedin.com in the employee browser"));
        QCOMPARE(panel->row(QStringLiteral("x"))->statusText(), QStringLiteral("x.com"));
        QCOMPARE(panel->row(QStringLiteral("x"))->markToken(), Theme::textFaint);

        // Thirty visited pages: twelve rows under Ada's name.
        QVERIFY(panel->trailHeading()->isVisible());
        QCOMPARE(panel->trailHeading()->text(), QStringLiteral("WHERE ADA HAS BEEN"));
        QCOMPARE(panel->trailRows().size(), 12);
        QCOMPARE(panel->trailRows().first()->toolTip(), QStringLiteral("https://www.example.com/pricing#0"));

        // The search keeps the first four, and the model keeps the text for the next opening.
        panel->searchField()->setFocus();
        QTest::keyClicks(panel->searchField(), QStringLiteral("  GOOGLE  "));
        QCOMPARE(ids(panel->shownMoreRows()), (QStringList{"google", "google-maps", "google-ads"}));
        QCOMPARE(panel->primaryRows().size(), 4);
        for (ServiceLoginRow* row : panel->primaryRows())
            QVERIFY(row->isVisible());
        panel->searchField()->clear();
        QTest::keyClicks(panel->searchField(), QStringLiteral("myspace"));
        QVERIFY(panel->shownMoreRows().isEmpty());
        QVERIFY(panel->moreHeading()->isVisible() && panel->searchField()->isVisible());
        QTest::keyClick(panel->searchField(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(panel->searchField(), Qt::Key_Backspace);
        QCOMPARE(panel->shownMoreRows().size(), 14);

        // LinkedIn: the cloud browser runs another engine, so the question comes first.
        QPointer<ToolPopover> popover = header->popover();
        QTest::mouseClick(linkedin, Qt::LeftButton);
        QPointer<AlertBox> question = questionUp(panel);
        QVERIFY(question);
        QCOMPARE(question->text(), QStringLiteral("Switch cloud browser?"));
        QCOMPARE(question->message(),
                 QStringLiteral("Online sign-in uses Varnel\u2019s self-hosted browser. Switching browser engines "
                                "clears the current engine\u2019s saved profile and active session."));
        QVERIFY(AlertBox::isDestructive(button(question, QStringLiteral("Switch and continue"))));
        QVERIFY(button(question, QStringLiteral("Cancel")));
        QCOMPARE(question->parentWidget(), w.root->window());
        QTRY_VERIFY(popover && popover->isAside());
        QVERIFY(panel); // kept while it steps aside

        // Escape sends nothing; the popover comes back and the same pick asks again.
        QTest::keyClick(question, Qt::Key_Escape);
        QTRY_VERIFY(!question);
        QTRY_VERIFY(popover && popover->isVisible());
        QVERIFY(!panel->model().pendingProviderSwitch());
        QCOMPARE(computerPosts(w, "set-provider") + computerPosts(w, "open"), size_t(0));
        QTest::mouseClick(linkedin, Qt::LeftButton);
        question = questionUp(panel);
        QVERIFY(question);
        QTest::mouseClick(button(question, QStringLiteral("Cancel")), Qt::LeftButton);
        QTRY_VERIFY(!question);
        QTRY_VERIFY(popover && popover->isVisible());
        QCOMPARE(computerPosts(w, "set-provider") + computerPosts(w, "open"), size_t(0));

        QTest::mouseClick(linkedin, Qt::LeftButton);
        QVERIFY(questionUp(panel));
        QTest::mouseClick(button(panel->switchQuestion(), QStringLiteral("Switch and continue")), Qt::LeftButton);

        // The live view shows the sign-in; every header popover has closed.
        SidePanelHost* host = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((host = w.main()->sidePanelHost()) && host->liveView(), 10000);
        QCOMPARE(host->liveView()->selection().title, std::optional<QString>(QStringLiteral("Sign in to LinkedIn")));
        QCOMPARE(host->liveView()->agentLabel()->text(), QStringLiteral("Sign in to LinkedIn"));
        QCOMPARE(host->liveView()->statusPill()->status().text, QStringLiteral("SIGN IN"));
        QTRY_VERIFY(!popover);
        QVERIFY(!header->popover());
        QCOMPARE(computerPosts(w, "set-provider"), size_t(1));
        QCOMPARE(computerPosts(w, "open"), size_t(1));

        // The viewer reports LinkedIn's site as signed in: reopened, the row says so.
        QTRY_VERIFY_WITH_TIMEOUT(w.f.server.requests("GET", "/live/sess-1/vnc.html").size() >= 1, pageTimeoutMs);
        panel = openServices(header);
        QVERIFY(panel);
        QTRY_VERIFY_WITH_TIMEOUT(panel->row(QStringLiteral("linkedin"))->statusText() == QStringLiteral("Signed in"),
                                 pageTimeoutMs);
        QCOMPARE(panel->row(QStringLiteral("linkedin"))->markToken(), Theme::success);
        QVERIFY(!panel->model().requiresSelfHostedSwitch()); // the next pick opens at once
    }

    // A refused sign-in: the popover comes back with the row's spinner while it is tried, then
    // the failure in its strip; nothing opens in the side panel.
    void aRefusedSignInStaysInThePopover()
    {
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        HeldReply held;
        w.holdReplies("POST", computerPath, held, QStringLiteral("The cloud browser is busy"));
        ChatHeaderView* header = openChat(w, ada);
        QVERIFY(header);
        OnlineServicesPanel* panel = openServices(header);
        QVERIFY(panel);
        QPointer<ToolPopover> popover = header->popover();
        ServiceLoginRow* x = panel->row(QStringLiteral("x"));
        QTest::mouseClick(x, Qt::LeftButton);
        QVERIFY(questionUp(panel));
        QTest::mouseClick(button(panel->switchQuestion(), QStringLiteral("Switch and continue")), Qt::LeftButton);
        QTRY_VERIFY(popover && popover->isVisible());
        QVERIFY(x->spinnerShown());
        QVERIFY(x->isEnabled());
        QVERIFY(!panel->row(QStringLiteral("linkedin"))->spinnerShown());
        held.release();
        QTRY_COMPARE(panel->errorText(), QStringLiteral("The cloud browser is busy"));
        QVERIFY(!x->spinnerShown());
        QCOMPARE(header->popover(), popover.data());
        QVERIFY(!w.main()->sidePanelHost() || !w.main()->sidePanelHost()->liveView());
        QCOMPARE(computerPosts(w, "open"), size_t(0)); // no session after a failed switch
    }

    // The sign-in belongs to the model: closing the popover while it opens does not stop it.
    void aSignInOutlivesItsPopover()
    {
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        HeldReply held;
        w.holdReplies("POST", computerPath, held);
        ChatHeaderView* header = openChat(w, ada);
        QVERIFY(header);
        OnlineServicesPanel* panel = openServices(header);
        QVERIFY(panel);
        QPointer<ToolPopover> popover = header->popover();
        QTest::mouseClick(panel->row(QStringLiteral("whatsapp")), Qt::LeftButton);
        QVERIFY(questionUp(panel));
        QTest::mouseClick(button(panel->switchQuestion(), QStringLiteral("Switch and continue")), Qt::LeftButton);
        QTRY_VERIFY(popover && popover->isVisible());
        header->panelPill(QStringLiteral("Services"))->setOpen(false);
        QTRY_VERIFY(!popover);
        held.release();
        SidePanelHost* host = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((host = w.main()->sidePanelHost()) && host->liveView(), 10000);
        QCOMPARE(host->liveView()->selection().title, std::optional<QString>(QStringLiteral("Sign in to WhatsApp")));
    }

    // A trail row hands only a web address to the user's browser, never the side panel.
    void aTrailRowOpensInTheBrowser()
    {
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        ChatHeaderView* header = openChat(w, ada);
        QVERIFY(header);
        OnlineServicesPanel* panel = openServices(header);
        QVERIFY(panel);
        QList<QUrl> opened;
        AddressOpener::setOpener([&opened](const QUrl& url) { opened.append(url); });
        QTest::mouseClick(panel->trailRows().at(1), Qt::LeftButton);
        AddressOpener::setOpener({});
        QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("https://news.ycombinator.com/#1"))}));
        QVERIFY(!w.main()->sidePanelHost() || !w.main()->sidePanelHost()->liveView());
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    qputenv("XDG_CACHE_HOME", data.filePath(QStringLiteral("cache")).toUtf8());
    setWebEngineSwitchesForTests();
    QApplication app(argc, argv);
    tst_OnlineServicesPanel test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_OnlineServicesPanel.moc"
