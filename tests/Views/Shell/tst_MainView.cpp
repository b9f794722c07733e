/*
 * Drives the main window, and in the last tests the root window from sign-in on, the way a user
 * does: state is set through the view models, clicks and keys go to real widgets, and results are
 * read from widgets, settings and the requests a local server received. The earlier tests build a
 * Harness with scripted replies; those under "The whole way through" sign in against a service
 * filled from a seed file. The detail area follows the navigation state through the event loop, or
 * at once when a test calls syncDetailNow(). Settings, the notification hub and the openers are
 * shared by the whole process, so settings are cleared before each test and scope guards put the
 * openers back.
 */
#include "BrowserWithoutWebEngine.h"
#include "HeldReply.h"
#include "App/Shell/ShellWiring.h"
#include "Models/Text/OutsideName.h"
#include "Net/Stream/SSEClient.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "StandInChatStore.h"
#include "StandInFixture.h"
#include "ShownWidget.h"
#include "TestSupport.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Artifacts/QuickLookController.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Foundation/LocalFileOpener.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Account/AuthView.h"
#include "Views/Transcript/ChatArtifactCardView.h"
#include "Views/Artifacts/ChatArtifactPreviewView.h"
#include "Views/ChatScreen/ChatHeaderView.h"
#include "Views/ChatScreen/ChatView.h"
#include "Views/ChatScreen/NewChatComposeView.h"
#include "Views/Composer/ChatComposerView.h"
#include "Views/Creation/CreateAgentView.h"
#include "Views/Creation/CreateFlowFooter.h"
#include "Views/Creation/DescribeStepView.h"
#include "Views/Creation/ReviewStepView.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/Shell/MainView.h"
#include "Views/Shell/RootView.h"
#include "Views/SidePanel/InAppBrowserView.h"
#include "Views/SidePanel/SidePanelHost.h"
#include "Views/SidePanel/SidePanelResizeHandle.h"
#include "Views/Sidebar/AgentSidebarView.h"
#include "Views/Sidebar/NewAgentButton.h"
#include "Views/Sidebar/NewTeamButton.h"
#include "Views/Sidebar/SidebarRow.h"
#include "Views/Sidebar/SidebarSearchField.h"
#include "Views/Sidebar/SidebarSectionHeader.h"
#include "Views/Sidebar/SidebarTabBar.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ErrorStrip.h"
#include "Views/Widgets/HeaderPillButton.h"
#include "Views/Widgets/SymbolButton.h"
#include "WatchedPicture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <atomic>
#include <limits>

using namespace std::chrono_literals;

namespace {

// One entry for each case the tests tell apart: an orchestrator and a member that share the group
// Sales and so form the item "team:sales", an employee without a group who has four unread
// messages, and an agent whose preset_kind is model_chat, which the chat tab lists and opens by
// default.
const char* directoryJson = R"({"agents": [
  {"id": "o-lead", "name": "Sales Lead", "agent_type": "employee", "is_orchestrator": true, "status": "active",
   "agent_group": "Sales"},
  {"id": "m-ann", "name": "ann-sales", "agent_type": "employee", "status": "active", "agent_group": "Sales"},
  {"id": "e-joanna", "name": "Joanna", "agent_type": "employee", "status": "active"},
  {"id": "c-quick", "name": "Quick questions", "agent_type": "employee", "preset_kind": "model_chat",
   "status": "active"}
], "unread": {"e-joanna": 4}})";

// Parses the same JSON the loopback server sends, so a test can apply the directory by hand and go
// on without showing the window or waiting for a request.
AgentsListResponse directoryReply()
{
    return AgentsListResponse::fromJson(QJsonDocument::fromJson(directoryJson).object());
}

// The default argument gives an account with a full name; std::nullopt gives one without, which is
// how the footer test reaches the fallback text.
User sampleUser(std::optional<QString> fullName = QStringLiteral("Maya Lindqvist"))
{
    User u;
    u.id = QStringLiteral("u1");
    u.email = QStringLiteral("maya@northwind.studio");
    u.fullName = std::move(fullName);
    return u;
}

// Signs in with the seeded account through the sign-in screen, as a user does; `main` is
// the main window that follows, with motion reduced.
void signInThroughTheScreen(RootView& root, SessionViewModel& session, MainView*& main)
{
    root.resize(1280, 800);
    root.show();
    runTask(session.bootstrap());
    // The screen changes through the event loop, so it is polled both here and after the submit
    // click before content() is cast to the type that goes with it.
    QTRY_COMPARE(root.screen(), RootView::Screen::SignIn);
    auto* auth = qobject_cast<AuthView*>(root.content());
    QVERIFY(auth);
    QTest::keyClicks(auth->emailField(), QStringLiteral("maya.lindqvist@example.com"));
    QTest::keyClicks(auth->passwordField(), QStringLiteral("orvane-demo-7421"));
    QTest::mouseClick(auth->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(root.screen(), RootView::Screen::Main);
    // Set only once the main screen is up. The QVERIFY and QTRY macros return from this helper
    // alone, so after an earlier failure `main` still holds the caller's nullptr, and the
    // QVERIFY(main) that follows the call ends the test itself.
    main = qobject_cast<MainView*>(root.content());
    QVERIFY(main);
    main->setReduceMotion(true);
}

// The main window over a loopback server that answers the start-up load with the sample
// directory and no projects.
struct Harness {
    // Declared first and therefore destroyed last: the session is built over its client, and the
    // view over the session.
    LoopbackFixture loop;
    std::unique_ptr<SessionViewModel> session;
    std::unique_ptr<MainView> view;

    explicit Harness(int width = 1280, std::optional<QString> fullName = QStringLiteral("Maya Lindqvist"))
    {
        // Both routes are scripted before the session and the view exist, so whatever they ask for
        // first already has its answer.
        loop.server.script("GET", "/api/v2/projects", {200, R"({"projects": []})"});
        loop.server.script("GET", "/api/v2/custom-agents", {200, directoryJson});
        session = std::make_unique<SessionViewModel>(AuthService(*loop.client));
        view = std::make_unique<MainView>(*session, mainWindowModels(*session), sampleUser(std::move(fullName)));
        // The tests compare widths and positions straight after a click or a resize, so changes
        // have to land without an animation in between.
        view->setReduceMotion(true);
        view->resize(width, 800);
    }
    // Takes things down from the user of an object to the object used: the view first, since it
    // was given the session, then the session, since it works over the loop's client. Work the two
    // left in the event queue is then run while the server and the client still exist, before the
    // members are destroyed.
    ~Harness()
    {
        view.reset();
        session.reset();
        drainEvents();
    }
    AgentListViewModel& vm() const { return view->agentsVM(); }
    // Shows the window and waits for the start-up load.
    void start()
    {
        view->show();
        // A timeout here returns from start() only; the test function goes on with an empty
        // directory and fails at its own checks as well.
        QTRY_VERIFY(!vm().directory().agents().isEmpty());
        // Brings the detail area up to date at once, so that a test can read detailKind() and
        // detailScreen() right after start().
        view->syncDetailNow();
    }
};

// Turns a kind into the text used in the data tables, so a failed comparison prints words rather
// than numbers. The switch has no default, which lets a compiler with switch warnings on point out
// a kind added later; the empty string below is reached only by a value that none of the cases
// names.
QString kindName(MainView::DetailKind kind)
{
    switch (kind) {
    case MainView::DetailKind::CreateProject:
        return QStringLiteral("create project");
    case MainView::DetailKind::Project:
        return QStringLiteral("project");
    case MainView::DetailKind::CreateAgent:
        return QStringLiteral("create agent");
    case MainView::DetailKind::NewChat:
        return QStringLiteral("new chat");
    case MainView::DetailKind::Marketplace:
        return QStringLiteral("marketplace");
    case MainView::DetailKind::Conversation:
        return QStringLiteral("conversation");
    case MainView::DetailKind::None:
        return QStringLiteral("none");
    }
    return {};
}

// Puts the kind and, for a chat, the identity of its backend into one text, so that a single
// comparison checks both: "conversation:e-joanna" for that employee's chat, plain "marketplace"
// for the marketplace. Opening the wrong chat thus fails even though the kind is right.
QString detailSummary(const MainView& view)
{
    QString out = kindName(view.detailKind());
    if (auto* chat = qobject_cast<ChatView*>(view.detailScreen()))
        out += QLatin1Char(':') + chat->backend().id();
    return out;
}

// What is wrong with the sidebar's list as the user sees it, empty when nothing: each entry
// of `order` (a section's identity, "__…", for its header, else an item's identity), in
// this order one under the other, must show whole inside the list's viewport without
// overlapping the one above, be what the window finds under its centre (nothing laid over
// it), and no other row or header of the list may show.
QString listProblems(const AgentSidebarView& sidebar, const QStringList& order)
{
    auto* scroll = sidebar.findChild<QAbstractScrollArea*>();
    if (!scroll)
        return QStringLiteral("no list");
    QWidget* viewport = scroll->viewport();
    QWidget* top = sidebar.window();
    QStringList problems;
    QSet<const QWidget*> expected;
    // One past the lowest pixel row taken so far. The smallest int lets the first entry stand at
    // any height.
    int bottom = std::numeric_limits<int>::min();
    for (const QString& id : order) {
        // The prefix decides where to look: "__teams" is a header, while "team:growth" or a bare
        // identity is a row.
        QWidget* widget = id.startsWith(QLatin1String("__")) ? static_cast<QWidget*>(sidebar.sectionHeader(id))
                                                              : sidebar.rowFor(id);
        if (!widget) {
            problems << id + QStringLiteral(": missing");
            // A missing or hidden entry has no place worth measuring, so the remaining checks are
            // skipped for it alone. The loop goes on, and one failed run names everything that is
            // wrong rather than the first thing.
            continue;
        }
        expected.insert(widget);
        if (!widget->isVisible()) {
            problems << id + QStringLiteral(": hidden");
            continue;
        }
        // The entry's rectangle in the viewport's coordinates. contains() asks for the whole
        // rectangle, so a row cut off by the edge of the list counts as outside, just like one
        // scrolled out of sight.
        const QRect place(widget->mapTo(viewport, QPoint()), widget->size());
        if (place.isEmpty() || !viewport->rect().contains(place))
            problems << id + QStringLiteral(": outside the list at %1,%2 %3x%4")
                                 .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
        if (place.top() < bottom)
            problems << id + QStringLiteral(": over the entry above it");
        // QRect::bottom() is top + height - 1, so one is added: an entry at 0 that is 30 high has
        // bottom 29, and the next may start at 30 without overlap. The maximum keeps the lowest
        // edge even when an entry turns up above an earlier one.
        bottom = std::max(bottom, place.bottom() + 1);
        const QPoint centre = widget->mapTo(top, widget->rect().center());
        // The question goes to the top-level window, not to the list, so that something laid over
        // the list from outside it is found too. The answer may be the entry itself or one of its
        // children, such as a label; both count as the entry. No hit at all is a problem as well,
        // reported as "nothing".
        QWidget* hit = top->childAt(centre);
        if (hit != widget && !widget->isAncestorOf(hit))
            problems << id + QStringLiteral(": covered by a %1").arg(hit ? QLatin1String(hit->metaObject()->className())
                                                                          : QLatin1String("nothing"));
    }
    // The reverse check: rows and headers that are visible but not in `order`. With an empty
    // `order` this loop alone does the work, which is how the search test asks for a list that
    // shows nothing.
    for (QWidget* shown : viewport->findChildren<QWidget*>()) {
        const bool entry = qobject_cast<SidebarRow*>(shown) || qobject_cast<SidebarSectionHeader*>(shown);
        if (entry && shown->isVisible() && !expected.contains(shown))
            problems << QStringLiteral("an unexpected %1 shows").arg(QLatin1String(shown->metaObject()->className()));
    }
    return problems.join(QStringLiteral("; "));
}

// A click where the user points, on whatever the window shows there.
void clickInWindow(QWidget* top, const QPoint& at)
{
    // childAt() gives null where no child covers the point, and the window itself then takes the
    // click. mouseClick() expects a position in the target's own coordinates, hence the mapping
    // from the window's.
    QWidget* target = top->childAt(at);
    if (!target)
        target = top;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(top, at));
}

