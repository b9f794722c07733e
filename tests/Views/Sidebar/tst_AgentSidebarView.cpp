/*
 * Drives the real sidebar widget through simulated clicks and key presses, and checks what it does
 * to the navigation state, the stored settings, the widget tree and the requests that reach a
 * scripted loopback HTTP server. Most tests build a Harness, which puts a parsed JSON directory
 * straight into the view model, so the rows exist before a test acts; long lists use LongList
 * instead. Settings that shape the first build of the view are written before the fixture is made.
 * After a change of data the tests call rebuildNow(), and settle() where it matters whether a
 * widget was destroyed. QSettings is shared by the tests, so it is cleared before each one.
 */
#include "App/Shell/WorkersWiring.h"
#include "Models/Json/JsonDecode.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "TestSupport.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "ViewModels/Foundation/UpdateBadgeModel.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "ViewModels/Workers/WorkerRunViewModel.h"
#include "Views/Sidebar/AgentSidebarView.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Sidebar/CreatingAgentPill.h"
#include "Views/Sidebar/SidebarDialogs.h"
#include "Views/Sidebar/SidebarMenus.h"
#include "Views/Widgets/SidebarPromptDialog.h"
#include "Views/Sidebar/SidebarRow.h"
#include "Views/Sidebar/SidebarRowList.h"
#include "Views/Sidebar/SidebarSearchField.h"
#include "Views/Sidebar/SidebarTabBar.h"
#include "Views/Sidebar/SidebarWorkflowRunButton.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/TokenLabel.h"
#include "Views/Sidebar/UpdateAvailablePill.h"
#include "Views/Widgets/UnreadBadge.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// A team "Sales" (lead, Ann, Bob), employees ANN and Joanna, a worker, a model chat.
const char* directoryJson = R"({"agents": [
  {"id": "o-lead", "name": "Sales Lead", "agent_type": "employee", "is_orchestrator": true, "status": "active",
   "agent_group": "Sales"},
  {"id": "m-ann", "name": "ann-sales", "agent_type": "employee", "status": "active", "agent_group": "Sales"},
  {"id": "m-bob", "name": "bob-sales", "agent_type": "employee", "status": "active", "agent_group": "Sales"},
  {"id": "e-ann", "name": "ANN", "agent_type": "employee", "status": "active"},
  {"id": "e-joanna", "name": "Joanna", "agent_type": "employee", "status": "active"},
  {"id": "w-digest", "name": "digest", "agent_type": "worker", "status": "active"},
  {"id": "c-quick", "name": "Quick questions", "agent_type": "employee", "preset_kind": "model_chat",
   "status": "active"}
], "unread": {"m-ann": 2, "e-joanna": 0}})";

// One project, whose slug "shop" appears in row ids ("project:shop") and in request paths. The
// members_count of 2 brings no participants with it: a roster is stored separately through
// setProjectRoster() or loaded from the server, which is why a fresh Harness reports the roster
// block as Loading.
const char* projectJson =
    R"({"id": "p1", "slug": "shop", "label": "Shop", "brief": "", "status": "active", "members_count": 2})";

// Decodes the text afresh on each call, so a test can change or apply its copy without affecting
// another. The same directoryJson is also scripted as the body of GET replies, so a reload in
// those tests brings back the directory the view started with.
AgentsListResponse directoryReply()
{
    return AgentsListResponse::fromJson(QJsonDocument::fromJson(directoryJson).object());
}

// The same directory with other unread counts.
AgentsListResponse directoryReplyWithUnread(const QJsonObject& unread)
{
    QJsonObject reply = QJsonDocument::fromJson(directoryJson).object();
    // The unread object is replaced as a whole, not merged. A test that wants Ann's count to stay
    // at 2 while Joanna's changes has to pass both, or Ann's row would change too.
    reply.insert(QStringLiteral("unread"), unread);
    return AgentsListResponse::fromJson(reply);
}

// `count` employees "Employee 0"… after the directory's own agents.
AgentsListResponse longDirectoryReply(int count)
{
    QJsonObject reply = QJsonDocument::fromJson(directoryJson).object();
    // toArray() hands back a copy, so the extended array has to be inserted into the reply again
    // after the loop; appending alone would leave the reply as it was.
    QJsonArray agents = reply.value(QStringLiteral("agents")).toArray();
    // Ids are plain numbers while names are padded to three digits: i = 5 gives id "x-5" and name
    // "Employee 005". The padding makes searches predictable: with 120 employees "employee 05"
    // matches 050 to 059, ten rows, and not 005.
    for (int i = 0; i < count; ++i)
        agents.append(QJsonObject{{"id", QStringLiteral("x-%1").arg(i)},
                                  {"name", QStringLiteral("Employee %1").arg(i, 3, 10, QLatin1Char('0'))},
                                  {"agent_type", "employee"},
                                  {"status", "active"}});
    reply.insert(QStringLiteral("agents"), agents);
    return AgentsListResponse::fromJson(reply);
}

// Every row of the list by identity, as guarded pointers.
QHash<QString, QPointer<SidebarRow>> rowsOf(const AgentSidebarView& view, const QStringList& ids)
{
    // A QPointer turns null when its widget is destroyed, so a test can tell a row that was kept
    // from one that was deleted and built again. An id without a row is stored as a null pointer,
    // so callers that rely on the rows check them before they act.
    QHash<QString, QPointer<SidebarRow>> rows;
    for (const QString& id : ids)
        rows.insert(id, view.rowFor(id));
    return rows;
}

// Runs the deletions the list asked for.
void settle()
{
    // processEvents() by itself does not reliably deliver the events posted by deleteLater(), so
    // they are sent by name first. The ordinary events come second, which lets layout work caused
    // by the deletions run before the test looks at the widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The sidebar, 400 points tall, over the directory and 120 more employees.
struct LongList {
    // Declaration order matters: members are destroyed in reverse, so the view goes before the
    // view model it refers to, and the view model before the loopback client its services were
    // made from.
    LoopbackFixture loop;
    AgentListViewModel vm{DirectoryWiring::sidebarServices(*loop.client)};
    std::unique_ptr<AgentSidebarView> view;

    explicit LongList(int employees = 120)
    {
        vm.directory().applyPrefetched(longDirectoryReply(employees));
        vm.navigation().setCreatingAgent(false);
        view = std::make_unique<AgentSidebarView>(vm);
        view->resize(280, 400);
        view->show();
        // Which rows get widgets depends on the height of the viewport, so the size is set and the
        // view shown before the rows are built. settle() then clears away what the first builds
        // left behind.
        view->rebuildNow();
        settle();
    }
};

// Looks the agent up by id, not by display name: "m-ann" finds the agent named "ann-sales". An
// unknown id gives a default-constructed Agent instead of a failure, so a mistyped id shows up
// later as an unexpected menu or title.
Agent agentNamed(const QString& id)
{
    for (const Agent& a : directoryReply().agents)
        if (a.id == id)
            return a;
    return {};
}

// QJsonDocument::object() is empty when the text does not parse, so a mistake in the JSON gives a
// member decoded from an empty object and no parse error here.
ProjectMember participant(const QString& json)
{
    return ProjectMember::fromJson(QJsonDocument::fromJson(json.toUtf8()).object());
}

// The participant has its own id, "pm1", apart from the id of the agent it stands for, "e-joanna".
// Rows are looked up by the first, while a click on the row selects the second.
ProjectMember agentParticipant()
{
    return participant(QStringLiteral(R"({"id": "pm1", "member_kind": "agent", "note": "",
                                          "agent": {"id": "e-joanna", "name": "Joanna"}})"));
}

// A team taking part in a project as one participant. The menu table uses it for the case where
// participantMenu() returns no menu at all.
ProjectMember teamParticipant()
{
    return participant(QStringLiteral(R"({"id": "pm2", "member_kind": "team", "note": "",
                                          "team": {"slug": "sales", "label": "Sales",
                                                   "members": [{"id": "m-ann", "name": "ann-sales"}]}})"));
}

// Takes ownership of the menu and deletes it, so callers can pass a freshly made menu straight in
// and must not use it afterwards. A null menu becomes the single text "<no menu>", which lets a
// data row state that a menu is absent. Separators become a dash: Rename, separator, Delete gives
// {"Rename", "—", "Delete"}.
QStringList titles(QMenu* menu)
{
    QStringList out;
    if (!menu)
        return {QStringLiteral("<no menu>")};
    for (QAction* a : menu->actions())
        out.append(a->isSeparator() ? QStringLiteral("—") : a->text());
    delete menu;
    return out;
}

// Unlike titles(), this leaves the menu with the caller, who triggers the action and then deletes
// the menu. The match is on the exact text, so "Rename" does not find "Rename…" with its ellipsis
// character. The result is null when no action has that title.
QAction* entry(QMenu* menu, const QString& title)
{
    for (QAction* a : menu->actions())
        if (a->text() == title)
            return a;
    return nullptr;
}

// The sidebar over a directory on a loopback server the test scripts.
struct Harness {
    LoopbackFixture loop;
    NotificationHub hub;
    std::unique_ptr<AgentListViewModel> vm;
    std::unique_ptr<AgentSidebarView> view;

    Harness()
    {
        // The hub goes into the services so that a test can spy on the notifications posted while
        // a request is handled; LongList has no use for them and passes none.
        vm = std::make_unique<AgentListViewModel>(DirectoryWiring::sidebarServices(*loop.client, &hub));
        vm->directory().applyPrefetched(directoryReply());
        vm->navigation().setCreatingAgent(false);
        // Adds the project without a request. It is the one project of the directory, which is why
        // tests can take projects().first() for it.
        vm->directory().setProject(Project::fromJson(QJsonDocument::fromJson(projectJson).object()));
        view = std::make_unique<AgentSidebarView>(*vm);
        view->resize(280, 800);
        view->show();
        view->rebuildNow();
    }
    // The view goes first because it was built on a reference to the view model. Events are
    // drained inside the body because the server and the hub are members, destroyed after the body
    // ends, so anything still pending meets them alive.
    ~Harness()
    {
        view.reset();
        vm.reset();
        drainEvents();
    }

    // Counts the requests the server has received so far. The tests use it both ways: to wait
    // until a reload has arrived, and to show that a cancelled dialog sent nothing.
    size_t count(const char* method, const QString& path) const
    {
        return loop.server.requests(method, path.toStdString()).size();
    }

    // The text-entry dialog on screen.
    SidebarPromptDialog* prompt() const { return qobject_cast<SidebarPromptDialog*>(view->dialogs().openDialog()); }
    // This and prompt() both cast the one open dialog, so at most one of them is non-null. A null
    // result means that no dialog is open or that it is of the other kind.
    QMessageBox* confirmation() const { return qobject_cast<QMessageBox*>(view->dialogs().openDialog()); }
};

// Searches the buttons actually in the box, by exact text, because titles such as "Delete agent"
// differ from case to case. Null means the box has no such button.
QPushButton* buttonTitled(QMessageBox* box, const QString& title)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == title)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

} // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the test of the
// same name, which then runs once per row. The temporary directory is a member so that it exists
// from initTestCase() until the last test has ended.
class TestAgentSidebarView : public QObject {
    Q_OBJECT
    QTemporaryDir m_settingsDir;

private Q_SLOTS:
    // Runs after each test and each data row, so events a test left in the queue are handled
    // before the next one starts.
    void cleanup() { drainEvents(); }
    // Runs once, before the first init(), so the store is set up before anything clears or writes
    // it. Tests and view share the same default QSettings.
    void initTestCase()
    {
        useScratchSettings(m_settingsDir.path(), QStringLiteral("tst_AgentSidebarView"));
    }

