#include "Models/JsonDecode.h"
#include "Services/NotificationHub.h"
#include "Services/NotificationNames.h"
#include "TestSupport.h"
#include "ViewModels/AgentListViewModel.h"
#include "ViewModels/CreateAgentViewModel.h"
#include "ViewModels/WorkerRunViewModel.h"
#include "Views/AgentSidebarView.h"
#include "Views/AlertBox.h"
#include "Views/CreatingAgentPill.h"
#include "Views/SidebarPromptDialog.h"
#include "Views/SidebarRow.h"
#include "Views/SidebarSearchField.h"
#include "Views/SidebarTabBar.h"
#include "Views/SidebarWorkflowRunButton.h"
#include "Views/SymbolButton.h"
#include "Views/Theme.h"
#include "Views/TokenLabel.h"
#include "Views/UpdateAvailablePill.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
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

const char* projectJson =
    R"({"id": "p1", "slug": "shop", "label": "Shop", "brief": "", "status": "active", "members_count": 2})";

AgentsListResponse directoryReply()
{
    return AgentsListResponse::fromJson(QJsonDocument::fromJson(directoryJson).object());
}

Agent agentNamed(const QString& id)
{
    for (const Agent& a : directoryReply().agents)
        if (a.id == id)
            return a;
    return {};
}

ProjectMember participant(const QString& json)
{
    return ProjectMember::fromJson(QJsonDocument::fromJson(json.toUtf8()).object());
}

ProjectMember agentParticipant()
{
    return participant(QStringLiteral(R"({"id": "pm1", "member_kind": "agent", "note": "",
                                          "agent": {"id": "e-joanna", "name": "Joanna"}})"));
}

ProjectMember teamParticipant()
{
    return participant(QStringLiteral(R"({"id": "pm2", "member_kind": "team", "note": "",
                                          "team": {"slug": "sales", "label": "Sales",
                                                   "members": [{"id": "m-ann", "name": "ann-sales"}]}})"));
}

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

QAction* entry(QMenu* menu, const QString& title)
{
    for (QAction* a : menu->actions())
        if (a->text() == title)
            return a;
    return nullptr;
}

SidebarSection section(const QString& id, std::optional<QString> title, QList<SidebarItem> items)
{
    return SidebarSection{id, std::move(title), std::move(items)};
}

QStringList sectionSummary(const QList<SidebarSection>& sections)
{
    QStringList out;
    for (const SidebarSection& s : sections) {
        QStringList ids;
        for (const SidebarItem& item : s.items)
            ids.append(item.id());
        out.append(s.id + QLatin1Char(':') + ids.join(QLatin1Char(',')));
    }
    return out;
}

// The sidebar over a directory on a loopback server the test scripts.
struct Harness {
    LoopbackFixture loop;
    NotificationHub hub;
    std::unique_ptr<AgentListViewModel> vm;
    std::unique_ptr<AgentSidebarView> view;

    Harness()
    {
        vm = std::make_unique<AgentListViewModel>(*loop.client, &hub);
        vm->applyPrefetched(directoryReply());
        vm->setCreatingAgent(false);
        vm->setProject(Project::fromJson(QJsonDocument::fromJson(projectJson).object()));
        view = std::make_unique<AgentSidebarView>(*vm);
        view->resize(280, 800);
        view->show();
        view->rebuildNow();
    }
    ~Harness()
    {
        view.reset();
        vm.reset();
        drainEvents();
    }

    size_t count(const char* method, const QString& path) const
    {
        return loop.server.requests(method, path.toStdString()).size();
    }

    // The text-entry dialog on screen.
    SidebarPromptDialog* prompt() const { return qobject_cast<SidebarPromptDialog*>(view->openDialog()); }
    QMessageBox* confirmation() const { return qobject_cast<QMessageBox*>(view->openDialog()); }
};

QPushButton* buttonTitled(QMessageBox* box, const QString& title)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == title)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

} // namespace

class TestAgentSidebarView : public QObject {
    Q_OBJECT
    QTemporaryDir m_settingsDir;

private Q_SLOTS:
    void cleanup() { drainEvents(); }
    void initTestCase()
    {
        useScratchSettings(m_settingsDir.path(), QStringLiteral("tst_AgentSidebarView"));
    }

    void init() { QSettings().clear(); }

    // ---- Search, keyboard and empty states ------------------------------------------------