// A click on the middle of an entry of the list, through the window.
void clickEntry(QWidget* entry)
{
    // rowFor() gives null for an entry the sidebar does not have. The macro marks the test as
    // failed and returns from this helper only, before the pointer is used.
    QVERIFY(entry);
    // QTest::mouseClick() on the entry would deliver the click even if another widget lay over it.
    // Going through the window hits what is really on top, so a covered row does not open its chat
    // and the test notices.
    clickInWindow(entry->window(), entry->mapTo(entry->window(), entry->rect().center()));
}

} // namespace

// The slots run in the order they are declared, and init() and cleanup() surround each data row as
// well as each plain test. What one row stores, such as a hidden sidebar or a panel width, is
// therefore gone before the next row starts.
class TestMainView : public QObject {
    Q_OBJECT
    QTemporaryDir m_settingsDir;

private Q_SLOTS:
    // Runs the events a finished test left behind, so they are not handled in the middle of the
    // next one.
    void cleanup() { drainEvents(); }
    void initTestCase()
    {
        // This runs once, before the first init(). The order matters: init() clears whatever store
        // QSettings points to, so the scratch store must be in place by then, or the user's own
        // settings would be emptied.
        useScratchSettings(m_settingsDir.path(), QStringLiteral("tst_MainView"));
        browseWithoutWebEngine();
    }

    // The sidebar's collapse, the panel's width and the expanded teams are all read from settings;
    // tests that expect the starting layout, such as a panel 520 wide, rely on finding none
    // stored.
    void init() { QSettings().clear(); }

    // ---- Detail area -------------------------------------------------------------------------

    void detailPrecedence_data()
    {
        // Each row lists states that hold together, and the expected text names the screen that
        // wins. Read together the rows give this ranking: project wizard, open project, employee
        // creation, new-chat composer, marketplace, selected conversation.
        QTest::addColumn<QStringList>("state");
        QTest::addColumn<QString>("detail");
        QTest::newRow("the project wizard beats an open project")
            << QStringList{"creatingProject", "project", "creatingAgent", "composing", "marketplace"} << "create project";
        QTest::newRow("an open project beats the marketplace") << QStringList{"project", "marketplace", "creatingAgent"}
                                                               << "project";
        QTest::newRow("employee creation beats the composer") << QStringList{"creatingAgent", "composing"}
                                                              << "create agent";
        QTest::newRow("the composer beats the marketplace") << QStringList{"composing", "marketplace"} << "new chat";
        QTest::newRow("the marketplace beats a selection") << QStringList{"select:e-joanna", "marketplace"}
                                                           << "marketplace";
        QTest::newRow("the selected conversation") << QStringList{"select:e-joanna"} << "conversation:e-joanna";
        QTest::newRow("a team conversation") << QStringList{"select:team:sales"} << "conversation:team:sales";
        // Nothing is selected by hand here; the switch to the chat tab alone brings up c-quick,
        // the one model_chat agent of the sample directory.
        QTest::newRow("else the default one") << QStringList{"tab:chat"} << "conversation:c-quick";
        // "no chats" is not a navigation state. It makes the test take the model_chat agents out
        // of the reply before it is applied, so the chat tab has nothing to open by default.
        QTest::newRow("an empty chat tab shows nothing") << QStringList{"tab:chat", "no chats"} << "none";
    }
    void detailPrecedence()
    {
        QFETCH(QStringList, state);
        QFETCH(QString, detail);
        Harness h;
        AgentListViewModel& vm = h.vm();
        AgentsListResponse reply = directoryReply();
        if (state.contains(QStringLiteral("no chats")))
            reply.agents.removeIf([](const Agent& a) { return a.presetKind() == QLatin1String("model_chat"); });
        vm.directory().applyPrefetched(reply);
        // A window nobody has clicked in yet stands in employee creation, which would win over the
        // composer, the marketplace and a selection. Both values are reset so that each row starts
        // from nothing.
        vm.navigation().setCreatingAgent(false);
        vm.navigation().setSelectedId(std::nullopt);
        // The states are applied in the order of the row. "select:" is seven characters long, so
        // mid(7) of "select:team:sales" leaves "team:sales". "no chats" matches none of the
        // branches; it has already done its work on the reply above.
        for (const QString& s : state) {
            if (s == QLatin1String("creatingProject"))
                vm.navigation().setCreatingProject(true);
            else if (s == QLatin1String("project"))
                vm.navigation().setSelectedProjectSlug(QStringLiteral("shop"));
            else if (s == QLatin1String("creatingAgent"))
                vm.navigation().setCreatingAgent(true);
            else if (s == QLatin1String("composing"))
                vm.navigation().setComposingNewChat(true);
            else if (s == QLatin1String("marketplace"))
                vm.navigation().setShowingMarketplace(true);
            else if (s.startsWith(QLatin1String("select:")))
                vm.navigation().setSelectedId(s.mid(7));
            else if (s == QLatin1String("tab:chat"))
                vm.navigation().setTab(SidebarTab::Chat);
        }
        h.view->syncDetailNow();
        QCOMPARE(detailSummary(*h.view), detail);
    }

    void aWaitingFirstMessageGoesToOneChatOnly()
    {
        Harness h;
        h.vm().directory().applyPrefetched(directoryReply());
        h.vm().navigation().setCreatingAgent(false);
        // The spaces and the line end around the text are there on purpose: the chat screen must
        // get "Draft the newsletter" without them.
        h.vm().navigation().setPendingFirstMessage(QStringLiteral("  Draft the newsletter \n"));
        h.vm().navigation().setSelectedId(QStringLiteral("c-quick"));
        h.view->syncDetailNow();
        auto* first = qobject_cast<ChatView*>(h.view->detailScreen());
        QVERIFY(first);
        QCOMPARE(first->initialMessage(), std::optional(QStringLiteral("Draft the newsletter")));
        // Making the chat screen takes the text out of the navigation state. If it stayed there,
        // the chat opened next would receive the same message, which the second half of the test
        // rules out.
        QVERIFY(!h.vm().navigation().pendingFirstMessage());
        h.vm().navigation().setSelectedId(QStringLiteral("e-joanna"));
        h.view->syncDetailNow();
        auto* second = qobject_cast<ChatView*>(h.view->detailScreen());
        QVERIFY(second && second != first);
        QVERIFY(!second->initialMessage());
    }

    // A chat whose request answers 401 signs the session out.
    void aChatAnswering401SignsOut()
    {
        Harness h;
        // Only the chat's own route answers 401; the start-up routes keep their 200. The check
        // after start() shows that loading the directory left the session signed in, so the later
        // sign-out comes from opening the chat.
        h.loop.server.script("GET", "/api/v2/custom-agents/e-joanna/chat", {401, R"({"detail":"expired"})"});
        h.start();
        QVERIFY(h.session->status() != SessionViewModel::Status::LoggedOut);
        h.vm().navigation().setCreatingAgent(false);
        h.vm().navigation().setSelectedId(QStringLiteral("e-joanna"));
        h.view->syncDetailNow();
        QVERIFY(qobject_cast<ChatView*>(h.view->detailScreen()));
        // The answer arrives through the event loop, some time after the screen has been made, so
        // the status is polled.
        QTRY_COMPARE(h.session->status(), SessionViewModel::Status::LoggedOut);
    }

