/*
 * Turns in-process notifications into calls on the agent directory, its navigation state and the
 * side panel. The constructor registers the handlers with the router as context, and most read
 * their subject from the payload. Handlers that must act after a reload start a coroutine, which
 * carries a watch on the router's lifetime and tests it before touching navigation again. Agent
 * creation has the most paths, because a new agent may belong to a project or a team.
 */
#include "ViewModels/Sidebar/DirectoryNotificationRouter.h"

#include "Models/Foundation/StoredIdSet.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "ViewModels/Sidebar/SidebarPreferences.h"

#include <QUrl>

DirectoryNotificationRouter::DirectoryNotificationRouter(AgentListViewModel& directory, SidePanelModel& sidePanel,
                                                         NotificationHub* hub, QObject* parent)
    : QObject(parent)
    , m_directory(directory)
    , m_sidePanel(sidePanel)
{
    NotificationHub& notes = hub ? *hub : NotificationHub::shared();
    notes.subscribe(NotificationNames::orvnChatRead, this, [this](const QVariantMap& payload) {
        if (const auto id = NotificationHub::objectText(payload))
            m_directory.directory().clearUnread(*id);
    });
    notes.subscribe(NotificationNames::orvnAgentsChanged, this, [this](const QVariantMap&) {
        // The task is dropped unawaited; a QCoro task starts at once and runs on without its
        // handle.
        auto task = m_directory.directory().load();
    });
    notes.subscribe(NotificationNames::orvnAgentCreated, this,
                    [this](const QVariantMap& payload) { agentCreated(NotificationHub::objectText(payload)); });
    notes.subscribe(NotificationNames::orvnOpenAgent, this, [this](const QVariantMap& payload) {
        const auto id = NotificationHub::objectText(payload);
        if (!id || id->isEmpty())
            return;
        DirectoryNavigation& navigation = m_directory.navigation();
        navigation.setCreatingAgent(false);
        navigation.setComposingNewChat(false);
        navigation.setShowingMarketplace(false);
        navigation.setSelectedId(*id);
    });
    notes.subscribe(NotificationNames::orvnTeamRenamed, this, [this](const QVariantMap& payload) {
        const auto slug = NotificationHub::objectText(payload);
        if (!slug)
            return;
        // The lambda captures nothing and takes all it needs as parameters: those are copied into
        // the coroutine's frame, while captures would die with this local when the handler
        // returns.
        auto run = [](Lifetime::Watch watch, AgentListViewModel* vm, QString slug) -> QCoro::Task<void> {
            auto reload = vm->directory().load();
            co_await reload;
            if (watch)
                vm->navigation().setSelectedId(SidebarItem::teamPrefix + slug);
        };
        auto task = run(m_lifetime.watch(), &m_directory, *slug);
    });
    notes.subscribe(NotificationNames::orvnOpenBrowser, this, [this](const QVariantMap& payload) {
        const QVariant object = payload.value(NotificationNames::objectKey);
        // The type must be exactly QUrl; an address sent as a string is ignored.
        if (object.typeId() != QMetaType::QUrl)
            return;
        m_sidePanel.openWeb(object.toUrl());
    });
}

DirectoryNotificationRouter::~DirectoryNotificationRouter()
{
    // A coroutine still waiting on a reload finds its watch ended and leaves the navigation alone.
    m_lifetime.end();
}

void DirectoryNotificationRouter::agentCreated(const std::optional<QString>& id)
{
    DirectoryNavigation& vm = m_directory.navigation();
    // The targets are copied and cleared before anything is awaited, so a second creation arriving
    // during the reload can't claim them again.
    const auto hireTeam = vm.pendingHireTeam();
    const auto hireProject = vm.pendingHireProject();
    const auto createProject = vm.pendingCreateProject();
    vm.setPendingHireTeam(std::nullopt);
    vm.setPendingHireProject(std::nullopt);
    vm.setPendingCreateProject(std::nullopt);

    auto run = [](Lifetime::Watch watch, AgentDirectory* directory, DirectoryNavigation* vm, std::optional<QString> id,
                  std::optional<AgentDirectory::Target> hireTeam, std::optional<AgentDirectory::Target> hireProject,
                  std::optional<AgentDirectory::Target> createProject) -> QCoro::Task<void> {
        const QString created = id.value_or(QString());
        // Only one target is served, in the order project creation, project hire, team hire. With
        // both a project and a team pending, the team is dropped, since all three were cleared
        // above.
        if (createProject) {
            if (created.isEmpty()) {
                directory->setProjectActionError(
                    QStringLiteral("The employee was created, but the app did not receive its identifier."));
                co_return;
            }
            auto reload = directory->load();
            co_await reload;
            if (!watch)
                co_return;
            auto refresh = vm->refreshProjectMembership(createProject->slug, true);
            co_await refresh;
            co_return;
        }
        if (hireProject) {
            auto reload = directory->load();
            co_await reload;
            if (!watch)
                co_return;
            auto refresh = vm->refreshProjectMembership(hireProject->slug, true);
            co_await refresh;
            co_return;
        }
        // A team hire without an id falls through to the plain reload below, which then selects
        // nothing.
        if (hireTeam && !created.isEmpty()) {
            auto attach = directory->attachHiredAgent(created, *hireTeam);
            co_await attach;
            if (!watch)
                co_return;
            const auto expanded = SidebarPreferences::expandedTeams();
            // The stored set is read after the wait and extended, so teams opened meanwhile stay
            // open.
            expanded.set(StoredIdSet::inserted(expanded.value(), hireTeam->slug));
            vm->setShowingMarketplace(false);
            if (vm->tab() != SidebarTab::Agents)
                vm->setTab(SidebarTab::Agents);
            vm->setSelectedId(SidebarItem::teamPrefix + hireTeam->slug);
            co_return;
        }
        auto reload = directory->load();
        co_await reload;
        if (!watch || created.isEmpty())
            co_return;
        vm->setShowingMarketplace(false);
        if (vm->tab() != SidebarTab::Agents)
            vm->setTab(SidebarTab::Agents);
        vm->setSelectedId(created);
    };
    // Here id is a reference to the caller's value; the by-value parameter gives the coroutine its
    // own copy.
    auto task = run(m_lifetime.watch(), &m_directory.directory(), &vm, id, hireTeam, hireProject, createProject);
}