    void searchFilter_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty keeps everything")
            << "" << QStringList{"__teams:team:sales", "__employees:e-ann,e-joanna", "__workflow:w-digest"};
        QTest::newRow("blanks around the query, any case")
            << "  Ann " << QStringList{"__employees:e-ann,e-joanna"};
        QTest::newRow("a team's members are not searched") << "bob" << QStringList{};
        QTest::newRow("a team's label is") << "SAL" << QStringList{"__teams:team:sales"};
        QTest::newRow("a line break is part of the query") << "ann\n" << QStringList{};
        QTest::newRow("nothing matches") << "zzz" << QStringList{};
    }
    void searchFilter()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        const QList<Agent> members{agentNamed("m-ann"), agentNamed("m-bob")};
        const QList<SidebarSection> sections{
            section("__teams", QStringLiteral("Teams"), {SidebarItem::team("sales", "Sales", members)}),
            section("__employees", QStringLiteral("Employees"),
                    {SidebarItem::agent(agentNamed("e-ann")), SidebarItem::agent(agentNamed("e-joanna"))}),
            section("__workflow", QStringLiteral("Workflow"), {SidebarItem::agent(agentNamed("w-digest"))}),
        };
        QCOMPARE(sectionSummary(AgentSidebarView::visibleSections(sections, query)), expected);
    }

    void arrowKeys_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("expandedTeams");
        QTest::addColumn<QString>("collapsedSections");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("selections");
        QTest::newRow("down with nothing selected: the first") << "" << "" << "" << QStringList{"down"}
                                                              << QStringList{"team:sales"};
        QTest::newRow("up with nothing selected: the last") << "" << "" << "" << QStringList{"up"}
                                                            << QStringList{"w-digest"};
        QTest::newRow("down on the last stays") << "w-digest" << "" << "" << QStringList{"down", "down"}
                                                << QStringList{"w-digest", "w-digest"};
        QTest::newRow("up on the first stays") << "team:sales" << "" << "" << QStringList{"up"}
                                               << QStringList{"team:sales"};
        QTest::newRow("through an expanded team's members")
            << "team:sales" << "sales" << "" << QStringList{"down", "down", "down", "up"}
            << QStringList{"m-ann", "m-bob", "e-ann", "m-bob"};
        QTest::newRow("a collapsed section is skipped")
            << "m-bob" << "sales" << "__employees" << QStringList{"down"} << QStringList{"w-digest"};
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
        QSettings().setValue(AgentSidebarView::expandedTeamsKey, expandedTeams);
        QSettings().setValue(AgentSidebarView::collapsedSectionsKey, collapsedSections);
        Harness h;
        h.vm->setSelectedId(selected.isEmpty() ? std::nullopt : std::optional(selected));
        for (int i = 0; i < keys.size(); ++i) {
            const Qt::Key key = keys[i] == QLatin1String("down")   ? Qt::Key_Down
                                : keys[i] == QLatin1String("up")   ? Qt::Key_Up
                                : keys[i] == QLatin1String("left") ? Qt::Key_Left
                                                                   : Qt::Key_Right;
            QTest::keyClick(h.view.get(), key);
            QCOMPARE(h.vm->selectedId().value_or(QString()), selections[i]);
        }
    }

    void emptyOverlay_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("hasAgents");
        QTest::addColumn<bool>("isLoading");
        QTest::addColumn<bool>("agentsTabEmpty");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("visibleEmpty");
        QTest::addColumn<QString>("text");
        const int chat = int(SidebarTab::Chat), agents = int(SidebarTab::Agents), projects = int(SidebarTab::Projects);
        QTest::newRow("an error with no agents, on any tab")
            << projects << "Could not load" << false << false << true << "" << true << "Could not load";
        QTest::newRow("an error is not shown over agents")
            << agents << "Could not load" << true << false << false << "" << false << "";
        QTest::newRow("no active employees on the employees tab")
            << agents << "" << false << false << true << "" << true << "No active employees yet";
        QTest::newRow("not over a chat list")
            << chat << "" << true << false << true << "" << false << "";
        QTest::newRow("an empty chat tab") << chat << "" << true << false << true << "" << true
                                           << "Tap New chat to start";
        // While the first load runs the spinner stands in the list, with no empty text.
        QTest::newRow("loading the employees tab") << agents << "" << false << true << true << "" << true << "";
        QTest::newRow("loading the chat tab") << chat << "" << false << true << true << "" << true << "";
        QTest::newRow("a search while loading") << agents << "" << false << true << true << "zz" << true << "";
        QTest::newRow("reloading a loaded list") << chat << "" << true << true << false << "" << true
                                                 << "Tap New chat to start";
        QTest::newRow("a search that finds nothing") << agents << "" << true << false << false << "zz" << true
                                                     << "No matches";
        QTest::newRow("blanks alone over an empty tab") << projects << "" << true << false << false << "  " << true
                                                        << "No matches";
        QTest::newRow("no projects") << projects << "" << true << false << false << "" << true
                                     << QStringLiteral("No projects yet \u2014 create one to share memory and materials");
    }
    void emptyOverlay()
    {
        QFETCH(int, tab);
        QFETCH(QString, error);
        QFETCH(bool, hasAgents);
        QFETCH(bool, isLoading);
        QFETCH(bool, agentsTabEmpty);
        QFETCH(QString, search);
        QFETCH(bool, visibleEmpty);
        QFETCH(QString, text);
        const auto overlay =
            AgentSidebarView::emptyOverlay(SidebarTab(tab), error.isEmpty() ? std::nullopt : std::optional(error),
                                           hasAgents, isLoading, agentsTabEmpty, search, visibleEmpty);
        QCOMPARE(overlay ? overlay->text : QString(), text);
    }

    // The first load shows its spinner and no empty text; a list that loaded empty shows it.
    void loadingIsNotEmpty()
    {
        LoopbackFixture loop;
        NotificationHub hub;
        loop.server.script("GET", "/api/v2/custom-agents",
                           {200, R"({"agents": [], "unread": {}})", "application/json", {}, 200ms});
        AgentListViewModel vm(*loop.client, &hub);
        vm.setCreatingAgent(false);
        AgentSidebarView view(vm);
        view.resize(280, 800);
        view.show();
        auto load = vm.load();
        QVERIFY(vm.isLoading());
        view.rebuildNow();
        QVERIFY(view.showsLoadingSpinner());
        QCOMPARE(view.overlayText(), QString());
        vm.setTab(SidebarTab::Chat);
        view.rebuildNow();
        QCOMPARE(view.overlayText(), QString());
        vm.setTab(SidebarTab::Agents);

        QTRY_VERIFY(!vm.isLoading());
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

        QTest::mouseClick(h.view->sectionHeader(QStringLiteral("__employees")), Qt::LeftButton);
        QCOMPARE(QSettings().value(AgentSidebarView::collapsedSectionsKey).toString(), QStringLiteral("__employees"));
        h.view->rebuildNow();
        QVERIFY(!h.view->rowFor(QStringLiteral("e-joanna")));
        QVERIFY(h.view->rowFor(QStringLiteral("w-digest")));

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
        QCOMPARE(h.vm->tab(), SidebarTab::Projects);
        QVERIFY(h.vm->creatingProject());
        h.vm->setCreatingProject(false);
        // The same tab again opens the wizard again.
        QTest::mouseClick(h.view->tabBar()->segment(SidebarTab::Projects), Qt::LeftButton);
        QVERIFY(h.vm->creatingProject());
        QCOMPARE(h.view->tabBar()->tab(), SidebarTab::Projects);
    }

    // ---- Rows, menus and clicks -------------------------------------------------------------

    void rowMenus_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("contextMenu");
        QTest::addColumn<QStringList>("actionsMenu");
        const QStringList chatContext{"Rename", "—", "Delete"};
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
        if (kind.endsWith(QLatin1Char('*'))) {
            kind.chop(1);
            QSettings().setValue(AgentListViewModel::modelChatIdsKey, QStringList{kind});
        }
        Harness h;
        AgentSidebarView& v = *h.view;
        const Project project = h.vm->projects().first();
        if (kind == QLatin1String("team")) {
            const SidebarItem team = h.vm->sections().first().items.first();
            QCOMPARE(titles(v.contextMenu(team)), contextMenu);
            QCOMPARE(titles(v.teamAddMenu(*team.team())), actionsMenu);
        } else if (kind == QLatin1String("project")) {
            QCOMPARE(titles(v.contextMenu(SidebarItem::project(project))), contextMenu);
            QCOMPARE(titles(v.projectActionsMenu(project)), actionsMenu);
            QCOMPARE(titles(v.projectAddMenu(project)), (QStringList{"Create employee", "Hire from marketplace"}));
        } else if (kind == QLatin1String("member")) {
            QCOMPARE(QStringList{"<no menu>"}, contextMenu);
            QCOMPARE(titles(v.memberMenu(agentNamed("m-ann"), QStringLiteral("sales"))), actionsMenu);
        } else if (kind == QLatin1String("participant")) {
            QCOMPARE(titles(v.participantMenu(agentParticipant())), contextMenu);
        } else if (kind == QLatin1String("team participant")) {
            QCOMPARE(titles(v.participantMenu(teamParticipant())), contextMenu);
        } else {
            const Agent agent = agentNamed(kind);
            QCOMPARE(titles(v.contextMenu(SidebarItem::agent(agent))), contextMenu);
            QCOMPARE(titles(v.agentActionsMenu(agent)), actionsMenu);
        }
    }

    void rowClicks_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("selectedId");
        QTest::addColumn<QString>("projectSlug");
        QTest::addColumn<bool>("creatingProject");
        // Before every click the composer, both wizards and the marketplace are on and a
        // project is open.
        QTest::newRow("employee row") << "e-ann" << "e-ann" << "" << false;
        QTest::newRow("team row") << "team:sales" << "team:sales" << "" << false;
        QTest::newRow("project row") << "project:shop" << "" << "shop" << false;
        QTest::newRow("team member row keeps the project wizard and the project") << "member:m-ann" << "m-ann"
                                                                                  << "other" << true;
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
        h.vm->setProjectRoster(QStringLiteral("shop"), {agentParticipant()});
        h.vm->setTab(SidebarTab::Agents);
        if (row.startsWith(QLatin1String("project")) || row.startsWith(QLatin1String("participant"))) {
            h.vm->setTab(SidebarTab::Projects);
            h.vm->toggleProject(QStringLiteral("shop"));
        }
        h.view->rebuildNow();
        h.vm->setSelectedId(std::nullopt);
        h.vm->setComposingNewChat(true);
        h.vm->setCreatingAgent(true);
        h.vm->setCreatingProject(true);
        h.vm->setSelectedProjectSlug(QStringLiteral("other"));
        h.vm->setShowingMarketplace(true);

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
        QCOMPARE(h.vm->selectedId().value_or(QString()), selectedId);
        QCOMPARE(h.vm->selectedProjectSlug().value_or(QString()), projectSlug);
        QVERIFY(!h.vm->composingNewChat());
        QVERIFY(!h.vm->creatingAgent());
        QVERIFY(!h.vm->showingMarketplace());
        QCOMPARE(h.vm->creatingProject(), creatingProject);
        QVERIFY(target->isSelected());
    }

    void rowContents()
    {
        QSettings().setValue(AgentSidebarView::expandedTeamsKey, QStringLiteral("sales"));
        Harness h;
        // Tooltips by kind; the worker alone carries the run button.
        QCOMPARE(h.view->rowFor(QStringLiteral("e-joanna"))->toolTip(), QStringLiteral("Employee"));
        QCOMPARE(h.view->rowFor(QStringLiteral("w-digest"))->toolTip(), QStringLiteral("Worker"));
        QCOMPARE(h.view->rowFor(QStringLiteral("team:sales"))->toolTip(), QStringLiteral("Team \u00B7 2"));
        QVERIFY(h.view->rowFor(QStringLiteral("w-digest"))->findChild<SidebarWorkflowRunButton*>());
        QVERIFY(!h.view->rowFor(QStringLiteral("e-joanna"))->findChild<SidebarWorkflowRunButton*>());
        QCOMPARE(h.view->rowButton(QStringLiteral("team:sales"), QStringLiteral("chevron.down"))->toolTip(),
                 QStringLiteral("Hide members"));
        // Member rows: display name, badge for a count of 1 or more.
        SidebarRow* ann = h.view->memberRowFor(QStringLiteral("sales"), QStringLiteral("m-ann"));
        QVERIFY(ann);
        QCOMPARE(ann->toolTip(), QStringLiteral("ann-sales \u2014 solo chat and memory"));
        QStringList texts;
        for (TokenLabel* label : ann->findChildren<TokenLabel*>())
            texts.append(label->text());
        QCOMPARE(texts, QStringList{"Ann"});
        QCOMPARE(ann->findChildren<QWidget*>().size() > 0, true);

        // The chevron collapses the team.
        QTest::mouseClick(h.view->rowButton(QStringLiteral("team:sales"), QStringLiteral("chevron.down")), Qt::LeftButton);
        QCOMPARE(QSettings().value(AgentSidebarView::expandedTeamsKey).toString(), QString());
        h.view->rebuildNow();
        QVERIFY(!h.view->memberRowFor(QStringLiteral("sales"), QStringLiteral("m-ann")));
    }

    void participantLines_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("line");
        QTest::newRow("absent") << -1 << "No participants yet";
        QTest::newRow("zero") << 0 << "0 participants";
        QTest::newRow("one") << 1 << "1 participant";
        QTest::newRow("many") << 12 << "12 participants";
    }
    void participantLines()
    {
        QFETCH(int, count);
        QFETCH(QString, line);
        QCOMPARE(AgentSidebarView::participantLine(count < 0 ? std::nullopt : std::optional<qint64>(count)), line);
    }

    void memberDisplayNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("shown");
        QTest::newRow("writer-acme") << "writer-acme" << "acme" << "Writer";
        QTest::newRow("ending in another case") << "Content-Writer-ACME" << "Acme" << "Content Writer";
        QTest::newRow("another team's ending") << "seo-lead" << "growth" << "Seo Lead";
        QTest::newRow("not longer than the ending") << "acme" << "acme" << "Acme";
        QTest::newRow("hyphens only") << "--" << "acme" << "--";
    }
    void memberDisplayNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, slug);
        QFETCH(QString, shown);
        QCOMPARE(AgentSidebarView::memberDisplayName(name, slug), shown);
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
        h.vm->setPendingHireTeam(AgentListViewModel::Target{"old-team", "Old team"});
        h.vm->setPendingHireProject(AgentListViewModel::Target{"old-project", "Old project"});
        h.vm->setPendingCreateProject(AgentListViewModel::Target{"old-project", "Old project"});
        h.vm->setComposingNewChat(true);
        QMenu* menu = fromTeam ? h.view->teamAddMenu(*h.vm->sections().first().items.first().team())
                               : h.view->projectAddMenu(h.vm->projects().first());
        entry(menu, QStringLiteral("Hire from marketplace"))->trigger();
        delete menu;
        QVERIFY(h.vm->showingMarketplace());
        QVERIFY(!h.vm->composingNewChat());
        QVERIFY(!h.vm->pendingCreateProject());
        if (fromTeam) {
            QCOMPARE(h.vm->pendingHireTeam(), (std::optional(AgentListViewModel::Target{"sales", "Sales"})));
            QVERIFY(!h.vm->pendingHireProject());
        } else {
            QCOMPARE(h.vm->pendingHireProject(), (std::optional(AgentListViewModel::Target{"shop", "Shop"})));
            QVERIFY(!h.vm->pendingHireTeam());
        }
    }

    void menusStandDisabledWhileAnEmployeeIsDeleted()
    {
        QSettings().setValue(AgentSidebarView::expandedTeamsKey, QStringLiteral("sales"));
        Harness h;
        h.loop.server.script("DELETE", "/api/v2/custom-agents/e-ann", {200, "{}", "application/json", {}, 400ms});
        h.loop.server.script("GET", "/api/v2/custom-agents", {200, directoryJson});
        auto deleting = h.vm->deleteAgent(QStringLiteral("e-ann"));
        QVERIFY(h.vm->deletingAgentId());
        h.view->rebuildNow();
        QVERIFY(!h.view->rowButton(QStringLiteral("e-joanna"), QStringLiteral("ellipsis"))->isEnabled());
        QVERIFY(!h.view->memberMenuButton(QStringLiteral("sales"), QStringLiteral("m-ann"))->isEnabled());
        QVERIFY(h.view->rowButton(QStringLiteral("team:sales"), QStringLiteral("plus"))->isEnabled());
        QTRY_VERIFY(!h.vm->deletingAgentId());
        h.view->rebuildNow();
        QVERIFY(h.view->rowButton(QStringLiteral("e-joanna"), QStringLiteral("ellipsis"))->isEnabled());
    }

    // ---- Project participants ---------------------------------------------------------------

    void rosterBlock_data()
    {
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
        std::optional<QCoro::Task<void>> running;
        for (const QString& step : steps) {
            if (step.startsWith(QLatin1String("roster:"))) {
                h.vm->setProjectRoster(slug, step.endsWith(QLatin1Char('1')) ? QList{agentParticipant()}
                                                                             : QList<ProjectMember>{});
            } else if (step == QLatin1String("fail")) {
                h.loop.server.script("GET", path, {500, R"({"error": "Participants are unavailable."})"});
                runTask(h.vm->loadProjectRoster(slug, true));
            } else if (step == QLatin1String("succeed")) {
                h.loop.server.script("GET", path, {200, R"({"members": [{"id": "pm1", "member_kind": "agent",
                    "note": "", "agent": {"id": "e-joanna", "name": "Joanna"}}]})"});
                runTask(h.vm->loadProjectRoster(slug, true));
            } else if (step == QLatin1String("slow")) {
                h.loop.server.script("GET", path, {200, R"({"members": []})", "application/json", {}, 300ms});
                running.emplace(h.vm->loadProjectRoster(slug, true));
            }
        }
        QCOMPARE(int(h.view->rosterBlock(slug)), block);
        if (running)
            runTask(std::move(*running));
    }

    void retryForcesANewRosterLoad()
    {
        Harness h;
        h.vm->setTab(SidebarTab::Projects);
        h.loop.server.script("GET", "/api/v2/projects/shop/members", {500, R"({"error": "Down for maintenance."})"});
        h.vm->toggleProject(QStringLiteral("shop"));
        QTRY_COMPARE(h.view->rosterBlock(QStringLiteral("shop")), AgentSidebarView::RosterBlock::Error);
        h.view->rebuildNow();
        QAbstractButton* retry = h.view->retryButton(QStringLiteral("shop"));
        QVERIFY(retry);
        QCOMPARE(retry->parentWidget()->parentWidget()->toolTip(), QStringLiteral("Down for maintenance."));
        h.loop.server.script("GET", "/api/v2/projects/shop/members", {200, R"({"members": []})"});
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(h.view->rosterBlock(QStringLiteral("shop")), AgentSidebarView::RosterBlock::Empty);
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
        QTest::newRow("model chat") << "c-quick" << "Delete chat" << QStringLiteral("Delete \u201CQuick questions\u201D?")
                                    << "Delete chat" << "This removes the chat from your list.";
        QTest::newRow("employee") << "e-joanna" << QStringLiteral("Delete agent\u2026")
                                  << QStringLiteral("Delete \u201CJoanna\u201D?") << "Delete agent"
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
        QMenu* menu = h.view->agentActionsMenu(agentNamed(id));
        entry(menu, entryTitle)->trigger();
        delete menu;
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
        QVERIFY(!h.view->dialogState().deleteTargetId);
        QCoreApplication::processEvents();
        QCOMPARE(h.count("PATCH", QStringLiteral("/api/v2/custom-agents/") + id), size_t(0));
        QCOMPARE(h.count("DELETE", QStringLiteral("/api/v2/custom-agents/") + id), size_t(0));
    }

    void cancelledRenameOpensWithTheNextChatsName()
    {
        QSettings().setValue(AgentListViewModel::modelChatIdsKey, QStringList{"e-ann"});
        Harness h;
        QMenu* menu = h.view->agentActionsMenu(agentNamed("c-quick"));
        entry(menu, QStringLiteral("Rename\u2026"))->trigger();
        delete menu;
        QVERIFY(h.prompt());
        QCOMPARE(h.prompt()->titleText(), QStringLiteral("Rename chat"));
        QCOMPARE(h.prompt()->field()->placeholderText(), QStringLiteral("Chat name"));
        QTest::keyClicks(h.prompt()->field(), QStringLiteral(" typed"));
        h.prompt()->cancelButton()->click();
        QVERIFY(!h.view->dialogState().renameTargetId);
        menu = h.view->agentActionsMenu(agentNamed("e-ann"));
        entry(menu, QStringLiteral("Rename\u2026"))->trigger();
        delete menu;
        QCOMPARE(h.prompt()->text(), QStringLiteral("ANN"));
    }

    void projectRenameConfirmsOnReturn()
    {
        Harness h;
        h.loop.server.script("PATCH", "/api/v2/projects/shop",
                             {200, R"({"ok": true, "project": {"id": "p1", "slug": "shop", "label": "Shop & Blog",
                                       "brief": "", "status": "active"}})"});
        QMenu* menu = h.view->projectActionsMenu(h.vm->projects().first());
        entry(menu, QStringLiteral("Rename"))->trigger();
        delete menu;
        SidebarPromptDialog* dialog = h.prompt();
        QVERIFY(dialog);
        QCOMPARE(dialog->field()->placeholderText(), QStringLiteral("Project name"));
        dialog->field()->selectAll();
        QTest::keyClicks(dialog->field(), QStringLiteral("Shop & Blog"));
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        QTRY_COMPARE(h.vm->projects().first().label, QStringLiteral("Shop & Blog"));
        const auto patches = h.loop.server.requests("PATCH", "/api/v2/projects/shop");
        QCOMPARE(patches.size(), size_t(1));
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(patches[0].body)).object().value("label").toString(),
                 QStringLiteral("Shop & Blog"));
    }

    void aFailedProjectActionIsReportedUntilDismissed()
    {
        Harness h;
        h.vm->setProjectActionError(QStringLiteral("Project not found"));
        QMessageBox* box = h.view->projectErrorBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Project action failed"));
        QCOMPARE(box->informativeText(), QStringLiteral("Project not found"));
        box->buttons().first()->click();
        QVERIFY(!h.vm->projectActionError());
        h.vm->setAgentActionError(QStringLiteral("Agent is busy"));
        QVERIFY(h.view->agentErrorBox());
        QCOMPARE(h.view->agentErrorBox()->text(), QStringLiteral("Couldn\u2019t delete agent"));
        // A later failure opens the dialog again.
        h.vm->setProjectActionError(QStringLiteral("Try later"));
        QVERIFY(h.view->projectErrorBox());
        QCOMPARE(h.view->projectErrorBox()->informativeText(), QStringLiteral("Try later"));
    }

    // The service's text is shown as it stands: markup in it is not drawn.
    void aFailureTextIsShownAsItStands()
    {
        Harness h;
        const QString text = QStringLiteral("<b>Agent</b> is busy <img src=\"http://example.com/x.png\">");
        h.vm->setAgentActionError(text);
        AlertBox* box = h.view->agentErrorBox();
        QVERIFY(box);
        QCOMPARE(box->messageLabel()->text(), text);
        QCOMPARE(box->messageLabel()->textFormat(), Qt::PlainText);
    }

    void commitGuards_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sentName");  // the PATCHed name, "" when none is sent
        QTest::addColumn<bool>("added");        // a POST of a teammate was sent
        QTest::addColumn<bool>("reloaded");     // the directory was reloaded
        QTest::newRow("a blank handle sends nothing") << "member" << "   " << "" << false << false;
        QTest::newRow("punctuation only: no rename, still a reload") << "member" << "!!!" << "" << false << true;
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
        h.loop.server.script("POST", "/api/v2/teams/sales/members", {500, R"({"error": "Generation failed"})"});
        h.loop.server.script("GET", "/api/v2/custom-agents", {200, directoryJson});
        QSignalSpy posted(&h.hub, &NotificationHub::posted);

        QMenu* menu = dialog == QLatin1String("member")
                          ? h.view->memberMenu(agentNamed("m-ann"), QStringLiteral("sales"))
                          : h.view->teamAddMenu(*h.vm->sections().first().items.first().team());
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
        QVERIFY(!h.view->dialogState().memberRenameId);
        QVERIFY(!h.view->dialogState().addMemberTeamSlug);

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
        QVERIFY(!h.view->agentErrorBox());
        QVERIFY(!h.view->projectErrorBox());
    }

    void removeFromTeamActsAtOnce()
    {
        Harness h;
        h.loop.server.script("PATCH", "/api/v2/teams/sales/members/m-bob", {200, "{}"});
        h.loop.server.script("GET", "/api/v2/custom-agents", {200, directoryJson});
        QMenu* menu = h.view->memberMenu(agentNamed("m-bob"), QStringLiteral("sales"));
        entry(menu, QStringLiteral("Remove from team"))->trigger();
        delete menu;
        QVERIFY(!h.view->openDialog());
        QTRY_COMPARE(h.count("GET", QStringLiteral("/api/v2/custom-agents")), size_t(1));
        const auto patches = h.loop.server.requests("PATCH", "/api/v2/teams/sales/members/m-bob");
        QCOMPARE(patches.size(), size_t(1));
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(patches[0].body)).object(),
                 (QJsonObject{{"action", "remove"}}));
    }

    // ---- Controls -----------------------------------------------------------------------------

    void creatingPillTexts_data()
    {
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
        h.vm->createFlow().setKind(CreateAgentViewModel::Kind(kind));
        h.vm->createFlow().setStep(CreateAgentViewModel::Step(step));
        h.vm->createFlow().setEditedTeamName(teamName);
        CreatingAgentPill* pill = h.view->creatingPill();
        QVERIFY(pill->isVisibleTo(h.view.get()));
        QCOMPARE(pill->titleLabel()->text(), title);
        QCOMPARE(pill->detailLabel()->text(), detail);
        // A click shows the wizard again as it was.
        QTest::mouseClick(pill, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(h.vm->creatingAgent());
        QCOMPARE(int(h.vm->createFlow().kind()), kind);
        QCOMPARE(int(h.vm->createFlow().step()), step);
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
        h.view->setAvailableVersion(std::nullopt);
        QVERIFY(!h.view->updatePill()->isVisibleTo(h.view.get()));
    }

    void createButtonsByTab_data()
    {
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
        h.vm->setTab(SidebarTab(tab));
        h.vm->setShowingMarketplace(true);
        h.vm->setSelectedProjectSlug(QStringLiteral("shop"));
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* b : h.view->createButtons()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (!(b->testAttribute(Qt::WA_WState_ExplicitShowHide) && b->isHidden())) // not the old tab's
                buttons.append(b);
        QVERIFY(index < buttons.size());
        QTest::mouseClick(buttons[index], Qt::LeftButton);
        QCOMPARE(h.vm->composingNewChat(), screen == QLatin1String("composer"));
        QCOMPARE(h.vm->creatingProject(), screen == QLatin1String("project"));
        QCOMPARE(h.vm->creatingAgent(), screen.startsWith(QLatin1String("agent")));
        if (screen.startsWith(QLatin1String("agent")))
            QCOMPARE(h.vm->createFlow().kind(), screen.endsWith(QLatin1String("team")) ? CreateAgentViewModel::Kind::Team
                                                                                      : CreateAgentViewModel::Kind::Solo);
        QVERIFY(!h.vm->showingMarketplace());
        QVERIFY(!h.vm->selectedProjectSlug());
    }

    void runButtonStates()
    {
        LoopbackFixture loop;
        NotificationHub hub;
        WorkerRunViewModel model(QStringLiteral("w-digest"), *loop.client, &hub);
        QDateTime now = QDateTime::currentDateTimeUtc();
        model.setClock([&now] { return now; });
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
        h.loop.server.script("POST", "/api/v2/custom-agents/w-digest/run",
                             {409, R"({"error": "Activate the worker before running it."})", "application/json", {}, 300ms});
        h.loop.server.script("GET", "/api/v2/workflow-runs", {200, R"({"runs": []})"});
        QPointer<SidebarWorkflowRunButton> clicked =
            h.view->rowFor(QStringLiteral("w-digest"))->findChild<SidebarWorkflowRunButton*>();
        QVERIFY(clicked);
        QTest::mouseClick(clicked, Qt::LeftButton);
        QVERIFY(h.view->runModel(QStringLiteral("w-digest"))->isBusy());

        h.view->rebuildNow(); // as any change of the directory does
        QTRY_VERIFY(!clicked);
        SidebarWorkflowRunButton* rebuilt =
            h.view->rowFor(QStringLiteral("w-digest"))->findChild<SidebarWorkflowRunButton*>();
        QVERIFY(rebuilt);
        QVERIFY(rebuilt->showsSpinner()); // the run state survived the rebuild

        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QCOMPARE(alert->windowTitle(), QStringLiteral("Couldn\u2019t start workflow"));
        QCOMPARE(alert->informativeText(), QStringLiteral("Activate the worker before running it."));
        QCOMPARE(rebuilt->errorAlert(), alert);
        const QWidgetList widgets = QApplication::allWidgets();
        QCOMPARE(std::count_if(widgets.cbegin(), widgets.cend(),
                               [](QWidget* w) { return qobject_cast<QMessageBox*>(w) && w->isVisible(); }),
                 1);
        alert->buttons().first()->click();
        QVERIFY(!h.view->runModel(QStringLiteral("w-digest"))->error());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(rebuilt->isEnabled());
    }
};

QTEST_MAIN(TestAgentSidebarView)
#include "tst_AgentSidebarView.moc"