    void tabRule_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("after");
        // Before each switch: employee creation, the composer, the project wizard and an
        // open project, with nothing selected.
        QTest::newRow("chat") << int(SidebarTab::Chat)
                              << QStringList{"composing", "select:c-quick"};
        // Each tab keeps the mode that belongs to it and drops those of the others. Here the
        // composer, the project wizard and the open project go, employee creation stays, and since
        // nothing was selected the tab selects the team.
        QTest::newRow("employees") << int(SidebarTab::Agents)
                                   << QStringList{"creatingAgent", "select:team:sales"};
        // The projects tab keeps both of its own states, the wizard and the open project, and
        // selects nothing in the directory.
        QTest::newRow("projects") << int(SidebarTab::Projects)
                                  << QStringList{"creatingProject", "project:shop"};
    }
    void tabRule()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, after);
        Harness h;
        AgentListViewModel& vm = h.vm();
        vm.directory().applyPrefetched(directoryReply());
        // Starts from a tab other than the one under test, so that the second setTab() is a real
        // change. The states are set only after this first switch, because a switch drops some of
        // them.
        vm.navigation().setTab(tab == int(SidebarTab::Projects) ? SidebarTab::Chat : SidebarTab::Projects);
        vm.navigation().setSelectedId(std::nullopt);
        vm.navigation().setCreatingAgent(true);
        vm.navigation().setComposingNewChat(true);
        vm.navigation().setCreatingProject(true);
        vm.navigation().setSelectedProjectSlug(QStringLiteral("shop"));
        vm.navigation().setTab(SidebarTab(tab));
        // The states are collected in one fixed order, the same in which the rows list them. Whole
        // lists are compared, so a state that should have been dropped fails the test just as a
        // lost one does.
        QStringList state;
        if (vm.navigation().creatingAgent())
            state << QStringLiteral("creatingAgent");
        if (vm.navigation().composingNewChat())
            state << QStringLiteral("composing");
        if (vm.navigation().creatingProject())
            state << QStringLiteral("creatingProject");
        if (vm.navigation().selectedProjectSlug())
            state << QStringLiteral("project:") + *vm.navigation().selectedProjectSlug();
        if (vm.navigation().selectedId())
            state << QStringLiteral("select:") + *vm.navigation().selectedId();
        QCOMPARE(state, after);
    }

    // ---- Sidebar column, chrome rows and footer ----------------------------------------------

    void adaptiveSidebarFollowsTheWidth()
    {
        Harness h(900);
        h.start();
        QVERIFY(!h.view->sidebarCollapsed());
        QVERIFY(!h.view->windowChrome());
        QCOMPARE(h.view->sidebarToggle()->toolTip(), QStringLiteral("Hide sidebar"));
        // 900 less 620 leaves 280 points for the sidebar column. The same 280 lies behind the
        // 1,000 points beside the sidebar in a 1,280 window, used by the side-panel tests.
        QCOMPARE(h.view->availableWidth(), 620.0);

        // At 700 the window hides the column by itself and the detail area gets the full width.
        // The toggle now stands in the floating row, windowChrome(), which is null as long as the
        // sidebar shows.
        h.view->resize(700, 800);
        QVERIFY(h.view->sidebarCollapsed());
        QVERIFY(h.view->windowChrome());
        QCOMPARE(h.view->sidebarToggle()->toolTip(), QStringLiteral("Show sidebar"));
        QCOMPARE(h.view->availableWidth(), 700.0);
        QVERIFY(!h.view->sidebarColumn()->isVisible());

        // Ten points more are not enough to bring the column back, but 900 is. It returns without
        // a click because the width had hidden it, not the user.
        h.view->resize(710, 800);
        QVERIFY(h.view->sidebarCollapsed());
        h.view->resize(900, 800);
        QVERIFY(!h.view->sidebarCollapsed());
        QVERIFY(h.view->sidebarColumn()->isVisible());

        // Hidden by hand: widening does not bring it back.
        QTest::mouseClick(h.view->sidebarToggle(), Qt::LeftButton);
        QVERIFY(h.view->sidebarCollapsed());
        // Goes down to a width at which the sidebar would hide by itself and up again. Passing
        // through that range must not turn a choice made by hand into one that ends on widening;
        // the choice is also in the settings, as the line after next checks.
        h.view->resize(600, 800);
        h.view->resize(1000, 800);
        QVERIFY(h.view->sidebarCollapsed());
        QCOMPARE(QSettings().value(ShellPreferences::sidebarCollapsed().key()).toBool(), true);
        // The floating row shows it again.
        QTest::mouseClick(h.view->sidebarToggle(), Qt::LeftButton);
        QVERIFY(!h.view->sidebarCollapsed());
        QVERIFY(!h.view->windowChrome());
    }

    void chromeRowsFollowTheWindow_data()
    {
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<double>("center"); // 0: the window reports no title-bar buttons
        QTest::addColumn<int>("columnRowHeight");
        QTest::addColumn<int>("columnToggleX");
        QTest::addColumn<int>("floatingHeight");
        QTest::addColumn<int>("floatingY");
        QTest::addColumn<int>("floatingToggleX");
        // A window in its platform frame has no buttons over the content: the rows take
        // the layout they have in full screen.
        QTest::newRow("a window without buttons in the content") << false << 0.0 << 36 << 6 + 4 << 52 << 8 << 16;
        // The sums keep the parts apart. With title-bar buttons over the content the column's
        // toggle starts at 6 + 76 and the floating one at 16 + 66; without them the toggles start
        // at 6 + 4 and at 16.
        QTest::newRow("buttons at the start centre") << false << 14.0 << 28 << 6 + 76 << 52 << 0 << 16 + 66;
        // The row in the column is twice as high as the reported centre, which puts its middle
        // level with the buttons: 14 gives 28, 20 gives 40, 30 gives 60.
        QTest::newRow("a reported centre below 26") << false << 20.0 << 40 << 6 + 76 << 52 << 0 << 16 + 66;
        // The floating row is never lower than 52 in these rows, which is twice 26: a centre of 20
        // would ask for 40 and gets 52, while 30 asks for 60 and gets it.
        QTest::newRow("a reported centre above 26") << false << 30.0 << 60 << 6 + 76 << 60 << 0 << 16 + 66;
        // Full screen wins over a reported centre: the 14 is set but ignored, and all five numbers
        // equal those of a window that never reported one.
        QTest::newRow("full screen hides the buttons") << true << 14.0 << 36 << 6 + 4 << 52 << 8 << 16;
        QTest::newRow("full screen without buttons") << true << 0.0 << 36 << 6 + 4 << 52 << 8 << 16;
    }
    void chromeRowsFollowTheWindow()
    {
        QFETCH(bool, fullscreen);
        QFETCH(double, center);
        QFETCH(int, columnRowHeight);
        QFETCH(int, columnToggleX);
        QFETCH(int, floatingHeight);
        QFETCH(int, floatingY);
        QFETCH(int, floatingToggleX);
        Harness h;
        h.start();
        h.view->setFullscreen(fullscreen);
        // Zero in the table stands for a window that reports nothing, so the setter is not called
        // at all rather than called with zero.
        if (center > 0)
            h.view->setTrafficLightCenterY(center);
        QCOMPARE(h.view->hasTitleBarButtons(), center > 0 && !fullscreen);
        QCOMPARE(h.view->sidebarChromeRow()->height(), columnRowHeight);
        QCOMPARE(h.view->sidebarToggle()->mapTo(h.view.get(), QPoint(0, 0)).x(), columnToggleX);
        // This click hides the column, so the rest of the test measures the floating row that
        // takes its place.
        QTest::mouseClick(h.view->sidebarToggle(), Qt::LeftButton);
        QWidget* floating = h.view->windowChrome();
        QVERIFY(floating);
        QCOMPARE(floating->geometry().height(), floatingHeight);
        QCOMPARE(floating->geometry().y(), floatingY);
        // The same expression as before the click, but sidebarToggle() now gives the toggle in the
        // floating row. Mapping its origin to the window makes the two positions comparable.
        QCOMPARE(h.view->sidebarToggle()->mapTo(h.view.get(), QPoint(0, 0)).x(), floatingToggleX);
    }

    // The window as the application makes it: its frame keeps the title-bar buttons, so
    // nothing reports a centre and the rows start near the leading edge.
    void aFramedWindowLeavesNoGapForButtons()
    {
        Harness h;
        h.start();
        // Anything the window had to report about buttons would come from the shown window, so the
        // test waits until it is exposed before it claims that there was no report. Unlike the
        // table test it calls neither setFullscreen() nor setTrafficLightCenterY().
        QVERIFY(QTest::qWaitForWindowExposed(h.view.get()));
        QVERIFY(!h.view->hasTitleBarButtons());
        QCOMPARE(h.view->sidebarToggle()->mapTo(h.view.get(), QPoint(0, 0)).x(), 6 + 4);
    }

    // A chat created from the composer takes the focus with it: what the user types next
    // goes to the chat's screen, not into the sidebar's search.
    void aNewChatKeepsTheFocusInTheDetailArea()
    {
        Harness h;
        h.start();
        h.view->activateWindow();
        // Keyboard focus belongs to the active window; until this one is active, no check on the
        // focused widget means anything.
        QVERIFY(QTest::qWaitForWindowActive(h.view.get()));
        const char* created = R"({"id": "c-new", "name": "Plan the week", "agent_type": "employee",
                                  "preset_kind": "model_chat", "status": "active"})";
        // Builds the directory as it stands after the creation: the sample one with the new chat
        // put first. Without it the reload would bring back a list that does not know the chat
        // just opened.
        QJsonObject reloaded = QJsonDocument::fromJson(directoryJson).object();
        QJsonArray agents = reloaded.value("agents").toArray();
        agents.prepend(QJsonDocument::fromJson(created).object());
        reloaded.insert("agents", agents);
        // The answer to the creation is held for 100 ms, which leaves time to look at the composer
        // while it is still creating.
        h.loop.server.script("POST", "/api/v2/custom-agents", {200, created, "application/json", {}, 100ms});
        // The start-up load has been served by now, so the longer list scripted here answers the
        // reload that follows the creation.
        h.loop.server.script("GET", "/api/v2/custom-agents",
                             {200, QJsonDocument(reloaded).toJson(QJsonDocument::Compact).toStdString()});

        h.vm().navigation().setTab(SidebarTab::Chat);
        h.vm().navigation().setComposingNewChat(true);
        h.view->syncDetailNow();
        auto* composer = qobject_cast<NewChatComposeView*>(h.view->detailScreen());
        QVERIFY(composer);
        QTRY_VERIFY(composer->messageField()->hasFocus());
        QTest::keyClicks(composer->messageField(), QStringLiteral("Plan the week"));
        QTest::keyClick(composer->messageField(), Qt::Key_Return);
        // While the chat is created the field stands disabled; the focus stays on the screen.
        QVERIFY(composer->isCreating());
        // isAncestorOf() is false for the widget itself, so the case where the focus rests on the
        // screen and not on one of its children needs its own comparison. The checks below have
        // two halves for the same reason.
        QVERIFY(composer->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == composer);

        QTRY_COMPARE(detailSummary(*h.view), QStringLiteral("conversation:c-new"));
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QVERIFY(focused == h.view->detailScreen() || h.view->detailScreen()->isAncestorOf(focused));
        // The keys go to whichever widget really has the focus, not to a field picked by the test.
        // Had the focus slipped into the sidebar's search, "more" would appear there and the next
        // line would fail.
        QTest::keyClicks(focused, QStringLiteral("more"));
        QVERIFY(h.view->sidebar()->searchText().isEmpty());
        // The reload that follows the creation leaves the focus where it is.
        QTRY_COMPARE(h.loop.server.requests("GET", "/api/v2/custom-agents").size(), size_t(2));
        // The second request has reached the server; this gives the window a turn to handle what
        // is waiting before the focus is looked at once more.
        QCoreApplication::processEvents();
        QVERIFY(QApplication::focusWidget() == h.view->detailScreen() ||
                h.view->detailScreen()->isAncestorOf(QApplication::focusWidget()));
    }

    void footer_data()
    {
        QTest::addColumn<QString>("fullName"); // null: none
        QTest::addColumn<QString>("nameLine");
        QTest::newRow("a full name") << "Maya Lindqvist" << "Maya Lindqvist";
        // A null QString marks the missing name in the table. The test turns it into std::nullopt
        // for the user, and the footer then shows "Account" where the name would stand.
        QTest::newRow("no full name") << QString() << "Account";
    }
    void footer()
    {
        QFETCH(QString, fullName);
        QFETCH(QString, nameLine);
        Harness h(1280, fullName.isNull() ? std::nullopt : std::optional(fullName));
        QCOMPARE(h.view->accountLabel()->text(), nameLine);
        QCOMPARE(h.view->emailLabel()->text(), QStringLiteral("maya@northwind.studio"));
        // The tests run without an application version.
        QCOMPARE(h.view->versionLabel()->text(), QStringLiteral("v\u2014"));
        QCOMPARE(h.view->versionLabel()->toolTip(), QStringLiteral("Varnel \u2014"));
        int opened = 0;
        // A counter takes the place of the real action, so the test sees that one click asks for
        // the settings exactly once.
        h.view->setOpenSettings([&opened] { ++opened; });
        QTest::mouseClick(h.view->settingsButton(), Qt::LeftButton);
        QCOMPARE(opened, 1);
    }

    void theMarketplaceButtonLeavesEveryOtherScreen()
    {
        Harness h;
        h.start();
        // Both states rank above the marketplace in the detail area. A button that merely switched
        // the marketplace on would leave the project wizard in view, so the click has to clear
        // them as well.
        h.vm().navigation().setCreatingProject(true);
        h.vm().navigation().setSelectedProjectSlug(QStringLiteral("shop"));
        QTest::mouseClick(h.view->marketplaceButton(), Qt::LeftButton);
        QVERIFY(!h.vm().navigation().creatingProject());
        QVERIFY(!h.vm().navigation().selectedProjectSlug());
        QVERIFY(h.vm().navigation().showingMarketplace());
        QTRY_COMPARE(h.view->detailKind(), MainView::DetailKind::Marketplace);
    }

    // ---- Side panel ------------------------------------------------------------------------

    void theSidePanelTakesItsRoom()
    {
        Harness h(1280);
        h.start();
        // The stored 200 is less than the panel may have, so it opens at 360 instead. Of the 1,000
        // points beside the sidebar that leaves 640 for the detail screen, as the checks below
        // spell out.
        QSettings().setValue(ShellPreferences::sidePanelWidth().key(), 200.0);
        // The address travels as a QUrl under objectKey. The hub delivers before post() returns,
        // which is why the panel can be checked on the next line without polling.
        NotificationHub::shared().post(NotificationNames::orvnOpenBrowser,
                                       {{NotificationNames::objectKey, QUrl(QStringLiteral("https://example.com/a"))}});
        QVERIFY(h.view->sidePanelHost());
        QCOMPARE(h.view->sidePanelReserve(), 360.0);
        QCOMPARE(h.view->sidePanelHost()->width(), 360);
        QCOMPARE(h.view->detailScreen()->parentWidget()->width(), 1000 - 360);
        // Expanded: the panel covers the whole detail area, which keeps its width.
        h.view->sidePanel().setExpanded(true);
        // An expanded panel lies over the detail area instead of standing beside it, so it
        // reserves nothing although it is 1,000 wide.
        QCOMPARE(h.view->sidePanelReserve(), 0.0);
        QCOMPARE(h.view->sidePanelHost()->width(), 1000);
        h.view->sidePanel().setExpanded(false);
        // Closing it gives the room back.
        QTest::mouseClick(h.view->sidePanelHost()->closeButton(), Qt::LeftButton);
        QVERIFY(!h.view->sidePanelHost());
        QCOMPARE(h.view->detailScreen()->parentWidget()->width(), 1000);

        // Only web addresses open in the panel.
        NotificationHub::shared().post(NotificationNames::orvnOpenBrowser,
                                       {{NotificationNames::objectKey, QUrl(QStringLiteral("file:///etc/passwd"))}});
        QVERIFY(!h.view->sidePanelHost());
        // The address would be fine, but it arrives as a text and not as a QUrl, and the panel
        // stays closed. The value's type decides, not only its scheme.
        NotificationHub::shared().post(NotificationNames::orvnOpenBrowser,
                                       {{NotificationNames::objectKey, QStringLiteral("https://example.com")}});
        QVERIFY(!h.view->sidePanelHost());
    }

    // The handle widens the panel by the drag, storing each width at once, within the width
    // rule; an expanded panel has no handle, and over a collapsed sidebar its toolbar makes
    // room for the window's controls. A page opened again keeps its browser.
    void theSidePanelsHandleAndContent()
    {
        Harness h(1680); // 1,400 points beside the sidebar: at most 910 wide
        h.start();
        h.view->sidePanel().openWeb(QUrl(QStringLiteral("https://example.com/a")));
        SidePanelHost* host = h.view->sidePanelHost();
        QVERIFY(host && host->browser());
        // No width is stored at this point, since init() cleared the settings, so this is the
        // width the panel starts with.
        QCOMPARE(host->width(), 520);
        SidePanelResizeHandle* handle = host->handle();
        QVERIFY(handle->isVisible());
        QCOMPARE(handle->width(), SidePanelResizeHandle::stripWidth);
        QCOMPARE(handle->cursor().shape(), Qt::SizeHorCursor);

        // Points in the window: the handle itself moves as the panel widens.
        const QPoint grip = handle->mapTo(h.view.get(), handle->rect().center());
        // Sends a move for a point given in the window. The handle shifts with every change of
        // width, so the point is mapped to the handle's coordinates afresh each time; a local
        // position worked out once would drift. The event names no newly pressed button but the
        // left one as held, which makes it part of a drag.
        const auto moveTo = [&](QPoint inWindow) {
            const QPoint local = handle->mapFrom(h.view.get(), inWindow);
            QMouseEvent move(QEvent::MouseMove, local, inWindow, handle->mapToGlobal(local), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(handle, &move);
        };
        QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
        // The panel is on the right, so moving left widens it: 520 + 50 = 570. The preference is
        // read before the button is released, which shows that each step is stored at once.
        moveTo(grip - QPoint(50, 0));
        QCOMPARE(ShellPreferences::sidePanelWidth().value(), 570.0);
        QCOMPARE(host->width(), 570);
        // 100 points left of the grip give 620, not 670: the drag is measured from where it began,
        // not added to the width reached by the step before.
        moveTo(grip - QPoint(100, 0));
        QCOMPARE(ShellPreferences::sidePanelWidth().value(), 620.0);
        QCOMPARE(host->width(), 620);
        // Both far ends run into the limits. 900 to the left would make 1,420 and gets 910; 600 to
        // the right of the grip would make -80 and gets 360.
        moveTo(grip - QPoint(900, 0));
        QCOMPARE(ShellPreferences::sidePanelWidth().value(), 910.0);
        moveTo(grip + QPoint(600, 0));
        QCOMPARE(ShellPreferences::sidePanelWidth().value(), 360.0);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFrom(h.view.get(), grip + QPoint(600, 0)));
        QVERIFY(!handle->isDragging());

        InAppBrowserView* browser = host->browser();
        QCOMPARE(browser->chromeLeadingInset(), 0.0);
        h.view->sidePanel().setExpanded(true);
        QVERIFY(handle->isHidden());
        QCOMPARE(browser->chromeLeadingInset(), 0.0);
        // The inset of 72 needs both conditions, an expanded panel and a collapsed sidebar. The
        // checks around this line show that either one alone leaves it at 0.
        ShellPreferences::sidebarCollapsed().set(true);
        QCOMPARE(browser->chromeLeadingInset(), 72.0);
        h.view->sidePanel().setExpanded(false);
        QVERIFY(handle->isVisible());
        QCOMPARE(browser->chromeLeadingInset(), 0.0);

        // The same page keeps its browser; another page gets a new one.
        h.view->sidePanel().openWeb(QUrl(QStringLiteral("https://example.com/a")));
        QCOMPARE(host->browser(), browser);
        // The QPointer turns null when the browser is destroyed. The replaced browser may live
        // until the event loop removes it, so its end is polled, while the new one must be there
        // at once.
        QPointer<InAppBrowserView> old(browser);
        h.view->sidePanel().openWeb(QUrl(QStringLiteral("https://example.com/b")));
        QVERIFY(host->browser() && host->browser() != browser);
        QCOMPARE(host->browser()->selection().url, std::optional<QUrl>(QUrl(QStringLiteral("https://example.com/b"))));
        QTRY_VERIFY(!old);
    }

    // A web link in a document shown in the panel opens in the panel's browser; a mail link
    // there is inert and opens nothing.
    void aDocumentsWebLinkOpensInThePanel()
    {
        Harness h(1680);
        h.loop.server.script("GET", "/storage/notes.md",
                             {200, "See [the site](https://example.com/site) or [write](mailto:joanna@example.com).\n",
                              "text/markdown"});
        // Collects what would be handed to the desktop. The opener is shared by the process and
        // the lambda refers to this local list, so the guard, declared after the list and thus run
        // before the list is destroyed, takes the opener away again.
        QList<QUrl> desktop;
        AddressOpener::setOpener([&desktop](const QUrl& url) { desktop.append(url); });
        const auto forget = qScopeGuard([] { AddressOpener::setOpener({}); });
        h.start();
        h.view->sidePanel().openInApp(QStringLiteral("notes.md"), QUrl(h.loop.baseURL().toString() + QStringLiteral("/storage/notes.md")),
                                      std::nullopt, std::nullopt);
        QVERIFY(h.view->sidePanelHost() && h.view->sidePanelHost()->preview());
        ChatArtifactPreviewView* preview = h.view->sidePanelHost()->preview();
        QTRY_VERIFY(preview->markdownView() && preview->markdownView()->isVisible());
        MarkdownText& text = *preview->markdownView();
        // Finds a place to click by probing every second pixel of the laid-out text; a line of
        // text is many pixels high, so a link is not stepped over. No result means that no probed
        // point carries the address, which is how the mail link is shown to be inert.
        const auto linkTo = [&text](const QString& address) -> std::optional<QPoint> {
            for (int y = 1; y < text.height(); y += 2)
                for (int x = 1; x < text.width(); x += 2)
                    if (text.anchorAt({x, y}) == address)
                        return QPoint(x, y);
            return std::nullopt;
        };
        QTRY_VERIFY(linkTo(QStringLiteral("https://example.com/site")));
        // The mail link is inert text: nothing to click.
        QVERIFY(!linkTo(QStringLiteral("mailto:joanna@example.com")));
        // The panel still holds the document here, so the web content checked after the click can
        // only come from the click.
        QVERIFY(h.view->sidePanel().content()->document());
        QTest::mouseClick(&text, Qt::LeftButton, {}, *linkTo(QStringLiteral("https://example.com/site")));
        QVERIFY(h.view->sidePanel().content()->web());
        QCOMPARE(h.view->sidePanel().content()->web()->url, std::optional<QUrl>(QUrl(QStringLiteral("https://example.com/site"))));
        // The panel took the address itself; nothing was passed on to the desktop's browser.
        QVERIFY(desktop.isEmpty());
    }

    // A save started from a document in the panel runs to its end when the panel closes before
    // the download is in: the file is written, or the refusal shows in the panel when it opens
    // again, until the owner dismisses it.
    void aPanelSaveOutlivesItsPreview_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("written") << true;
        QTest::newRow("refused by the disk") << false;
    }
    void aPanelSaveOutlivesItsPreview()
    {
        QFETCH(bool, writable);
        Harness h(1680);
        const std::string path = "/storage/report.bin";
        // Holds the server's answer until release() is called. The handler and the guard below
        // each capture a copy, so the copies have to act on one shared state: a release here must
        // free the handler that waits on its own copy.
        HeldReply held;
        // Atomic because the handler counts on the server's thread while the test reads the number
        // on its own.
        std::atomic<int> asked = 0;
        h.loop.server.handle("GET", path, [held, &asked](const httplib::Request&, httplib::Response& res) {
            ++asked;
            held.wait();
            res.set_content("the quarterly report", "application/octet-stream");
        });
        // If a check fails before the release further down, the function returns early; the guard
        // still frees the handler, which would otherwise keep the server's thread waiting. After a
        // normal run the second release changes nothing the test looks at.
        const auto release = qScopeGuard([held] { held.release(); });
        QTemporaryDir dir;
        // "missing-folder" is never created inside the temporary folder, so opening a file there
        // for writing fails. That is the refusal the second row is about.
        const QString target =
            dir.filePath(writable ? QStringLiteral("Report.bin") : QStringLiteral("missing-folder/Report.bin"));
        h.start();

        ArtifactPreviewSelection selection;
        selection.artifact.type = QStringLiteral("document");
        selection.artifact.name = QStringLiteral("Report.bin");
        selection.artifact.url = QUrl(h.loop.baseURL().toString() + QString::fromStdString(path));
        h.view->sidePanel().openDocument(selection);
        QVERIFY(h.view->sidePanelHost() && h.view->sidePanelHost()->preview());
        const QPointer<ChatArtifactPreviewView> preview = h.view->sidePanelHost()->preview();
        // Answers the question for a target path without opening a dialog; the suggested name it
        // is given is ignored.
        preview->setSaveLocationChooser([target](const QString&) { return target; });
        waitUntilShown(preview->saveButton());
        QTest::mouseClick(preview->saveButton(), Qt::LeftButton);
        // The request is now inside the handler, so the save is certainly under way when the panel
        // closes. Closing earlier would test a save that had not begun.
        QTRY_COMPARE(asked.load(), 1);

        h.view->sidePanel().close();
        QTRY_VERIFY(!preview); // the panel, its preview and the preview's model are gone
        QVERIFY(!h.view->sidePanelHost());
        // The download may finish only now, after the preview has gone. Whatever completes the
        // save from here on cannot belong to the preview, and the same holds for keeping the
        // failure text.
        held.release();

        if (writable) {
            QTRY_VERIFY(QFile::exists(target));
            QFile written(target);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), QByteArray("the quarterly report"));
            QVERIFY(!h.view->sidePanel().saveFailure());
        } else {
            QTRY_VERIFY(h.view->sidePanel().saveFailure());
            QVERIFY(h.view->sidePanel().saveFailure()->startsWith(QLatin1String("Could not save the file: ")));
            QVERIFY(!QFile::exists(target));
            // toggle() opens the closed panel again. The refusal was kept in the side panel's
            // model, and the newly made host shows that text in its strip.
            h.view->sidePanel().toggle();
            SidePanelHost* host = h.view->sidePanelHost();
            QVERIFY(host);
            waitUntilShown(host->saveFailureStrip());
            QCOMPARE(host->saveFailureStrip()->label()->text(), *h.view->sidePanel().saveFailure());
            waitUntilShown(host->saveFailureStrip()->retryButton());
            QCOMPARE(host->saveFailureStrip()->retryButton()->text(), QStringLiteral("Dismiss"));
            // The strip's retry button carries the text "Dismiss" here, and pressing it clears the
            // failure in the model as well as hiding the strip.
            QTest::mouseClick(host->saveFailureStrip()->retryButton(), Qt::LeftButton);
            QVERIFY(!h.view->sidePanel().saveFailure());
            QVERIFY(!host->saveFailureStrip()->isVisible());
        }
        // One request in all: neither closing the panel nor opening it again started a second
        // download.
        QCOMPARE(int(h.loop.server.requestCount("GET", path)), 1);
    }

    // Documents opened from a chat: an office document goes to the desktop as a cached
    // copy and leaves the panel as it is; a PDF previews in the panel. The Browser pill
    // toggles the panel, and a panel closed while expanded reopens expanded.
    void documentsOpenWhereTheyBelong()
    {
        Harness h(1280);
        const std::string files = h.loop.baseURL().toString().toStdString() + "/storage/";
        // Two assistant messages each carry a document in their metadata, with a user message
        // between them. The file addresses point at the loopback server, so opening a card fetches
        // from the routes scripted below.
        const QJsonArray messages{
            QJsonObject{{"id", 1}, {"role", "assistant"}, {"content", "The proposal."}, {"agent_id", "e-joanna"},
                        {"created_at", "2025-03-07T09:00:00Z"},
                        {"metadata", QJsonObject{{"document", QJsonObject{{"name", "Proposal.docx"},
                                                                           {"url", QString::fromStdString(files + "proposal.docx")}}}}}},
            QJsonObject{{"id", 2}, {"role", "user"}, {"content", "And the brief?"}, {"created_at", "2025-03-07T09:01:00Z"}},
            QJsonObject{{"id", 3}, {"role", "assistant"}, {"content", "The brief."}, {"agent_id", "e-joanna"},
                        {"created_at", "2025-03-07T09:02:00Z"},
                        {"metadata", QJsonObject{{"document", QJsonObject{{"name", "Brief.pdf"},
                                                                           {"url", QString::fromStdString(files + "brief.pdf")}}}}}}};
        h.loop.server.script("GET", "/api/v2/custom-agents/e-joanna/chat",
                             {200, QJsonDocument(QJsonObject{{"messages", messages},
                                                             {"conversation_id", "conv-e-joanna"},
                                                             {"page", QJsonObject{{"has_more", false}, {"limit", 50}}}})
                                       .toJson(QJsonDocument::Compact)
                                       .toStdString()});
        h.loop.server.script("GET", "/storage/proposal.docx", {200, std::string("PK\x03\x04 a proposal")});
        h.loop.server.script("GET", "/storage/brief.pdf", {200, "%PDF-1.4\n%%EOF\n"});
        QTemporaryDir cache;
        QuickLookController quickLook(cache.filePath(QStringLiteral("DocumentRouter")));
        h.view->sidePanel().setQuickLook(&quickLook);
        QStringList desktop;
        // Records the path instead of starting a desktop program. As with the address opener, the
        // guard after it removes the lambda before the list it refers to is destroyed.
        LocalFileOpener::setOpener([&desktop](const QString& path) { desktop.append(path); });
        const auto forget = qScopeGuard([] { LocalFileOpener::setOpener({}); });
        h.start();
        h.vm().navigation().setCreatingAgent(false);
        h.vm().navigation().setSelectedId(QStringLiteral("e-joanna"));
        h.view->syncDetailNow();
        auto* chat = qobject_cast<ChatView*>(h.view->detailScreen());
        QVERIFY(chat);
        // Finds the card by its visible title. It returns null while the history is still loading,
        // and the QTRY_VERIFY below polls for exactly that; each use looks the card up again
        // rather than keeping a pointer.
        const auto card = [chat](const QString& title) -> ChatArtifactCardView* {
            for (ChatArtifactCardView* view : chat->findChildren<ChatArtifactCardView*>())
                if (view->titleLabel()->text() == title && view->isVisible())
                    return view;
            return nullptr;
        };
        QTRY_VERIFY(card(QStringLiteral("Proposal.docx")) && card(QStringLiteral("Brief.pdf")));

        QTest::mouseClick(card(QStringLiteral("Proposal.docx")), Qt::LeftButton);
        QTRY_COMPARE(desktop.size(), 1);
        // The desktop gets a local path inside the controller's cache folder, not the server's
        // address, and the file keeps the document's own name so that the program opening it shows
        // the right title.
        QVERIFY(desktop[0].startsWith(quickLook.folder() + QLatin1Char('/')));
        QVERIFY(desktop[0].endsWith(QLatin1String("/Proposal.docx")));
        QVERIFY(!h.view->sidePanel().content());
        QVERIFY(!h.view->sidePanelHost());

        QTest::mouseClick(card(QStringLiteral("Brief.pdf")), Qt::LeftButton);
        QVERIFY(h.view->sidePanel().content() && h.view->sidePanel().content()->document());
        QVERIFY(h.view->sidePanelHost() && h.view->sidePanelHost()->preview());
        // Still one path, the one from the office document: the PDF stayed in the app.
        QCOMPARE(desktop.size(), 1);

        QAbstractButton* browser = chat->header()->pill(QStringLiteral("Browser"));
        // The panel is open with the PDF, so the first click closes it. The second opens it again,
        // and this time with web content, not the document.
        QTest::mouseClick(browser, Qt::LeftButton);
        QVERIFY(!h.view->sidePanelHost());
        QTest::mouseClick(browser, Qt::LeftButton);
        QVERIFY(h.view->sidePanel().content() && h.view->sidePanel().content()->web());
        // While the panel is not expanded the room it reserves equals its width; once it is
        // expanded the width is 1,000 and the reserve 0, as the end of the test checks.
        QCOMPARE(h.view->sidePanelHost()->width(), int(h.view->sidePanelReserve()));
        h.view->sidePanel().toggleExpanded();
        QCOMPARE(h.view->sidePanelHost()->width(), 1000);
        QTest::mouseClick(browser, Qt::LeftButton);
        QVERIFY(!h.view->sidePanelHost());
        QTest::mouseClick(browser, Qt::LeftButton);
        QVERIFY(h.view->sidePanelHost());
        // The expanded state belongs to the panel's model and so outlives the host, which is null
        // while the panel is closed.
        QVERIFY(h.view->sidePanel().isExpanded());
        QCOMPARE(h.view->sidePanelHost()->width(), 1000);
        QCOMPARE(h.view->sidePanelReserve(), 0.0);
    }

    // ---- Notifications ---------------------------------------------------------------------

    void notifications()
    {
        Harness h;
        h.start();
        AgentListViewModel& vm = h.vm();
        // The four unread messages come from the "unread" object of the sample directory; the
        // first notification below must leave them alone.
        QCOMPARE(vm.directory().unread().value(QStringLiteral("e-joanna")), 4);

        // "orvn.chatRead" with something else than a text changes nothing.
        NotificationHub::shared().post(NotificationNames::orvnChatRead, {{NotificationNames::objectKey, 42}});
        QCOMPARE(vm.directory().unread().value(QStringLiteral("e-joanna")), 4);
        NotificationHub::shared().post(NotificationNames::orvnChatRead,
                                       {{NotificationNames::objectKey, QStringLiteral("e-joanna")}});
        QCOMPARE(vm.directory().unread().value(QStringLiteral("e-joanna")), 0);

        // "orvn.openAgent": an empty identifier changes nothing; a real one opens it.
        vm.navigation().setCreatingAgent(true);
        // Employee creation is switched on so that there is something a wrong reaction would undo:
        // opening an agent clears it, as the second notification shows, while the empty identifier
        // must be dropped before that.
        NotificationHub::shared().post(NotificationNames::orvnOpenAgent, {{NotificationNames::objectKey, QString()}});
        QVERIFY(vm.navigation().creatingAgent());
        NotificationHub::shared().post(NotificationNames::orvnOpenAgent,
                                       {{NotificationNames::objectKey, QStringLiteral("m-ann")}});
        QVERIFY(!vm.navigation().creatingAgent());
        QCOMPARE(vm.navigation().selectedId(), std::optional(QStringLiteral("m-ann")));
        // The navigation state changes within post(), but the detail area follows through the
        // event loop, so only this last check polls.
        QTRY_COMPARE(detailSummary(*h.view), QStringLiteral("conversation:m-ann"));
    }

    void aNewEmployeeIsOpened_data()
    {
        QTest::addColumn<QString>("pending");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("projectError");
        QTest::newRow("nothing pending") << "" << "e-new" << "e-new" << "";
        QTest::newRow("nothing pending, no identifier") << "" << "" << "" << "";
        QTest::newRow("created for a project without an identifier")
            << "create-project" << "" << "" << "The employee was created, but the app did not receive its identifier.";
        // A hire for a team selects the team's chat, not the new member: the pending slug "sales"
        // becomes "team:sales", although e-new is in the reloaded list.
        QTest::newRow("hired for a team") << "hire-team" << "e-new" << "team:sales" << "";
        // The pending team alone is not enough. With no identifier nothing is selected, but the
        // pending target is still used up.
        QTest::newRow("hired for a team without an identifier") << "hire-team" << "" << "" << "";
    }
    void aNewEmployeeIsOpened()
    {
        QFETCH(QString, pending);
        QFETCH(QString, id);
        QFETCH(QString, selected);
        QFETCH(QString, projectError);
        Harness h;
        h.start();
        AgentListViewModel& vm = h.vm();
        // After the hire the list has the new employee, already in its team.
        h.loop.server.script("GET", "/api/v2/custom-agents",
                             {200, R"({"agents": [
                                {"id": "m-ann", "name": "ann-sales", "status": "active", "agent_group": "Sales"},
                                {"id": "e-new", "name": "new-sales", "status": "active", "agent_group": "Sales"},
                                {"id": "e-joanna", "name": "Joanna", "status": "active"}]})"});
        // Starts on another tab with the marketplace open, so that the switch to the employees'
        // tab and the closing of the marketplace can be seen when a selection follows, and their
        // absence when none does.
        vm.navigation().setTab(SidebarTab::Projects);
        vm.navigation().setSelectedId(std::nullopt);
        vm.navigation().setShowingMarketplace(true);
        if (pending == QLatin1String("create-project"))
            vm.navigation().setPendingCreateProject(AgentDirectory::Target{"shop", "Shop"});
        if (pending == QLatin1String("hire-team"))
            vm.navigation().setPendingHireTeam(AgentDirectory::Target{"sales", "Sales"});
        // Counted just before the notification, so that the start-up load is not mistaken for the
        // reload.
        const size_t loadsBefore = h.loop.server.requests("GET", "/api/v2/custom-agents").size();
        NotificationHub::shared().post(NotificationNames::orvnAgentCreated,
                                       {{NotificationNames::objectKey, id}});
        // The pending targets are taken at once.
        QVERIFY(!vm.navigation().pendingHireTeam());
        QVERIFY(!vm.navigation().pendingCreateProject());
        // Without an identifier the project cannot be given its employee; the error is there as
        // soon as post() returns, and this row has nothing further to wait for.
        if (!projectError.isEmpty()) {
            QCOMPARE(vm.directory().projectActionError(), std::optional(projectError));
            return;
        }
        QTRY_VERIFY(h.loop.server.requests("GET", "/api/v2/custom-agents").size() > loadsBefore);
        if (selected.isEmpty()) {
            // The main window selects nothing (the directory's reload keeps a selection of
            // its own) and stays on the tab.
            QTest::qWait(100);
            QVERIFY(vm.navigation().selectedId() != std::optional(QStringLiteral("e-new")));
            QCOMPARE(vm.navigation().tab(), SidebarTab::Projects);
            return;
        }
        QTRY_COMPARE(vm.navigation().selectedId(), std::optional(selected));
        QCOMPARE(vm.navigation().tab(), SidebarTab::Agents);
        QVERIFY(!vm.navigation().showingMarketplace());
        // The team is also unfolded in the sidebar: its bare slug, without the "team:" prefix, is
        // what the settings hold.
        if (pending == QLatin1String("hire-team"))
            QCOMPARE(QSettings().value(AgentSidebarView::expandedTeamsKey).toString(), QStringLiteral("sales"));
    }

    void keepWarmIsAskedOnActivationNotOnCreation()
    {
        Harness h;
        h.start();
        // The server keeps count of every route, so this shows that building and showing the
        // window, including its start-up load, sent nothing to this one.
        QCOMPARE(h.loop.server.requests("GET", "/api/v2/auth/me").size(), size_t(0));
    }

    // ---- The whole way through ---------------------------------------------------------------

    // Against the stand-in service: sign in, wait for the directory, click an employee row;
    // the detail area opens its conversation and its unread count is cleared.
    void signInAndOpenAnEmployee()
    {
        const QString seed = repositoryFile(QStringLiteral("localservice/seed.json"));
        // The service, the session and the root window are built in this order and so destroyed in
        // the reverse one: the window goes before the session it was given, and the session before
        // the client it works over.
        StandInFixture f(seed.toStdString());
        SessionViewModel session{AuthService(*f.client)};
        RootView root(session, mainWindowModels(session));
        MainView* main = nullptr;
        signInThroughTheScreen(root, session, main);
        QVERIFY(main);

        const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
        QTRY_VERIFY(main->sidebar()->rowFor(ada));
        QCOMPARE(main->agentsVM().directory().unread().value(ada), 1);
        // Before any click the employee wizard fills the detail area.
        main->syncDetailNow();
        // This is the state every test that starts without a click has to leave first, by clicking
        // a row or by calling setCreatingAgent(false).
        QCOMPARE(main->detailKind(), MainView::DetailKind::CreateAgent);

        // A first message waiting from the new-chat composer goes to the chat opened next.
        main->agentsVM().navigation().setPendingFirstMessage(QStringLiteral("  Draft the newsletter \n"));
        QTest::mouseClick(main->sidebar()->rowFor(ada), Qt::LeftButton);
        QTRY_COMPARE(main->detailKind(), MainView::DetailKind::Conversation);
        auto* chat = qobject_cast<ChatView*>(main->detailScreen());
        QVERIFY(chat);
        QCOMPARE(chat->backend().id(), ada);
        QCOMPARE(chat->title(), QStringLiteral("Ada"));
        QCOMPARE(main->agentsVM().directory().unread().value(ada), 0);
        QVERIFY(main->sidebar()->rowFor(ada)->isSelected());

        // The screen sends it, trimmed, as the chat's first message, and the service has it.
        const std::string chatPath = "/api/v2/custom-agents/" + ada.toStdString() + "/chat";
        // Waits for exactly one request: a message sent twice would make the count pass 1 and be
        // noticed, unless the second came after this check. The body is then read from that
        // request.
        QTRY_COMPARE(f.server.requests("POST", chatPath).size(), size_t(1));
        const QJsonObject sent = QJsonDocument::fromJson(QByteArray::fromStdString(f.server.requests("POST", chatPath)
                                                                                       .front()
                                                                                       .body))
                                     .object();
        QCOMPARE(sent.value(QStringLiteral("text")).toString(), QStringLiteral("Draft the newsletter"));
        // The macro evaluates the whole expression again at each poll, so begin() and end() are
        // taken from the list as it stands at that moment, even if it changed in between.
        QTRY_VERIFY(std::any_of(chat->chat().messages().begin(), chat->chat().messages().end(),
                                [](const ChatMessage& m) {
                                    return m.id > 0 && m.role == QLatin1String("user")
                                        && m.content == QLatin1String("Draft the newsletter");
                                }));
        f.service.shutdown();
    }

    // Against the stand-in service, an ordinary search in the sidebar: a letter that
    // matches nothing, then Backspace. Every header and row comes back in its place, a
    // click on an employee opens its chat, and the list survives a visit to another tab.
    // The click comes once the list has settled, or at once, while it is laid out again.
    void theSidebarComesBackWholeAfterASearch_data()
    {
        QTest::addColumn<bool>("clickAtOnce");
        QTest::newRow("click once the list settled") << false;
        QTest::newRow("click at once") << true;
    }
    void theSidebarComesBackWholeAfterASearch()
    {
        QFETCH(bool, clickAtOnce);
        const QString seed = repositoryFile(QStringLiteral("localservice/seed.json"));
        StandInFixture f(seed.toStdString());
        SessionViewModel session{AuthService(*f.client)};
        RootView root(session, mainWindowModels(session));
        MainView* main = nullptr;
        signInThroughTheScreen(root, session, main);
        QVERIFY(main);
        AgentSidebarView& sidebar = *main->sidebar();
        const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
        const QString digest = QStringLiteral("6e4c2d9b-8a17-4f5e-b0c3-d7a9e1f36b52");
        const QString meetingPrep = QStringLiteral("c9d3a1e5-7b42-4e08-8f6d-1a5b9c3e7d20");
        const QString standUpNotes = QStringLiteral("5b1e7c3a-9d24-4f68-a0b5-c2e8d4f1a796");
        // (Milo and the Content team work in a project: they stand under it, not here.)
        const QStringList everything{"__teams", "team:growth", "__employees", ada,
                                     "__workflow", digest, meetingPrep, standUpNotes};
        QTRY_COMPARE(listProblems(sidebar, everything), QString());

        QLineEdit* search = sidebar.searchField()->lineEdit();
        QTest::keyClick(search, Qt::Key_Z);
        QCOMPARE(sidebar.overlayText(), QStringLiteral("No matches"));
        drainEvents(); // the user looks at "No matches": the window does what waits
        // An empty order passes only if no row and no header shows, so entries left standing
        // behind the "No matches" text are caught.
        QCOMPARE(listProblems(sidebar, {}), QString());
        QTest::keyClick(search, Qt::Key_Backspace);
        QCOMPARE(sidebar.overlayText(), QString());
        // With clickAtOnce the queue is not drained and the list not inspected, since the polling
        // would let it settle. The click then meets the list exactly as Backspace left it.
        if (!clickAtOnce) {
            drainEvents();
            QCOMPARE(listProblems(sidebar, everything), QString());
        }

        // Goes through the window, so a leftover overlay or a row that is not yet in its place
        // makes this click miss and the conversation below never opens.
        clickEntry(sidebar.rowFor(ada));
        QTRY_COMPARE(detailSummary(*main), QStringLiteral("conversation:") + ada);
        QTRY_COMPARE(listProblems(sidebar, everything), QString());
        QVERIFY(sidebar.rowFor(ada)->isSelected());

        // To the chat tab and back: the employees' list is whole again, and works.
        QTest::mouseClick(sidebar.tabBar()->segment(SidebarTab::Chat), Qt::LeftButton);
        const QString quick = QStringLiteral("d3a8e6f1-0b4c-4e72-95d8-4f1b2c7e9a03");
        QTRY_COMPARE(listProblems(sidebar, {"__chats", quick}), QString());
        QTest::mouseClick(sidebar.tabBar()->segment(SidebarTab::Agents), Qt::LeftButton);
        QTRY_COMPARE(listProblems(sidebar, everything), QString());
        // Another row than the one already open: the detail area changes only if this click really
        // works, while a second click on the first row would prove nothing.
        clickEntry(sidebar.rowFor(digest));
        QTRY_COMPARE(detailSummary(*main), QStringLiteral("conversation:") + digest);
        QTRY_COMPARE(listProblems(sidebar, everything), QString());
        f.service.shutdown();
    }

    // Against the stand-in service, a user and an employee named with markup (a picture of
    // a local file, bold text, a link to a local file): the empty chat's invitation shows
    // the name as written and nothing on the window opens the file.
    void aNameWithMarkupShowsAsWritten()
    {
        WatchedPicture picture;
        {
            // The watch sees a label that reads the name as HTML open the picture.
            QLabel reader(picture.markupName());
            // grab() paints the label without showing it. A QLabel guesses by default whether its
            // text is rich, so it reads this name as HTML and loads the picture. That proves the
            // watch works; otherwise the check at the end of the test could pass for the wrong
            // reason.
            reader.grab();
            QVERIFY(picture.wasOpened());
        }
        QFile seedFile(repositoryFile(QStringLiteral("localservice/seed.json")));
        QVERIFY(seedFile.open(QIODevice::ReadOnly));
        QJsonObject seed = QJsonDocument::fromJson(seedFile.readAll()).object();
        QJsonArray accounts = seed.value(QStringLiteral("accounts")).toArray();
        QJsonObject account = accounts.first().toObject();
        QJsonArray agents = account.value(QStringLiteral("agents")).toArray();
        const QString iris = QStringLiteral("a7f09c3e-5d2b-4a86-8e14-b6c0d9e2f751"); // its chat starts empty
        // Finds the employee by identity, not by position, so the order of the agents in the seed
        // file does not matter.
        for (qsizetype i = 0; i < agents.size(); ++i) {
            QJsonObject agent = agents.at(i).toObject();
            if (agent.value(QStringLiteral("id")).toString() == iris) {
                agent.insert(QStringLiteral("name"), picture.markupName());
                agents.replace(i, agent);
            }
        }
        // Values taken out of a QJsonObject or QJsonArray are copies. The changed agent, the list,
        // the account and the accounts are therefore put back one after the other from the inside
        // out; leaving out a step would hand the service the names as they were.
        account.insert(QStringLiteral("agents"), agents);
        account.insert(QStringLiteral("full_name"), picture.markupName());
        accounts.replace(0, account);
        seed.insert(QStringLiteral("accounts"), accounts);
        StandInFixture f(seed);
        SessionViewModel session{AuthService(*f.client)};
        RootView root(session, mainWindowModels(session));
        MainView* main = nullptr;
        signInThroughTheScreen(root, session, main);
        QVERIFY(main);

        QTRY_VERIFY(!main->agentsVM().directory().agents().isEmpty());
        // What its row in the directory does.
        main->agentsVM().navigation().setCreatingAgent(false);
        main->agentsVM().navigation().setSelectedId(iris);
        main->syncDetailNow();
        QTRY_COMPARE(main->detailKind(), MainView::DetailKind::Conversation);
        auto* chat = qobject_cast<ChatView*>(main->detailScreen());
        QVERIFY(chat);
        // The expected sentence passes the name through OutsideName::inText(), so it is compared
        // in the form a name takes inside a sentence.
        const QString invitation = QStringLiteral("Send a message to start chatting with ")
                                 + OutsideName::inText(picture.markupName()) + QLatin1Char('.');
        QLabel* shown = nullptr;
        // The search and the assignment stand inside the polled condition, so the label is looked
        // for again until it exists and `shown` is set when the wait ends. The outer parentheses
        // keep the commas of the lambda from splitting the macro's argument.
        QTRY_VERIFY((shown = [chat, &invitation]() -> QLabel* {
            for (QLabel* label : chat->findChildren<QLabel*>())
                if (label->text() == invitation)
                    return label;
            return nullptr;
        }()));
        QVERIFY(shown->isVisible());
        root.grab(); // every label laid out and drawn
        QVERIFY(!picture.wasOpened());
        // A label that merely shows the right text could still be guessing its format. With plain
        // text set, tags in a name stay characters whatever the name contains.
        QCOMPARE(shown->textFormat(), Qt::PlainText);
        f.service.shutdown();
    }

    // Against the stand-in service, hiring from the sidebar: sign in, "New employee" or "New
    // team", describe, answer the round of questions, rename on the review, hire; the
    // directory reloads and selects the new employee or team. A team is listed under Teams
    // by its label, whatever letters it is written in, and "Open team" opens its chat.
    void hireFromTheSidebar_data()
    {
        QTest::addColumn<bool>("team");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("slug");
        QTest::newRow("employee") << false << "Mira Holm" << "";
        QTest::newRow("team") << true << "Ceramics Desk" << "ceramics-desk";
        // The slug is lower case, has the accent taken off and a hyphen for the space: "Café Team"
        // becomes "cafe-team". The label keeps the name as typed.
        QTest::newRow("team with an accent") << true << "Café Team" << "cafe-team";
        // No letter of this name ends up in the slug, which becomes "group". The label and the
        // chat's title must still show the Cyrillic name.
        QTest::newRow("team in Cyrillic") << true << "Отдел продаж" << "group";
    }
    void hireFromTheSidebar()
    {
        QFETCH(bool, team);
        QFETCH(QString, name);
        QFETCH(QString, slug);
        QFile seedFile(repositoryFile(QStringLiteral("localservice/seed.json")));
        QFile creationFile(repositoryFile(QStringLiteral("localservice/seed-creation.json")));
        QVERIFY(seedFile.open(QIODevice::ReadOnly) && creationFile.open(QIODevice::ReadOnly));
        QJsonObject seed = QJsonDocument::fromJson(seedFile.readAll()).object();
        QJsonObject creation = QJsonDocument::fromJson(creationFile.readAll()).object();
        creation.insert(QStringLiteral("answer_at_once"), true); // no job polls to wait through
        seed.insert(QStringLiteral("creation"), creation);
        StandInFixture f(seed);
        SessionViewModel session{AuthService(*f.client)};
        RootView root(session, mainWindowModels(session));
        MainView* main = nullptr;
        signInThroughTheScreen(root, session, main);
        QVERIFY(main);
        QTRY_VERIFY(!main->agentsVM().directory().agents().isEmpty());

        // The two branches give pointers to different button classes; casting the first to the
        // common base gives the conditional expression one type.
        QAbstractButton* start = team ? static_cast<QAbstractButton*>(main->sidebar()->findChild<NewTeamButton*>())
                                      : main->sidebar()->findChild<NewAgentButton*>();
        QVERIFY(start);
        QTest::mouseClick(start, Qt::LeftButton);
        main->syncDetailNow();
        QTRY_COMPARE(main->detailKind(), MainView::DetailKind::CreateAgent);
        auto* wizard = qobject_cast<CreateAgentView*>(main->detailScreen());
        QVERIFY(wizard);
        CreateAgentViewModel& flow = wizard->flow();
        QCOMPARE(flow.kind(), team ? CreateAgentViewModel::Kind::Team : CreateAgentViewModel::Kind::Solo);

        QTest::keyClicks(wizard->describeStep()->editor(),
                         QStringLiteral("Write and edit one article a week about ceramics."));
        QTest::mouseClick(wizard->describeStep()->generateButton(), Qt::LeftButton);
        QTRY_COMPARE(flow.step(), CreateAgentViewModel::Step::Clarify);
        // How many groups of questions there are comes from the creation data, so the loop runs
        // until the wizard leaves the step. In each round every question of the group gets its
        // first option, and the last button of the footer moves on.
        while (flow.step() == CreateAgentViewModel::Step::Clarify) {
            for (const ClarifyQuestion& q : flow.currentGroupQuestions())
                flow.toggleChoice(q, *q.options->first().value);
            // Read before the click, because the wait below ends when the group or the step
            // differs from this. Without the wait the loop could answer the same group twice. If
            // nothing changes in time, the macro leaves the test, so the loop cannot run for ever.
            const int group = flow.questionGroup();
            QPushButton* next = wizard->footer()->buttons().last();
            QTest::mouseClick(next, Qt::LeftButton);
            QTRY_VERIFY(flow.step() != CreateAgentViewModel::Step::Clarify || flow.questionGroup() != group);
        }
        QTRY_COMPARE(flow.step(), CreateAgentViewModel::Step::Review);

        ReviewStepView& review = *wizard->reviewStep();
        QLineEdit* field = team ? review.teamNameField() : review.nameField();
        // The review already holds a suggested name; selecting it makes the first key replace it
        // instead of adding to it.
        field->selectAll();
        for (const QChar c : name) // typed as keys that carry their text, accented and Cyrillic too
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        if (team)
            QCOMPARE(review.addressPreview(), QStringLiteral("Becomes the URL: /team/") + slug);
        QTest::mouseClick(wizard->footer()->button(team ? QStringLiteral("Hire team") : QStringLiteral("Hire employee")),
                          Qt::LeftButton);
        QTRY_COMPARE(flow.step(), CreateAgentViewModel::Step::Done);

        AgentListViewModel& directory = main->agentsVM();
        if (team) {
            // The item's identity is the prefix plus the slug, so the second row expects
            // "team:ceramics-desk". It serves for the selection, the sidebar row and the chat's
            // backend alike.
            const QString teamId = SidebarItem::teamPrefix + slug;
            QCOMPARE(flow.createdTeamSlug(), std::optional(slug));
            QTRY_COMPARE(directory.navigation().selectedId(), std::optional(teamId));
            // Under Teams, with its three members and the label as typed; none of them loose.
            const SidebarSection& teams = directory.directory().sections().first();
            QCOMPARE(teams.id, QStringLiteral("__teams"));
            const auto listed = std::find_if(teams.items.cbegin(), teams.items.cend(),
                                             [&teamId](const SidebarItem& item) { return item.id() == teamId; });
            QVERIFY(listed != teams.items.cend());
            QCOMPARE(listed->team()->label, name);
            QCOMPARE(listed->team()->members.size(), 3);
            // Looks through all sections for an agent standing on its own whose group is the new
            // team; members belong inside the team's item only. An item that is a team has no
            // agent() and passes.
            for (const SidebarSection& section : directory.directory().sections())
                for (const SidebarItem& item : section.items)
                    QVERIFY(!item.agent() || item.agent()->agentGroup() != std::optional(name));
            QTRY_VERIFY(main->sidebar()->rowFor(teamId) && main->sidebar()->rowFor(teamId)->isVisible());
            QVERIFY(main->sidebar()->rowFor(teamId)->isSelected());
            // On the last step the footer offers "Open team". The team was already selected by the
            // hire, but the wizard still fills the detail area until this click.
            QPushButton* open = wizard->footer()->button(QStringLiteral("Open team"));
            QVERIFY(open);
            QTest::mouseClick(open, Qt::LeftButton);
            main->syncDetailNow();
            QTRY_COMPARE(main->detailKind(), MainView::DetailKind::Conversation);
            auto* chat = qobject_cast<ChatView*>(main->detailScreen());
            QVERIFY(chat);
            QCOMPARE(chat->backend().id(), teamId);
            QCOMPARE(chat->title(), name);
        } else {
            // A missing identifier becomes an empty text, which the next line reports as a failure
            // instead of dereferencing an empty optional.
            const QString id = flow.createdId().value_or(QString());
            QVERIFY(!id.isEmpty());
            QTRY_COMPARE(directory.navigation().selectedId(), std::optional(id));
            QTRY_VERIFY(main->sidebar()->rowFor(id));
            QVERIFY(std::any_of(directory.directory().agents().begin(), directory.directory().agents().end(), [&id, &name](const Agent& a) {
                return a.id == id && a.name == name;
            }));
        }
        f.service.shutdown();
    }

    // Against the stand-in service, the first conversation a user holds: sign in, open an
    // employee, read the seeded history, stop a turn, hear the next reply stream in, and
    // send a file.
    // Both composers break the line at the caret on Shift+Return (whatever else is held), the
    // chat's on the chat screen and the new chat's on its own, and leave the text unsent.
    void shiftReturnBreaksTheLineAtTheCaret_data()
    {
        QTest::addColumn<bool>("newChat");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("the chat's composer") << false << int(Qt::ShiftModifier);
        QTest::newRow("the chat's composer, Ctrl held too") << false << int(Qt::ShiftModifier | Qt::ControlModifier);
        QTest::newRow("the new chat's composer") << true << int(Qt::ShiftModifier);
        QTest::newRow("the new chat's composer, Ctrl held too") << true << int(Qt::ShiftModifier | Qt::ControlModifier);
    }
    void shiftReturnBreaksTheLineAtTheCaret()
    {
        QFETCH(bool, newChat);
        QFETCH(int, modifiers);
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        SessionViewModel session{AuthService(*f.client)};
        RootView root(session, mainWindowModels(session));
        MainView* main = nullptr;
        signInThroughTheScreen(root, session, main);
        QVERIFY(main);
        ComposerField* field = nullptr;
        if (newChat) {
            main->agentsVM().navigation().setTab(SidebarTab::Chat);
            main->agentsVM().navigation().setComposingNewChat(true);
            main->syncDetailNow();
            auto* screen = qobject_cast<NewChatComposeView*>(main->detailScreen());
            QVERIFY(screen);
            field = screen->messageField();
        } else {
            const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
            QTRY_VERIFY(main->sidebar()->rowFor(ada));
            QTest::mouseClick(main->sidebar()->rowFor(ada), Qt::LeftButton);
            QTRY_COMPARE(main->detailKind(), MainView::DetailKind::Conversation);
            auto* screen = qobject_cast<ChatView*>(main->detailScreen());
            // Typing starts only after the history is in, so the field is not used while the chat
            // is still being set up.
            QTRY_VERIFY(screen->chat().history().historyLoaded());
            field = screen->composer()->field();
        }
        QTest::keyClicks(field, QStringLiteral("Dear Nordhavn team"));
        QTextCursor caret = field->textCursor();
        // Position 4 lies between "Dear" and the space. The break goes in there, the space moves
        // to the start of the second line, and the caret stands at 5, right behind the break.
        // Typing "the" therefore gives "the Nordhavn team" with that same space. A break added at
        // the end of the text would fail both comparisons.
        caret.setPosition(4);
        field->setTextCursor(caret);
        QTest::keyClick(field, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(field->toPlainText(), QStringLiteral("Dear\n Nordhavn team"));
        QCOMPARE(field->textCursor().position(), 5);
        QTest::keyClicks(field, QStringLiteral("the"));
        QCOMPARE(field->toPlainText(), QStringLiteral("Dear\nthe Nordhavn team"));
        // Lets queued work run first, so that a message sent by mistake would have a chance to
        // reach the server. Then both routes are checked: the one that creates a chat and the one
        // that sends to an existing one.
        drainEvents();
        QVERIFY(f.server.requests("POST", "/api/v2/custom-agents").empty());
        QVERIFY(f.server.requests("POST", "/api/v2/custom-agents/2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27/chat").empty());
        f.service.shutdown();
    }

    void holdAConversation()
    {
        StandInOptions options;
        options.chatReplyDelay = std::chrono::hours(1); // replies come when the test lets them go
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString(), options);
        SessionViewModel session{AuthService(*f.client)};
        RootView root(session, mainWindowModels(session));
        MainView* main = nullptr;
        signInThroughTheScreen(root, session, main);
        QVERIFY(main);
        const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
        QTRY_VERIFY(main->sidebar()->rowFor(ada));
        QTest::mouseClick(main->sidebar()->rowFor(ada), Qt::LeftButton);
        QTRY_COMPARE(main->detailKind(), MainView::DetailKind::Conversation);
        auto* screen = qobject_cast<ChatView*>(main->detailScreen());
        ChatViewModel& chat = screen->chat();
        ChatComposerView& composer = *screen->composer();
        QTRY_VERIFY(chat.history().historyLoaded());
        QVERIFY(!chat.messages().isEmpty()); // the seeded history
        // Later in this test a reply arrives over the event stream, so no turn starts before the
        // stream is running.
        QTRY_VERIFY(chat.eventStream().isRunning());
        // Looks for a part of the text and not the whole, and counts only messages with a positive
        // id. It reads the live list on each call, which is what the polling macros around it
        // need.
        const auto hasMessage = [&chat](const QString& role, const QString& text) {
            return std::any_of(chat.messages().begin(), chat.messages().end(), [&](const ChatMessage& m) {
                return m.id > 0 && m.role == role && m.content.contains(text);
            });
        };
        const std::string base = "/api/v2/custom-agents/" + ada.toStdString() + "/chat";

        // A turn stopped before its reply: the stop button replaces send while it runs.
        QTest::keyClicks(composer.field(), QStringLiteral("Compare the suppliers"));
        QTest::keyClick(composer.field(), Qt::Key_Return);
        QTRY_VERIFY(composer.stopButton()->isVisible());
        QTest::mouseClick(composer.stopButton(), Qt::LeftButton);
        QTRY_COMPARE(f.server.requests("POST", base + "/stop").size(), size_t(1));
        QTRY_VERIFY(hasMessage(QStringLiteral("assistant"), QStringLiteral("Stopped at your request.")));
        // The reply is still held back at this point, so the turn can have ended only through the
        // stop.
        QTRY_VERIFY(!chat.isThinking());

        // The next turn's reply arrives over the stream.
        const qsizetype before = chat.messages().size();
        QTest::keyClicks(composer.field(), QStringLiteral("Summarise the week"));
        QTest::keyClick(composer.field(), Qt::Key_Return);
        QTRY_VERIFY(hasMessage(QStringLiteral("user"), QStringLiteral("Summarise the week")));
        QVERIFY(chat.isThinking());
        // Lets go of the held reply, but only after the user's message has been seen in the list
        // and the chat has been seen thinking.
        f.service.state().chatStore()->replyNow();
        // One message more than before would be just the user's own; more than before + 1 means
        // that at least one came from the turn. The wait may take ten seconds, longer than the
        // five that QTRY macros allow by default.
        QTRY_VERIFY_WITH_TIMEOUT(!chat.isThinking() && chat.messages().size() > before + 1, 10000);
        QVERIFY(chat.messages().last().role != QLatin1String("user"));

        // A file attached through the picker goes with the next message.
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("supplier notes");
        // Closing writes the text out to the disk before the composer gets the path; fileName()
        // still gives the path of a closed file.
        file.close();
        // Takes the place of the file dialog. The lambda refers to the local file object, which
        // has to live until the attach button has been clicked.
        composer.setFilePicker([&](QWidget*) { return QList<QUrl>{QUrl::fromLocalFile(file.fileName())}; });
        QTest::mouseClick(composer.attachButton(), Qt::LeftButton);
        QTRY_COMPARE(chat.staged().size(), 1);
        QCOMPARE(composer.chipRemoveButtons().size(), 1);
        QTest::keyClick(composer.field(), Qt::Key_Return);
        // The third message to this route: the stopped turn, the summary and this one, which is
        // sent with an attachment and no typed text. The stop request went to a path of its own
        // and is not counted here.
        QTRY_COMPARE(f.server.requests("POST", base).size(), size_t(3));
        const QJsonObject sent =
            QJsonDocument::fromJson(QByteArray::fromStdString(f.server.requests("POST", base).back().body)).object();
        QCOMPARE(sent.value(QStringLiteral("attachments")).toArray().size(), 1);
        // Waits until the chat has nothing under way, so that shutting the service down does not
        // cut off a running request.
        QTRY_VERIFY(!chat.hasWorkInFlight());
        f.service.shutdown();
    }
};

// Supplies main() with the application object that widgets need, then runs the slots of the class.
QTEST_MAIN(TestMainView)
#include "tst_MainView.moc"