    // Runs before each test and each data row. Expanded teams, collapsed sections and remembered
    // model chats are stored in QSettings, so they would carry over: the section test ends with
    // "__employees" still collapsed, and the next test would find no row for Joanna.
    void init() { QSettings().clear(); }

    // ---- Search, keyboard and empty states ------------------------------------------------

    void arrowKeys_data()
    {
        // The lists "keys" and "selections" run in parallel: entry i of the second is the
        // selection expected right after key i. An empty "selected" stands for no selection, not
        // for an agent with an empty id.
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("expandedTeams");
        QTest::addColumn<QString>("collapsedSections");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("selections");
        // With the team collapsed the rows run team:sales, e-ann, e-joanna, w-digest, so the team
        // is the first stop and the worker the last.
        QTest::newRow("down with nothing selected: the first") << "" << "" << "" << QStringList{"down"}
                                                              << QStringList{"team:sales"};
        QTest::newRow("up with nothing selected: the last") << "" << "" << "" << QStringList{"up"}
                                                            << QStringList{"w-digest"};
        QTest::newRow("down on the last stays") << "w-digest" << "" << "" << QStringList{"down", "down"}
                                                << QStringList{"w-digest", "w-digest"};
        QTest::newRow("up on the first stays") << "team:sales" << "" << "" << QStringList{"up"}
                                               << QStringList{"team:sales"};
        // With the team expanded its members stand between the team and the employees. From
        // team:sales three downs reach m-ann, m-bob and e-ann, and the up returns to m-bob. The
        // lead, o-lead, is no stop of its own.
        QTest::newRow("through an expanded team's members")
            << "team:sales" << "sales" << "" << QStringList{"down", "down", "down", "up"}
            << QStringList{"m-ann", "m-bob", "e-ann", "m-bob"};
        // e-ann and e-joanna have no rows while their section is collapsed, so one step down from
        // m-bob lands on the worker below them.
        QTest::newRow("a collapsed section is skipped")
            << "m-bob" << "sales" << "__employees" << QStringList{"down"} << QStringList{"w-digest"};
        // A project id is not among the rows of this tab, so there is no position to step from.
        // The key then acts as it does with no selection: up takes the last row.
        QTest::newRow("a selection outside the list goes to the end") << "project:shop" << "" << ""
                                                                      << QStringList{"up"} << QStringList{"w-digest"};
        QTest::newRow("left and right are ignored") << "e-ann" << "" << "" << QStringList{"left", "right"}
                                                    << QStringList{"e-ann", "e-ann"};
    }
    void arrowKeys()
    {
        QFETCH(QString, selected);
        QFETCH(QString, expandedTeams);
        QFETCH(QString, collapsedSections);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, selections);
        // Both values are stored before the Harness exists, so the view is built with the team
        // already expanded or the section already collapsed.
        QSettings().setValue(AgentSidebarView::expandedTeamsKey, expandedTeams);
        QSettings().setValue(AgentSidebarView::collapsedSectionsKey, collapsedSections);
        Harness h;
        h.vm->navigation().setSelectedId(selected.isEmpty() ? std::nullopt : std::optional(selected));
        for (int i = 0; i < keys.size(); ++i) {
            // Any word other than "down", "up" or "left" becomes the right arrow, so a misspelt
            // key in the data would be sent as Qt::Key_Right.
            const Qt::Key key = keys[i] == QLatin1String("down")   ? Qt::Key_Down
                                : keys[i] == QLatin1String("up")   ? Qt::Key_Up
                                : keys[i] == QLatin1String("left") ? Qt::Key_Left
                                                                   : Qt::Key_Right;
            QTest::keyClick(h.view.get(), key);
            // Checked after each key, not just at the end: a wrong step that a later key happens
            // to undo still fails. A missing selection reads as an empty string here, mirroring
            // the conversion above.
            QCOMPARE(h.vm->navigation().selectedId().value_or(QString()), selections[i]);
        }
    }

    void loadingIsNotEmpty()
    {
        LoopbackFixture loop;
        NotificationHub hub;
        // The parts are built by hand because Harness fills the directory beforehand, and this
        // test needs one that has loaded nothing. The reply is held back 200 ms so that the checks
        // below run while the request is still under way.
        loop.server.script("GET", "/api/v2/custom-agents",
                           {200, R"({"agents": [], "unread": {}})", "application/json", {}, 200ms});
        AgentListViewModel vm{DirectoryWiring::sidebarServices(*loop.client, &hub)};
        vm.navigation().setCreatingAgent(false);
        AgentSidebarView view(vm);
        view.resize(280, 800);
        view.show();
        // The task is kept but not waited for, so the test goes on while the load is running.
        // isLoading() is checked at once, since the spinner checks would mean nothing if the load
        // had already finished.
        auto load = vm.directory().load();
        QVERIFY(vm.directory().isLoading());
        view.rebuildNow();
        QVERIFY(view.showsLoadingSpinner());
        QCOMPARE(view.overlayText(), QString());
        // The Chat tab must not claim to be empty during the load either. The tab is set back to
        // Agents before the reply arrives because the text expected at the end belongs to that
        // tab.
        vm.navigation().setTab(SidebarTab::Chat);
        view.rebuildNow();
        QCOMPARE(view.overlayText(), QString());
        vm.navigation().setTab(SidebarTab::Agents);

        QTRY_VERIFY(!vm.directory().isLoading());
        // The empty reply has arrived, so the same empty directory now gives the text instead of
        // the spinner: it is the finished load that tells the two states apart.
        view.rebuildNow();
        QVERIFY(!view.showsLoadingSpinner());
        QCOMPARE(view.overlayText(), QStringLiteral("No active employees yet"));
    }

    // The overlay and the section headers on the real widget.
    void sectionsCollapseAndTheOverlayFollowsTheSearch()
    {
        Harness h;
        QVERIFY(h.view->rowFor(QStringLiteral("e-joanna")));
        QVERIFY(h.view->overlayText().isEmpty());

        // "__employees" names the section both for sectionHeader() and in the stored setting. The
        // click writes the setting at once; the test then rebuilds before it expects the rows to
        // be gone. The worker is in another section and keeps its row.
        QTest::mouseClick(h.view->sectionHeader(QStringLiteral("__employees")), Qt::LeftButton);
        QCOMPARE(QSettings().value(AgentSidebarView::collapsedSectionsKey).toString(), QStringLiteral("__employees"));
        h.view->rebuildNow();
        QVERIFY(!h.view->rowFor(QStringLiteral("e-joanna")));
        QVERIFY(h.view->rowFor(QStringLiteral("w-digest")));

        // Typing goes to the line edit inside the search field, and the overlay is read without a
        // rebuildNow(), so the search has to take effect on its own. Clearing the search must not
        // expand the section again.
        QTest::keyClicks(h.view->searchField()->lineEdit(), QStringLiteral("nobody"));
        QCOMPARE(h.view->overlayText(), QStringLiteral("No matches"));
        QTest::mouseClick(h.view->searchField()->clearButton(), Qt::LeftButton);
        QVERIFY(h.view->overlayText().isEmpty());
        QVERIFY(!h.view->rowFor(QStringLiteral("e-joanna"))); // still collapsed
    }

    void theTabBarWritesThroughSelectTab()
    {
        Harness h;
        QTest::mouseClick(h.view->tabBar()->segment(SidebarTab::Projects), Qt::LeftButton);
        QCOMPARE(h.vm->navigation().tab(), SidebarTab::Projects);
        QVERIFY(h.vm->navigation().creatingProject());
        // Closes the wizard but leaves the tab on Projects. The second click therefore changes no
        // tab, and the wizard can open again only if the click itself opens it, not a change of
        // tab.
        h.vm->navigation().setCreatingProject(false);
        // The same tab again opens the wizard again.
        QTest::mouseClick(h.view->tabBar()->segment(SidebarTab::Projects), Qt::LeftButton);
        QVERIFY(h.vm->navigation().creatingProject());
        QCOMPARE(h.view->tabBar()->tab(), SidebarTab::Projects);
    }

    // ---- Rows, menus and clicks -------------------------------------------------------------

    void rowMenus_data()
    {
        // The "kind" column selects the branch of the test: a word such as "team" or "member"
        // names a sort of row, and any other value is an agent id. A trailing asterisk means that
        // the id is first stored as a remembered model chat.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("contextMenu");
        QTest::addColumn<QStringList>("actionsMenu");
        const QStringList chatContext{"Rename", "—", "Delete"};
        // The two menus of a chat are worded differently: the actions menu has an ellipsis after
        // Rename and says "Delete chat", the context menu says plain "Rename" and "Delete". The
        // employee kinds show the same single entry in both.
        const QStringList chatActions{QStringLiteral("Rename\u2026"), "—", "Delete chat"};
        const QStringList employee{QStringLiteral("Delete agent\u2026")};
        QTest::newRow("model chat") << "c-quick" << chatContext << chatActions;
        QTest::newRow("model chat remembered on this computer") << "e-ann*" << chatContext << chatActions;
        QTest::newRow("employee") << "e-joanna" << employee << employee;
        QTest::newRow("worker") << "w-digest" << employee << employee;
        QTest::newRow("orchestrator") << "o-lead" << employee << employee;
        QTest::newRow("team") << "team" << QStringList{"<no menu>"}
                              << QStringList{"Create employee", "Hire from marketplace"};
        QTest::newRow("project") << "project" << QStringList{"Rename", "—", "Delete"}
                                 << QStringList{"Rename", "—", "Delete"};
        QTest::newRow("team member") << "member" << QStringList{"<no menu>"}
                                     << QStringList{QStringLiteral("Rename\u2026"), "—", "Remove from team",
                                                    QStringLiteral("Delete agent\u2026")};
        QTest::newRow("employee participant") << "participant" << employee << employee;
        QTest::newRow("team participant") << "team participant" << QStringList{"<no menu>"}
                                          << QStringList{"<no menu>"};
    }
    void rowMenus()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, contextMenu);
        QFETCH(QStringList, actionsMenu);
        // For "e-ann*" the asterisk is cut off and "e-ann" goes into the settings before the
        // Harness reads them. The directory JSON lists ANN as an ordinary employee with no
        // preset_kind, so the stored id alone is what gives her the chat menus instead of "Delete
        // agent…".
        if (kind.endsWith(QLatin1Char('*'))) {
            kind.chop(1);
            QSettings().setValue(AgentDirectory::modelChatIdsKey, QStringList{kind});
        }
        Harness h;
        AgentSidebarView& v = *h.view;
        const Project project = h.vm->directory().projects().first();
        if (kind == QLatin1String("team")) {
            // The team is the first item of the first section in this directory, and team() gives
            // the team held by the item. Other tests reach it by the same path, so a change in the
            // order of the sections would affect them together.
            const SidebarItem team = h.vm->directory().sections().first().items.first();
            QCOMPARE(titles(v.menus().contextMenu(team)), contextMenu);
            QCOMPARE(titles(v.menus().teamAddMenu(*team.team())), actionsMenu);
        } else if (kind == QLatin1String("project")) {
            QCOMPARE(titles(v.menus().contextMenu(SidebarItem::project(project))), contextMenu);
            QCOMPARE(titles(v.menus().projectActionsMenu(project)), actionsMenu);
            QCOMPARE(titles(v.menus().projectAddMenu(project)), (QStringList{"Create employee", "Hire from marketplace"}));
        } else if (kind == QLatin1String("member")) {
            QCOMPARE(QStringList{"<no menu>"}, contextMenu);
            QCOMPARE(titles(v.menus().memberMenu(agentNamed("m-ann"), QStringLiteral("sales"))), actionsMenu);
        } else if (kind == QLatin1String("participant")) {
            // A participant is asked for one menu, so only the contextMenu column is compared here
            // and in the next branch.
            QCOMPARE(titles(v.menus().participantMenu(agentParticipant())), contextMenu);
        } else if (kind == QLatin1String("team participant")) {
            QCOMPARE(titles(v.menus().participantMenu(teamParticipant())), contextMenu);
        } else {
            const Agent agent = agentNamed(kind);
            QCOMPARE(titles(v.menus().contextMenu(SidebarItem::agent(agent))), contextMenu);
            QCOMPARE(titles(v.menus().agentActionsMenu(agent)), actionsMenu);
        }
    }

    void rowClicks_data()
    {
        // The "row" value also says how to find the widget: "member:" and "participant:" lead to
        // their own lookups with the id after the colon, and anything else goes to rowFor()
        // unchanged, prefix included, as with "team:sales".
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("selectedId");
        QTest::addColumn<QString>("projectSlug");
        QTest::addColumn<bool>("creatingProject");
        // Before every click the composer, both wizards and the marketplace are on and a
        // project is open.
        QTest::newRow("employee row") << "e-ann" << "e-ann" << "" << false;
        QTest::newRow("team row") << "team:sales" << "team:sales" << "" << false;
        QTest::newRow("project row") << "project:shop" << "" << "shop" << false;
        // The exception in the table: choosing a member selects m-ann but leaves the open project
        // "other" and the project wizard alone, while the other rows reset both. The composer, the
        // agent wizard and the marketplace are closed in each case.
        QTest::newRow("team member row keeps the project wizard and the project") << "member:m-ann" << "m-ann"
                                                                                  << "other" << true;
        // The row is found by the participant id pm1, but the selection becomes the agent behind
        // it, e-joanna.
        QTest::newRow("participant row") << "participant:pm1" << "e-joanna" << "" << false;
    }
    void rowClicks()
    {
        QFETCH(QString, row);
        QFETCH(QString, selectedId);
        QFETCH(QString, projectSlug);
        QFETCH(bool, creatingProject);
        QSettings().setValue(AgentSidebarView::expandedTeamsKey, QStringLiteral("sales"));
        Harness h;
        // The roster is stored before the project is opened, so the row for pm1 can be there when
        // the view is rebuilt.
        h.vm->directory().setProjectRoster(QStringLiteral("shop"), {agentParticipant()});
        h.vm->navigation().setTab(SidebarTab::Agents);
        // Project and participant rows exist on the Projects tab, and participants only under an
        // opened project. The other rows are found on the Agents tab, set just above.
        if (row.startsWith(QLatin1String("project")) || row.startsWith(QLatin1String("participant"))) {
            h.vm->navigation().setTab(SidebarTab::Projects);
            h.vm->navigation().toggleProject(QStringLiteral("shop"));
        }
        h.view->rebuildNow();
        // The flags are set after the tab changes and the rebuild, so nothing but the click can
        // have reset them. The target row is looked up later still, so the pointer is to the row
        // that stands there after these changes.
        h.vm->navigation().setSelectedId(std::nullopt);
        h.vm->navigation().setComposingNewChat(true);
        h.vm->navigation().setCreatingAgent(true);
        h.vm->navigation().setCreatingProject(true);
        h.vm->navigation().setSelectedProjectSlug(QStringLiteral("other"));
        h.vm->navigation().setShowingMarketplace(true);

        SidebarRow* target = nullptr;
        if (row.startsWith(QLatin1String("member:")))
            target = h.view->memberRowFor(QStringLiteral("sales"), row.section(QLatin1Char(':'), 1));
        else if (row.startsWith(QLatin1String("participant:")))
            target = h.view->participantRowFor(QStringLiteral("shop"), row.section(QLatin1Char(':'), 1));
        else
            target = h.view->rowFor(row);
        QVERIFY(target);
        // Anywhere in the padded area, the side inset included.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, target->height() / 2));
        QCOMPARE(h.vm->navigation().selectedId().value_or(QString()), selectedId);
        QCOMPARE(h.vm->navigation().selectedProjectSlug().value_or(QString()), projectSlug);
        QVERIFY(!h.vm->navigation().composingNewChat());
        QVERIFY(!h.vm->navigation().creatingAgent());
        QVERIFY(!h.vm->navigation().showingMarketplace());
        QCOMPARE(h.vm->navigation().creatingProject(), creatingProject);
        // The widget that was clicked must show the selection itself: it is the same pointer as
        // before the click, not a row looked up again.
        QVERIFY(target->isSelected());
    }

    void rowContents()
    {
        QSettings().setValue(AgentSidebarView::expandedTeamsKey, QStringLiteral("sales"));
        Harness h;
        // Tooltips by kind; the worker alone carries the run button.
        QCOMPARE(h.view->rowFor(QStringLiteral("e-joanna"))->toolTip(), QStringLiteral("Employee"));
        QCOMPARE(h.view->rowFor(QStringLiteral("w-digest"))->toolTip(), QStringLiteral("Worker"));
        // The 2 counts Ann and Bob. The lead belongs to the group "Sales" as well but is not
        // counted.
        QCOMPARE(h.view->rowFor(QStringLiteral("team:sales"))->toolTip(), QStringLiteral("Team \u00B7 2"));
        QVERIFY(h.view->rowFor(QStringLiteral("w-digest"))->findChild<SidebarWorkflowRunButton*>());
        QVERIFY(!h.view->rowFor(QStringLiteral("e-joanna"))->findChild<SidebarWorkflowRunButton*>());
        // Row buttons are looked up by the name of their symbol, so finding "chevron.down" also
        // shows that the team is drawn as expanded.
        QCOMPARE(h.view->rowButton(QStringLiteral("team:sales"), QStringLiteral("chevron.down"))->toolTip(),
                 QStringLiteral("Hide members"));
        // Member rows: display name, badge for a count of 1 or more.
        SidebarRow* ann = h.view->memberRowFor(QStringLiteral("sales"), QStringLiteral("m-ann"));
        QVERIFY(ann);
        QCOMPARE(ann->toolTip(), QStringLiteral("ann-sales \u2014 solo chat and memory"));
        QStringList texts;
        for (TokenLabel* label : ann->findChildren<TokenLabel*>())
            texts.append(label->text());
        // The agent "ann-sales" is shown as "Ann": without the team suffix and with a capital,
        // while the tooltip keeps the full name. Ann has 2 unread messages, so a list of exactly
        // one text also shows that the badge does not use a TokenLabel for its count.
        QCOMPARE(texts, QStringList{"Ann"});
        QCOMPARE(ann->findChildren<QWidget*>().size() > 0, true);

        // The chevron collapses the team.
        QTest::mouseClick(h.view->rowButton(QStringLiteral("team:sales"), QStringLiteral("chevron.down")), Qt::LeftButton);
        // "sales" was the only expanded team, so collapsing it leaves an empty value in the
        // settings.
        QCOMPARE(QSettings().value(AgentSidebarView::expandedTeamsKey).toString(), QString());
        h.view->rebuildNow();
        QVERIFY(!h.view->memberRowFor(QStringLiteral("sales"), QStringLiteral("m-ann")));
    }

    void hireFromMarketplaceLeavesOneTarget_data()
    {
        QTest::addColumn<bool>("fromTeam");
        QTest::newRow("team row") << true;
        QTest::newRow("project row") << false;
    }
    void hireFromMarketplaceLeavesOneTarget()
    {
        QFETCH(bool, fromTeam);
        Harness h;
        // Left over from an abandoned hire and an abandoned creation.
        h.vm->navigation().setPendingHireTeam(AgentDirectory::Target{"old-team", "Old team"});
        // A hire is meant for one target at a time. With a team and a project both left over, the
        // choice below has to set its own target and clear the other kind, or the marketplace
        // would open with two.
        h.vm->navigation().setPendingHireProject(AgentDirectory::Target{"old-project", "Old project"});
        h.vm->navigation().setPendingCreateProject(AgentDirectory::Target{"old-project", "Old project"});
        h.vm->navigation().setComposingNewChat(true);
        QMenu* menu = fromTeam ? h.view->menus().teamAddMenu(*h.vm->directory().sections().first().items.first().team())
                               : h.view->menus().projectAddMenu(h.vm->directory().projects().first());
        // trigger() runs the connected code before it returns, so the menu can be deleted straight
        // after it.
        entry(menu, QStringLiteral("Hire from marketplace"))->trigger();
        delete menu;
        QVERIFY(h.vm->navigation().showingMarketplace());
        QVERIFY(!h.vm->navigation().composingNewChat());
        QVERIFY(!h.vm->navigation().pendingCreateProject());
        if (fromTeam) {
            // A target pairs a slug with a label: the group "Sales" in the directory gives
            // {"sales", "Sales"}. The stale "old-team" has to be replaced, not kept beside it.
            QCOMPARE(h.vm->navigation().pendingHireTeam(), (std::optional(AgentDirectory::Target{"sales", "Sales"})));
            QVERIFY(!h.vm->navigation().pendingHireProject());
        } else {
            QCOMPARE(h.vm->navigation().pendingHireProject(), (std::optional(AgentDirectory::Target{"shop", "Shop"})));
            QVERIFY(!h.vm->navigation().pendingHireTeam());
        }
    }

    void menusStandDisabledWhileAnEmployeeIsDeleted()
    {
        QSettings().setValue(AgentSidebarView::expandedTeamsKey, QStringLiteral("sales"));
        Harness h;
        // The 400 ms delay keeps the deletion under way long enough to look at the buttons. The
        // directory GET is scripted too, so a reload after the deletion has an answer.
        h.loop.server.script("DELETE", "/api/v2/custom-agents/e-ann", {200, "{}", "application/json", {}, 400ms});
        h.loop.server.script("GET", "/api/v2/custom-agents", {200, directoryJson});
        auto deleting = h.vm->directory().deleteAgent(QStringLiteral("e-ann"));
        QVERIFY(h.vm->directory().deletingAgentId());
        h.view->rebuildNow();
        // Deleting ANN disables the menus of other agents as well, Joanna's and the team member's,
        // since deletingAgentId() holds a single id. The team's plus button starts no deletion and
        // stays usable.
        QVERIFY(!h.view->rowButton(QStringLiteral("e-joanna"), QStringLiteral("ellipsis"))->isEnabled());
        QVERIFY(!h.view->memberMenuButton(QStringLiteral("sales"), QStringLiteral("m-ann"))->isEnabled());
        QVERIFY(h.view->rowButton(QStringLiteral("team:sales"), QStringLiteral("plus"))->isEnabled());
        QTRY_VERIFY(!h.vm->directory().deletingAgentId());
        h.view->rebuildNow();
        QVERIFY(h.view->rowButton(QStringLiteral("e-joanna"), QStringLiteral("ellipsis"))->isEnabled());
    }


    // ---- Rows kept by identity --------------------------------------------------------------

    void anUnreadChangeRebuildsOnlyItsRow()
    {
        QSettings().setValue(AgentSidebarView::expandedTeamsKey, QStringLiteral("sales"));
        Harness h;
        const QStringList ids{"team:sales", "e-ann", "e-joanna", "w-digest"};
        const auto before = rowsOf(*h.view, ids);
        QPointer<SidebarRow> bob = h.view->memberRowFor(QStringLiteral("sales"), QStringLiteral("m-bob"));
        QPointer<QAbstractButton> header = h.view->sectionHeader(QStringLiteral("__employees"));
        // Makes sure the rows exist before the change. Without this, a row that was missing from
        // the start would look the same later as one that had been deleted.
        for (const auto& row : before)
            QVERIFY(row);
        QVERIFY(!before.value("e-joanna")->findChild<UnreadBadge*>());

        // Ann's 2 is repeated because the unread counts are replaced as a whole; Joanna's change
        // from 0 to 4 is then the sole difference from the first directory.
        h.vm->directory().applyPrefetched(directoryReplyWithUnread(QJsonObject{{"m-ann", 2}, {"e-joanna", 4}}));
        h.view->rebuildNow();
        settle();

        // Joanna's row is built anew with its badge; every other widget stands as it was.
        QVERIFY(!before.value("e-joanna"));
        SidebarRow* joanna = h.view->rowFor(QStringLiteral("e-joanna"));
        QVERIFY(joanna);
        QVERIFY(joanna->findChild<UnreadBadge*>());
        // Two checks per row: the pointer shows that the old widget is still alive, and the
        // comparison that the list still uses it. A widget kept alive but replaced by a new one
        // would pass the first and fail the second.
        for (const QString id : {"team:sales", "e-ann", "w-digest"}) {
            QVERIFY2(before.value(id), qPrintable(id));
            QCOMPARE(h.view->rowFor(id), before.value(id).data());
        }
        QVERIFY(bob);
        QCOMPARE(h.view->memberRowFor(QStringLiteral("sales"), QStringLiteral("m-bob")), bob.data());
        QVERIFY(header);
        QCOMPARE(h.view->sectionHeader(QStringLiteral("__employees")), header.data());
        // The new row stands where the old one stood.
        QVERIFY(joanna->isVisible());
        // Both positions are mapped into the view, so they can be compared whatever the parents of
        // the rows are. Joanna's new row must be below ANN's, not appended under the worker.
        QCOMPARE(joanna->mapTo(h.view.get(), QPoint()).y() > h.view->rowFor(QStringLiteral("e-ann"))->mapTo(h.view.get(), QPoint()).y(),
                 true);
    }

    void searchKeystrokesKeepTheRows()
    {
        Harness h;
        const QStringList ids{"team:sales", "e-ann", "e-joanna", "w-digest"};
        const auto before = rowsOf(*h.view, ids);
        const int rowsBefore = h.view->findChildren<SidebarRow*>().size();

        // Narrows, widens and clears the search step by step. Rows that stop matching have to be
        // hidden, not destroyed, so each of the four is still alive after every query, matching or
        // not.
        for (const QString query : {"j", "jo", "joa", "jo", ""}) {
            h.view->setSearchText(query);
            settle();
            for (const QString& id : ids)
                QVERIFY2(before.value(id), qPrintable(id + " after \"" + query + "\""));
        }
        h.view->setSearchText(QStringLiteral("jo"));
        QCOMPARE(h.view->rowFor(QStringLiteral("e-joanna")), before.value("e-joanna").data());
        // For a filtered row rowFor() returns null although its widget lives on, hidden. That is
        // why the old pointer, and not the lookup, is used to see that it still exists.
        QVERIFY(!h.view->rowFor(QStringLiteral("e-ann")));
        QVERIFY(before.value("e-ann")->isHidden());
        h.view->setSearchText(QString());
        settle();
        for (const QString& id : ids) {
            QCOMPARE(h.view->rowFor(id), before.value(id).data());
            QVERIFY(!before.value(id)->isHidden());
        }
        // findChildren() includes hidden rows, so an equal total shows that no duplicates were
        // made next to the rows that came back.
        QCOMPARE(h.view->findChildren<SidebarRow*>().size(), rowsBefore);
    }

    // A worker row hidden by the search keeps its run state: the row comes back with it.
    void aWorkerHiddenByTheSearchKeepsItsRunState()
    {
        Harness h;
        // The run model is watched through a QPointer because it has to outlive the row's
        // disappearance: a run in progress would lose its state if the model were deleted with the
        // row.
        QPointer<WorkerRunViewModel> model = h.view->runModel(QStringLiteral("w-digest"));
        QVERIFY(model);
        h.view->setSearchText(QStringLiteral("zzz"));
        settle();
        // The reload comes while the search hides the worker. The view therefore cannot decide
        // which models to keep by looking at the visible rows; the worker is still in the
        // directory, and that has to be enough.
        h.vm->directory().applyPrefetched(directoryReply()); // and the directory reloads meanwhile
        h.view->rebuildNow();
        settle();
        QVERIFY(model);
        h.view->setSearchText(QString());
        settle();
        QCOMPARE(h.view->runModel(QStringLiteral("w-digest")), model.data());
        QVERIFY(h.view->rowFor(QStringLiteral("w-digest"))->findChild<SidebarWorkflowRunButton*>());
    }

    // A long directory has widgets only for the rows in and near the viewport, wherever it
    // is scrolled: the rows that come into view are whole, in their places, and the list
    // holds no more widgets at the end than at the top.
    void onlyRowsNearTheViewportHaveWidgets()
    {
        LongList list(2000);
        AgentSidebarView& view = *list.view;
        auto* rows = view.findChild<SidebarRowList*>();
        QVERIFY(rows);
        QAbstractScrollArea* scroll = rows;
        const int viewport = scroll->viewport()->height();
        // Counts visible rows only. Rows set aside for later use are hidden children of the same
        // view and would otherwise be counted as well.
        const auto live = [&view] {
            int count = 0;
            for (SidebarRow* row : view.findChildren<SidebarRow*>())
                count += row->isVisible() ? 1 : 0;
            return count;
        };
        // The distance between two neighbouring employees, taken from the list's own geometry.
        // placeOf() answers for rows without a widget too, so the test does not depend on which
        // rows have been built.
        const int rowHeight = view.placeOf(QStringLiteral("x-1"))->y() - view.placeOf(QStringLiteral("x-0"))->y();
        QVERIFY(rowHeight > 20);
        // The viewport and a viewport below it, and not much more.
        const int bound = 3 * viewport / rowHeight + 4;
        // The bound allows about three viewports of rows and a few more. With a viewport of 300
        // and rows 30 apart, 3 * 300 / 30 + 4 gives 34 widgets, against more than 2000 rows in the
        // list.
        QVERIFY2(live() <= bound, qPrintable(QString::number(live())));
        QVERIFY(view.rowFor(QStringLiteral("e-ann")));
        QVERIFY(!view.rowFor(QStringLiteral("w-digest")));

        // To the end: the last row (the worker's, under the employees) shows where the list
        // says it stands.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        // Looked up directly after the scroll bar moved, with no rebuild or event processing
        // between, so scrolling itself has to bring the rows into being.
        SidebarRow* last = view.rowFor(QStringLiteral("w-digest"));
        QVERIFY(last && last->isVisible());
        const QRect shown(last->mapTo(scroll->viewport(), QPoint()), last->size());
        QVERIFY(scroll->viewport()->rect().contains(shown));
        // placeOf() measures from the top of the whole list and the widget from the top of the
        // viewport, so the scroll offset is added before the two are compared. A widget at 250 in
        // a list scrolled by 60000 has to have its place at 60250.
        QCOMPARE(shown.translated(0, scroll->verticalScrollBar()->value()), *view.placeOf(QStringLiteral("w-digest")));
        QVERIFY(!view.rowFor(QStringLiteral("e-ann")));
        QVERIFY2(live() <= bound, qPrintable(QString::number(live())));
        // Here the hidden rows count too. At most maxSetAside of them may be kept for reuse, so
        // scrolling through a long list does not pile up widgets.
        QVERIFY(view.findChildren<SidebarRow*>().size() <= bound + SidebarRowList::maxSetAside);
    }

    // Typing and deleting a letter over a long directory makes widgets only for rows that
    // never showed before: the rows of the wider list come back as they were.
    void searchKeystrokesMakeWidgetsOnlyForNewRows()
    {
        LongList list(2000);
        AgentSidebarView& view = *list.view;
        auto* rows = view.findChild<SidebarRowList*>();
        QVERIFY(rows);
        // A first pass through the same queries lets the list make the widgets it needs for each
        // of them. The running total is taken after that, and the second pass must not raise it
        // even once.
        for (const QString query : {"employee 1", "employee 12", "employee 1", ""})
            view.setSearchText(query);
        const qint64 made = rows->widgetsMade();
        for (const QString query : {"employee 1", "employee 12", "employee 1", ""}) {
            view.setSearchText(query);
            QCOMPARE(rows->widgetsMade(), made);
        }
        QVERIFY(view.rowFor(QStringLiteral("e-ann"))->isVisible());
    }

    // Narrowing and clearing the search over a long list puts every row back where it
    // stood, and a narrowed list has no gaps where hidden rows stood. (Rows far from the
    // viewport have no widget: where they stand is read from the list; a row's widget, when
    // it has one, stands there.)
    void rowsStandWhereTheyStoodAfterASearch()
    {
        LongList list;
        AgentSidebarView& view = *list.view;
        auto* scroll = view.findChild<QAbstractScrollArea*>();
        QVERIFY(scroll);
        // Gives the row's distance from the top of the list, or -1 when the search has filtered it
        // out. If the row has a visible widget, its position plus the scroll offset must agree
        // with the list, for example 40 on screen with the bar at 300 against a place of 340;
        // otherwise the result is -2, which matches no real position.
        auto place = [&view, scroll](const QString& id) {
            const std::optional<QRect> at = view.placeOf(id);
            if (!at)
                return -1;
            if (SidebarRow* row = view.rowFor(id); row && row->isVisible()) {
                const int shown = row->mapTo(scroll->viewport(), QPoint()).y() + scroll->verticalScrollBar()->value();
                if (shown != at->y())
                    return -2;
            }
            return at->y();
        };
        QMap<QString, int> before;
        // The samples are taken near the top, in the middle and at the end, so rows with and
        // without widgets are both covered.
        for (const QString id : {"e-ann", "x-0", "x-50", "x-119"})
            before.insert(id, place(id));
        QVERIFY(view.rowFor(QStringLiteral("x-0")));
        QVERIFY(before.value("x-0") > 0);
        QVERIFY(before.value("x-50") > before.value("x-0"));

        view.setSearchText(QStringLiteral("employee 05"));
        settle();
        QVERIFY(!view.rowFor(QStringLiteral("x-0")));
        QCOMPARE(place(QStringLiteral("x-0")), -1);
        // The ten matches stand one under the other from the top of the list.
        QVERIFY(place(QStringLiteral("x-50")) < before.value("x-0"));
        QVERIFY(view.rowFor(QStringLiteral("x-50")));
        const int first = place(QStringLiteral("x-50"));
        // The spacing is measured between the first two matches and used to predict the last one:
        // with the first at 40 and a step of 30, x-59 has to be at 40 + 9 * 30 = 310. A gap left
        // by a hidden row would push it further down.
        const int step = place(QStringLiteral("x-51")) - first;
        QVERIFY(step > 0);
        QCOMPARE(place(QStringLiteral("x-59")), first + 9 * step);

        view.setSearchText(QString());
        settle();
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(place(it.key()), it.value());
    }

    void selectionAndScrollSurviveAReload()
    {
        LongList list;
        AgentListViewModel& vm = list.vm;
        AgentSidebarView& view = *list.view;
        // The range of the scroll bar depends on the finished layout, so the test waits for the
        // window first and then for a range large enough to reach row 80.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        vm.navigation().setSelectedId(QStringLiteral("x-80"));
        auto* scroll = view.findChild<QAbstractScrollArea*>();
        QVERIFY(scroll);
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 1000);
        // Scrolled to where the selected row stands.
        QVERIFY(view.placeOf(QStringLiteral("x-80")));
        // Scrolls to 100 above the selected row, which puts it well inside the viewport. It has a
        // widget there, so rowFor() can return it.
        const int scrolled = view.placeOf(QStringLiteral("x-80"))->y() - 100;
        QVERIFY(scrolled > 900);
        scroll->verticalScrollBar()->setValue(scrolled);
        QPointer<SidebarRow> selected = view.rowFor(QStringLiteral("x-80"));
        QVERIFY(selected && selected->isSelected());

        vm.directory().applyPrefetched(longDirectoryReply(120)); // the same directory again
        settle();
        view.rebuildNow();
        settle();

        // An identical directory has to change nothing: the same widget, still selected, and the
        // same scroll offset. The old pointer is checked first, because a deleted row would make
        // it null.
        QVERIFY(selected);
        QCOMPARE(view.rowFor(QStringLiteral("x-80")), selected.data());
        QVERIFY(selected->isSelected());
        QCOMPARE(vm.navigation().selectedId(), std::optional<QString>(QStringLiteral("x-80")));
        QCOMPARE(scroll->verticalScrollBar()->value(), scrolled);

        // A reload with one employee fewer drops only that row.
        vm.directory().applyPrefetched(longDirectoryReply(119));
        view.rebuildNow();
        settle();
        // Asks placeOf() and not rowFor(), since the end of the list is far from the viewport and
        // may have no widgets. x-119 is below the visible part, so removing it must not move the
        // scroll offset either.
        QVERIFY(!view.placeOf(QStringLiteral("x-119")));
        QVERIFY(view.placeOf(QStringLiteral("x-118")));
        QCOMPARE(view.rowFor(QStringLiteral("x-80")), selected.data());
        QCOMPARE(scroll->verticalScrollBar()->value(), scrolled);
    }

    // ---- Project participants ---------------------------------------------------------------

    void rosterBlock_data()
    {
        // The steps are carried out in order before the block is read. Together the rows fix the
        // precedence: a running load wins over an error, an error over a stored roster, and a
        // roster that was never loaded counts as loading, not as empty.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("block");
        const int loading = int(AgentSidebarView::RosterBlock::Loading), error = int(AgentSidebarView::RosterBlock::Error),
                  empty = int(AgentSidebarView::RosterBlock::Empty), list = int(AgentSidebarView::RosterBlock::List);
        QTest::newRow("nothing loaded yet") << QStringList{} << loading;
        QTest::newRow("an empty roster") << QStringList{"roster:0"} << empty;
        QTest::newRow("a roster") << QStringList{"roster:1"} << list;
        QTest::newRow("a failed load") << QStringList{"fail"} << error;
        QTest::newRow("an error beats a stored roster") << QStringList{"roster:1", "fail"} << error;
        QTest::newRow("a running load beats error and roster") << QStringList{"roster:1", "fail", "slow"} << loading;
        QTest::newRow("a successful retry replaces the error") << QStringList{"fail", "succeed"} << list;
    }
    void rosterBlock()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, block);
        Harness h;
        const QString slug = QStringLiteral("shop");
        const std::string path = "/api/v2/projects/shop/members";
        // Holds the load that is meant to be still running when the block is read; the other steps
        // wait for theirs to finish.
        std::optional<QCoro::Task<void>> running;
        for (const QString& step : steps) {
            // The last character tells how the roster is filled: "roster:1" stores one
            // participant, "roster:0" an empty list, which is different from storing nothing at
            // all.
            if (step.startsWith(QLatin1String("roster:"))) {
                h.vm->directory().setProjectRoster(slug, step.endsWith(QLatin1Char('1')) ? QList{agentParticipant()}
                                                                             : QList<ProjectMember>{});
            } else if (step == QLatin1String("fail")) {
                h.loop.server.script("GET", path, {500, R"({"error": "Participants are unavailable."})"});
                runTask(h.vm->directory().loadProjectRoster(slug, true));
            } else if (step == QLatin1String("succeed")) {
                h.loop.server.script("GET", path, {200, R"({"members": [{"id": "pm1", "member_kind": "agent",
                    "note": "", "agent": {"id": "e-joanna", "name": "Joanna"}}]})"});
                runTask(h.vm->directory().loadProjectRoster(slug, true));
            } else if (step == QLatin1String("slow")) {
                h.loop.server.script("GET", path, {200, R"({"members": []})", "application/json", {}, 300ms});
                // A QCoro task starts when it is created, so the request is already under way
                // after this line. The 300 ms delay of its reply keeps it so until the block has
                // been read.
                running.emplace(h.vm->directory().loadProjectRoster(slug, true));
            }
        }
        QCOMPARE(int(h.view->rosterBlock(slug)), block);
        // The slow load is finished here, before the Harness and the directory it works on are
        // destroyed.
        if (running)
            runTask(std::move(*running));
    }

    void retryForcesANewRosterLoad()
    {
        Harness h;
        h.vm->navigation().setTab(SidebarTab::Projects);
        // The failure is scripted before the project is opened, because opening it starts the
        // load; the test makes no separate call for it.
        h.loop.server.script("GET", "/api/v2/projects/shop/members", {500, R"({"error": "Down for maintenance."})"});
        h.vm->navigation().toggleProject(QStringLiteral("shop"));
        QTRY_COMPARE(h.view->rosterBlock(QStringLiteral("shop")), AgentSidebarView::RosterBlock::Error);
        h.view->rebuildNow();
        QAbstractButton* retry = h.view->retryButton(QStringLiteral("shop"));
        QVERIFY(retry);
        // The service's message is the tooltip of the widget two levels above the button. The
        // lookup depends on that nesting, so an extra layout widget around the button would break
        // it.
        QCOMPARE(retry->parentWidget()->parentWidget()->toolTip(), QStringLiteral("Down for maintenance."));
        h.loop.server.script("GET", "/api/v2/projects/shop/members", {200, R"({"members": []})"});
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(h.view->rosterBlock(QStringLiteral("shop")), AgentSidebarView::RosterBlock::Empty);
        // One request for the failed load and one for the retry. A higher count would mean that
        // rebuilding the rows or the click had started loads of its own.
        QCOMPARE(h.count("GET", QStringLiteral("/api/v2/projects/shop/members")), size_t(2));
    }

    // ---- Dialogs -----------------------------------------------------------------------------

    void deleteConfirmationsByKind_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("entryTitle");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        // The name is wrapped in the Unicode isolates U+2068 and U+2069, inside the curly quotes,
        // so that a name written right to left cannot reorder the text around it. They are
        // invisible but part of the expected string.
        QTest::newRow("model chat") << "c-quick" << "Delete chat" << QStringLiteral("Delete \u201C\u2068Quick questions\u2069\u201D?")
                                    << "Delete chat" << "This removes the chat from your list.";
        QTest::newRow("employee") << "e-joanna" << QStringLiteral("Delete agent\u2026")
                                  << QStringLiteral("Delete \u201C\u2068Joanna\u2069\u201D?") << "Delete agent"
                                  << "Chat history, memory, goals and tasks are permanently deleted. The agent is also "
                                     "removed from any team or project. This cannot be undone.";
    }
    void deleteConfirmationsByKind()
    {
        QFETCH(QString, id);
        QFETCH(QString, entryTitle);
        QFETCH(QString, title);
        QFETCH(QString, button);
        QFETCH(QString, message);
        Harness h;
        QMenu* menu = h.view->menus().agentActionsMenu(agentNamed(id));
        entry(menu, entryTitle)->trigger();
        delete menu;
        // trigger() has returned although the dialog is open, so the box does not block the caller
        // and the test can inspect it and press its buttons.
        auto* box = qobject_cast<AlertBox*>(h.confirmation());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), title);
        QCOMPARE(box->informativeText(), message);
        // Wide enough for the title in the title bar and the message on a few lines.
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QVERIFY(box->width() >= box->fittingWidth());
        QVERIFY(box->width() >= AlertBox::bodyWidth);
        const QLabel* body = box->messageLabel();
        // Measures how high the message becomes at the label's actual width and allows four lines
        // of its font. A box as narrow as a short title would wrap the long employee message much
        // further.
        QVERIFY(body->heightForWidth(body->width()) <= 4 * QFontMetrics(body->font()).lineSpacing());
        // The destructive action in its role and look; Return confirms nothing.
        QPushButton* destroy = buttonTitled(box, button);
        QVERIFY(destroy);
        QCOMPARE(box->buttonRole(destroy), QMessageBox::DestructiveRole);
        QVERIFY(AlertBox::isDestructive(destroy));
        QCOMPARE(destroy->palette().color(QPalette::Button), Theme::danger.on(box));
        QVERIFY(!box->defaultButton());
        QCOMPARE(box->buttonRole(buttonTitled(box, QStringLiteral("Cancel"))), QMessageBox::RejectRole);
        QCOMPARE(box->escapeButton(), buttonTitled(box, QStringLiteral("Cancel")));
        // Cancel clears the target: nothing is deleted.
        buttonTitled(box, QStringLiteral("Cancel"))->click();
        QVERIFY(!h.view->dialogs().state().deleteTargetId);
        // Gives a request that was started by mistake the chance to go out before the counts are
        // read. Both methods are checked, so neither an update nor a deletion may reach the
        // server.
        QCoreApplication::processEvents();
        QCOMPARE(h.count("PATCH", QStringLiteral("/api/v2/custom-agents/") + id), size_t(0));
        QCOMPARE(h.count("DELETE", QStringLiteral("/api/v2/custom-agents/") + id), size_t(0));
    }

    void cancelledRenameOpensWithTheNextChatsName()
    {
        // The directory lists ANN as an ordinary employee, whose menu has no Rename. Remembering
        // her id as a model chat gives the test a second chat to rename.
        QSettings().setValue(AgentDirectory::modelChatIdsKey, QStringList{"e-ann"});
        Harness h;
        QMenu* menu = h.view->menus().agentActionsMenu(agentNamed("c-quick"));
        entry(menu, QStringLiteral("Rename\u2026"))->trigger();
        delete menu;
        QVERIFY(h.prompt());
        QCOMPARE(h.prompt()->titleText(), QStringLiteral("Rename chat"));
        QCOMPARE(h.prompt()->field()->placeholderText(), QStringLiteral("Chat name"));
        QTest::keyClicks(h.prompt()->field(), QStringLiteral(" typed"));
        h.prompt()->cancelButton()->click();
        QVERIFY(!h.view->dialogs().state().renameTargetId);
        menu = h.view->menus().agentActionsMenu(agentNamed("e-ann"));
        entry(menu, QStringLiteral("Rename\u2026"))->trigger();
        delete menu;
        // The second dialog has to start from ANN's own name. Text left over from the cancelled
        // one would show up here, as the name of the wrong chat.
        QCOMPARE(h.prompt()->text(), QStringLiteral("ANN"));
    }

    void projectRenameConfirmsOnReturn()
    {
        Harness h;
        h.loop.server.script("PATCH", "/api/v2/projects/shop",
                             {200, R"({"ok": true, "project": {"id": "p1", "slug": "shop", "label": "Shop & Blog",
                                       "brief": "", "status": "active"}})"});
        QMenu* menu = h.view->menus().projectActionsMenu(h.vm->directory().projects().first());
        entry(menu, QStringLiteral("Rename"))->trigger();
        delete menu;
        SidebarPromptDialog* dialog = h.prompt();
        QVERIFY(dialog);
        QCOMPARE(dialog->field()->placeholderText(), QStringLiteral("Project name"));
        // The field already holds the old name; with everything selected, the typed text replaces
        // it and is not added to it.
        dialog->field()->selectAll();
        QTest::keyClicks(dialog->field(), QStringLiteral("Shop & Blog"));
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        QTRY_COMPARE(h.vm->directory().projects().first().label, QStringLiteral("Shop & Blog"));
        // Return must send exactly one request. The body is checked as well as the directory,
        // because the new label in the directory could also come from the scripted reply.
        const auto patches = h.loop.server.requests("PATCH", "/api/v2/projects/shop");
        QCOMPARE(patches.size(), size_t(1));
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(patches[0].body)).object().value("label").toString(),
                 QStringLiteral("Shop & Blog"));
    }

    void aFailedProjectActionIsReportedUntilDismissed()
    {
        Harness h;
        h.vm->directory().setProjectActionError(QStringLiteral("Project not found"));
        QMessageBox* box = h.view->dialogs().projectErrorBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Project action failed"));
        QCOMPARE(box->informativeText(), QStringLiteral("Project not found"));
        // Closing the box also clears the error in the directory. That lets the same kind of error
        // be reported again further down.
        box->buttons().first()->click();
        QVERIFY(!h.vm->directory().projectActionError());
        h.vm->directory().setAgentActionError(QStringLiteral("Agent is busy"));
        QVERIFY(h.view->dialogs().agentErrorBox());
        QCOMPARE(h.view->dialogs().agentErrorBox()->text(), QStringLiteral("Couldn\u2019t delete agent"));
        // A later failure opens the dialog again.
        h.vm->directory().setProjectActionError(QStringLiteral("Try later"));
        QVERIFY(h.view->dialogs().projectErrorBox());
        QCOMPARE(h.view->dialogs().projectErrorBox()->informativeText(), QStringLiteral("Try later"));
    }

    // The service's text is shown as it stands: markup in it is not drawn.
    void aFailureTextIsShownAsItStands()
    {
        Harness h;
        const QString text = QStringLiteral("<b>Agent</b> is busy <img src=\"http://example.com/x.png\">");
        h.vm->directory().setAgentActionError(text);
        AlertBox* box = h.view->dialogs().agentErrorBox();
        QVERIFY(box);
        // For a QLabel, text() returns the source string even when it is drawn as rich text, so
        // this check alone would not notice drawn markup. The format check below covers that: with
        // the default automatic format Qt would recognise the tags and render them.
        QCOMPARE(box->messageLabel()->text(), text);
        QCOMPARE(box->messageLabel()->textFormat(), Qt::PlainText);
    }

    void commitGuards_data()
    {
        // The first two columns say which dialog is opened and what is typed into it; the other
        // three describe the traffic expected after confirming.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sentName");  // the PATCHed name, "" when none is sent
        QTest::addColumn<bool>("added");        // a POST of a teammate was sent
        QTest::addColumn<bool>("reloaded");     // the directory was reloaded
        QTest::newRow("a blank handle sends nothing") << "member" << "   " << "" << false << false;
        // Nothing usable as a handle is left of "!!!", so no name is sent, yet the text was not
        // blank and the directory is still reloaded. Blank input stops earlier and causes neither.
        QTest::newRow("punctuation only: no rename, still a reload") << "member" << "!!!" << "" << false << true;
        // The input is trimmed, put in lower case and hyphenated to "sales-lead", and then the
        // team suffix is added again, which gives "sales-lead-sales". The suffix is what the
        // dialog hides when it shows "ann-sales" as "Ann".
        QTest::newRow("a handle keeps the team suffix") << "member" << " Sales Lead " << "sales-lead-sales" << false
                                                        << true;
        QTest::newRow("a blank brief sends nothing") << "teammate" << "   " << "" << false << false;
        QTest::newRow("a brief asks for a teammate") << "teammate" << "Writes the blog" << "" << true << true;
    }
    void commitGuards()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, typed);
        QFETCH(QString, sentName);
        QFETCH(bool, added);
        QFETCH(bool, reloaded);
        Harness h;
        h.loop.server.script("PATCH", "/api/v2/custom-agents/m-ann", {200, "{}"});
        // Adding a teammate is made to fail, so the last data row covers the error path: the
        // request goes out, its failure is reported, and the directory is reloaded all the same.
        h.loop.server.script("POST", "/api/v2/teams/sales/members", {500, R"({"error": "Generation failed"})"});
        h.loop.server.script("GET", "/api/v2/custom-agents", {200, directoryJson});
        // Set up before the dialog is confirmed, since a QSignalSpy records only what is emitted
        // after it was created.
        QSignalSpy posted(&h.hub, &NotificationHub::posted);

        QMenu* menu = dialog == QLatin1String("member")
                          ? h.view->menus().memberMenu(agentNamed("m-ann"), QStringLiteral("sales"))
                          : h.view->menus().teamAddMenu(*h.vm->directory().sections().first().items.first().team());
        entry(menu, dialog == QLatin1String("member") ? QStringLiteral("Rename\u2026") : QStringLiteral("Create employee"))
            ->trigger();
        delete menu;
        SidebarPromptDialog* prompt = h.prompt();
        QVERIFY(prompt);
        if (dialog == QLatin1String("member")) {
            QCOMPARE(prompt->titleText(), QStringLiteral("Rename teammate"));
            QCOMPARE(prompt->text(), QStringLiteral("Ann"));
        } else {
            QCOMPARE(prompt->titleText(), QStringLiteral("New teammate \u2014 Sales"));
            QCOMPARE(prompt->messageText(),
                     QStringLiteral("AI will generate the employee and add them to the team (takes about a minute)."));
        }
        prompt->field()->clear();
        QTest::keyClicks(prompt->field(), typed);
        QTest::mouseClick(prompt->confirmButton(), Qt::LeftButton);
        // The target is cleared first, so the same dialog can not fire twice.
        QVERIFY(!h.view->dialogs().state().memberRenameId);
        QVERIFY(!h.view->dialogs().state().addMemberTeamSlug);

        // A reload can be waited for, but the absence of one cannot. In that case the test lets
        // 100 ms pass, so that an unwanted request would have arrived before the counts are read.
        if (reloaded)
            QTRY_COMPARE(h.count("GET", QStringLiteral("/api/v2/custom-agents")), size_t(1));
        else
            QTest::qWait(100);
        const auto patches = h.loop.server.requests("PATCH", "/api/v2/custom-agents/m-ann");
        if (sentName.isEmpty()) {
            QCOMPARE(patches.size(), size_t(0));
        } else {
            QCOMPARE(patches.size(), size_t(1));
            QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(patches[0].body)).object().value("name").toString(),
                     sentName);
        }
        const auto posts = h.loop.server.requests("POST", "/api/v2/teams/sales/members");
        QCOMPARE(posts.size(), size_t(added ? 1 : 0));
        if (added) {
            QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(posts[0].body)).object().value("brief").toString(),
                     typed);
            // A failed generation still reloads and tells the other screens, and says why
            // above the list.
            QTRY_VERIFY(std::any_of(posted.cbegin(), posted.cend(), [](const QList<QVariant>& args) {
                return args.at(0).toString() == NotificationNames::orvnAgentsChanged;
            }));
            QTRY_COMPARE(h.view->errorLineText(), QStringLiteral("Generation failed"));
        } else {
            QCOMPARE(h.view->errorLineText(), QString());
        }
        // A failed generation appears in the line above the list and nowhere else; it must not
        // open one of the error boxes too.
        QVERIFY(!h.view->dialogs().agentErrorBox());
        QVERIFY(!h.view->dialogs().projectErrorBox());
    }

    void removeFromTeamActsAtOnce()
    {
        Harness h;
        h.loop.server.script("PATCH", "/api/v2/teams/sales/members/m-bob", {200, "{}"});
        h.loop.server.script("GET", "/api/v2/custom-agents", {200, directoryJson});
        QMenu* menu = h.view->menus().memberMenu(agentNamed("m-bob"), QStringLiteral("sales"));
        entry(menu, QStringLiteral("Remove from team"))->trigger();
        delete menu;
        // Unlike deleting an agent, removing a member asks for no confirmation, so no dialog may
        // be open straight after the choice.
        QVERIFY(!h.view->dialogs().openDialog());
        QTRY_COMPARE(h.count("GET", QStringLiteral("/api/v2/custom-agents")), size_t(1));
        const auto patches = h.loop.server.requests("PATCH", "/api/v2/teams/sales/members/m-bob");
        QCOMPARE(patches.size(), size_t(1));
        // The whole body is compared, not a single field, so anything sent besides the action
        // would fail. The path carries the team and the member.
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(patches[0].body)).object(),
                 (QJsonObject{{"action", "remove"}}));
    }

    // ---- Controls -----------------------------------------------------------------------------

    void creatingPillTexts_data()
    {
        // Kind and step travel through the table as plain integers and are cast back in the test,
        // so the enums need not be registered as metatypes for QFETCH.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("teamName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        const int solo = int(CreateAgentViewModel::Kind::Solo), team = int(CreateAgentViewModel::Kind::Team);
        const int generating = int(CreateAgentViewModel::Step::Generating),
                  clarify = int(CreateAgentViewModel::Step::Clarify), review = int(CreateAgentViewModel::Step::Review);
        QTest::newRow("employee, clarifying") << solo << clarify << "" << QStringLiteral("Creating employee\u2026")
                                              << "New employee";
        QTest::newRow("employee, review") << solo << review << "" << "Review employee" << "New employee";
        QTest::newRow("team, generating, no name") << team << generating << "" << QStringLiteral("Creating team\u2026")
                                                   << "New team";
        // The edited name is shown trimmed: "  Ops crew " becomes "Ops crew". With an empty name
        // the pill falls back to "New team", as in the row above.
        QTest::newRow("team, review, edited name") << team << review << "  Ops crew " << "Review team" << "Ops crew";
    }
    void creatingPillTexts()
    {
        QFETCH(int, kind);
        QFETCH(int, step);
        QFETCH(QString, teamName);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        Harness h;
        h.vm->navigation().createFlow().setKind(CreateAgentViewModel::Kind(kind));
        h.vm->navigation().createFlow().setStep(CreateAgentViewModel::Step(step));
        h.vm->navigation().createFlow().setEditedTeamName(teamName);
        CreatingAgentPill* pill = h.view->creatingPill();
        // The Harness turns creatingAgent off, so the wizard is not on screen, and that is when
        // the pill appears for a creation in progress. isVisibleTo() asks about visibility
        // relative to the view, whatever the state of the window itself.
        QVERIFY(pill->isVisibleTo(h.view.get()));
        QCOMPARE(pill->titleLabel()->text(), title);
        QCOMPARE(pill->detailLabel()->text(), detail);
        // A click shows the wizard again as it was.
        QTest::mouseClick(pill, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(h.vm->navigation().creatingAgent());
        // Opening the wizard again must not restart it: the kind and step set above have to be
        // unchanged after the click. The pill then hides, as the wizard itself is showing.
        QCOMPARE(int(h.vm->navigation().createFlow().kind()), kind);
        QCOMPARE(int(h.vm->navigation().createFlow().step()), step);
        QVERIFY(!pill->isVisibleTo(h.view.get()));
    }

    void updatePill()
    {
        Harness h;
        QVERIFY(!h.view->updatePill()->isVisibleTo(h.view.get()));
        h.view->setAvailableVersion(QStringLiteral("2.4.1"));
        QVERIFY(h.view->updatePill()->isVisibleTo(h.view.get()));
        QCOMPARE(h.view->updatePill()->titleLabel()->text(), QStringLiteral("Update available"));
        QCOMPARE(h.view->updatePill()->detailLabel()->text(), QStringLiteral("Varnel 2.4.1 \u2014 tap to install"));
        // A click asks the application's badge for the update check (the application
        // answers it).
        QSignalSpy asked(&UpdateBadgeModel::application(), &UpdateBadgeModel::checkRequested);
        QTest::mouseClick(h.view->updatePill(), Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
        h.view->setAvailableVersion(std::nullopt);
        QVERIFY(!h.view->updatePill()->isVisibleTo(h.view.get()));
    }

    void createButtonsByTab_data()
    {
        // The index counts the buttons of a tab in order; only Agents has a second one in this
        // table. "screen" is a code for what should open, and its part after "agent:" gives the
        // kind of creation.
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("screen");
        QTest::newRow("New chat") << int(SidebarTab::Chat) << 0 << "composer";
        QTest::newRow("New employee") << int(SidebarTab::Agents) << 0 << "agent:solo";
        QTest::newRow("New team") << int(SidebarTab::Agents) << 1 << "agent:team";
        QTest::newRow("New project") << int(SidebarTab::Projects) << 0 << "project";
    }
    void createButtonsByTab()
    {
        QFETCH(int, tab);
        QFETCH(int, index);
        QFETCH(QString, screen);
        Harness h;
        h.vm->navigation().setTab(SidebarTab(tab));
        h.vm->navigation().setShowingMarketplace(true);
        h.vm->navigation().setSelectedProjectSlug(QStringLiteral("shop"));
        QList<QAbstractButton*> buttons;
        // The previous tab's buttons may still be children of the container after the switch.
        // Counting them would shift the index and click the wrong button, so explicitly hidden
        // ones are left out.
        for (QAbstractButton* b : h.view->createButtons()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (!(b->testAttribute(Qt::WA_WState_ExplicitShowHide) && b->isHidden())) // not the old tab's
                buttons.append(b);
        QVERIFY(index < buttons.size());
        QTest::mouseClick(buttons[index], Qt::LeftButton);
        // Each flag is compared with the expected screen and not just the one that should be on,
        // so a click that opened two screens at once would fail.
        QCOMPARE(h.vm->navigation().composingNewChat(), screen == QLatin1String("composer"));
        QCOMPARE(h.vm->navigation().creatingProject(), screen == QLatin1String("project"));
        QCOMPARE(h.vm->navigation().creatingAgent(), screen.startsWith(QLatin1String("agent")));
        if (screen.startsWith(QLatin1String("agent")))
            QCOMPARE(h.vm->navigation().createFlow().kind(), screen.endsWith(QLatin1String("team")) ? CreateAgentViewModel::Kind::Team
                                                                                      : CreateAgentViewModel::Kind::Solo);
        QVERIFY(!h.vm->navigation().showingMarketplace());
        QVERIFY(!h.vm->navigation().selectedProjectSlug());
    }

    void runButtonStates()
    {
        LoopbackFixture loop;
        NotificationHub hub;
        WorkerRunViewModel model(QStringLiteral("w-digest"), workerRunServices(*loop.client, &hub));
        QDateTime now = QDateTime::currentDateTimeUtc();
        // The clock returns the local variable by reference capture, so assigning to "now" moves
        // the model's time without waiting. The variable is declared before the button is used and
        // outlives the checks that depend on it.
        model.setClock([&now] { return now; });
        // A short interval lets the model poll again, and so notice the moved clock, well within
        // the time a QTRY macro waits.
        model.setPollInterval(50ms);
        SidebarWorkflowRunButton button(QStringLiteral("digest"), model);
        button.show();

        // Idle.
        QVERIFY(button.isEnabled());
        QVERIFY(!button.showsSpinner());
        QCOMPARE(button.toolTip(), QStringLiteral("Run digest now"));

        // Starting: spinner, disabled, "is running".
        loop.server.script("POST", "/api/v2/custom-agents/w-digest/run", {202, "{}", "application/json", {}, 200ms});
        loop.server.script("GET", "/api/v2/workflow-runs", {200, R"({"runs": []})"});
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(model.isBusy());
        QVERIFY(button.showsSpinner());
        QVERIFY(!button.isEnabled());
        QCOMPARE(button.toolTip(), QStringLiteral("digest is running"));

        // Started: still running within the grace period, though the list is empty.
        QTRY_VERIFY(!model.isBusy());
        QVERIFY(model.isRunning());
        QVERIFY(button.showsSpinner());
        QVERIFY(!button.errorAlert());

        // After 30 seconds with nothing listed the play symbol comes back.
        now = now.addSecs(31);
        QTRY_VERIFY(!model.isRunning());
        QVERIFY(button.isEnabled());
        QCOMPARE(button.toolTip(), QStringLiteral("Run digest now"));

        // A refused start: the alert shows the service's message; OK clears it.
        loop.server.script("POST", "/api/v2/custom-agents/w-digest/run",
                           {409, R"({"error": "Activate the worker before running it."})"});
        QTest::mouseClick(&button, Qt::LeftButton);
        QTRY_VERIFY(button.errorAlert());
        QCOMPARE(button.errorAlert()->windowTitle(), QStringLiteral("Couldn\u2019t start workflow"));
        QCOMPARE(button.errorAlert()->informativeText(), QStringLiteral("Activate the worker before running it."));
        // A refused start leaves the button ready for another try while the alert is still open.
        QVERIFY(button.isEnabled());
        QVERIFY(!button.showsSpinner());
        button.errorAlert()->buttons().first()->click();
        QVERIFY(!model.error());
    }

    // A start that fails while the sidebar rebuilds its rows (the clicked button is gone)
    // is still explained, once, and "OK" clears it.
    void aFailedStartIsExplainedAfterARebuild()
    {
        Harness h;
        // The refusal is held back 300 ms so that the row can be rebuilt, and the clicked button
        // destroyed, before the failure arrives.
        h.loop.server.script("POST", "/api/v2/custom-agents/w-digest/run",
                             {409, R"({"error": "Activate the worker before running it."})", "application/json", {}, 300ms});
        h.loop.server.script("GET", "/api/v2/workflow-runs", {200, R"({"runs": []})"});
        QPointer<SidebarWorkflowRunButton> clicked =
            h.view->rowFor(QStringLiteral("w-digest"))->findChild<SidebarWorkflowRunButton*>();
        QVERIFY(clicked);
        QTest::mouseClick(clicked, Qt::LeftButton);
        QVERIFY(h.view->runModel(QStringLiteral("w-digest"))->isBusy());

        // A change the row shows builds it anew.
        h.vm->directory().applyPrefetched(directoryReplyWithUnread(QJsonObject{{"w-digest", 1}}));
        h.view->rebuildNow();
        QTRY_VERIFY(!clicked);
        SidebarWorkflowRunButton* rebuilt =
            h.view->rowFor(QStringLiteral("w-digest"))->findChild<SidebarWorkflowRunButton*>();
        QVERIFY(rebuilt);
        QVERIFY(rebuilt->showsSpinner()); // the run state survived the rebuild

        // The alert is looked for as the active modal window of the application, without assuming
        // who opened it; the comparison further down then ties it to the rebuilt button.
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QCOMPARE(alert->windowTitle(), QStringLiteral("Couldn\u2019t start workflow"));
        QCOMPARE(alert->informativeText(), QStringLiteral("Activate the worker before running it."));
        QCOMPARE(rebuilt->errorAlert(), alert);
        const QWidgetList widgets = QApplication::allWidgets();
        // Old and new button belonged to the same run model, so both could have reacted to the
        // error. Scanning all widgets of the application shows that just one message box is
        // visible.
        QCOMPARE(std::count_if(widgets.cbegin(), widgets.cend(),
                               [](QWidget* w) { return qobject_cast<QMessageBox*>(w) && w->isVisible(); }),
                 1);
        alert->buttons().first()->click();
        // Pressing the button clears the error in the model, which survives rebuilds; an error
        // left there could be reported again by the next row that is built.
        QVERIFY(!h.view->runModel(QStringLiteral("w-digest"))->error());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(rebuilt->isEnabled());
    }
};

// Generates main() with an application object and runs the slots of the class. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestAgentSidebarView)
#include "tst_AgentSidebarView.moc"
