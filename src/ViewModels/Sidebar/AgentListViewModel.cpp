#include "ViewModels/Sidebar/AgentListViewModel.h"

#include "ViewModels/Foundation/PropertyChange.h"

AgentListViewModel::AgentListViewModel(Services services, QObject* parent)
    : QObject(parent)
    , m_fleetActivity(std::move(services.fleetActivity))
    , m_runModel(std::move(services.runModel))
    , m_directory(new AgentDirectory(std::move(services.directory), this))
    , m_navigation(new DirectoryNavigation(*m_directory, std::move(services.navigation), this))
{
}

AgentListViewModel::~AgentListViewModel()
{
    // The navigation follows the directory: it goes first.
    delete m_navigation;
    delete m_directory;
}

void AgentListViewModel::setSearchFocusTick(int tick)
{
    if (changes(m_searchFocusTick, tick))
        Q_EMIT searchFocusTickChanged();
}

QList<SidebarSection> AgentListViewModel::tabbedSections() const
{
    switch (m_navigation->tab()) {
    case SidebarTab::Chat: {
        const QList<Agent> chats = m_directory->modelChatAgents();
        if (chats.isEmpty())
            return {};
        QList<SidebarItem> items;
        for (const Agent& a : chats)
            items.append(SidebarItem::agent(a));
        return {SidebarSection{QStringLiteral("__chats"), QStringLiteral("Chats"), items}};
    }
    case SidebarTab::Agents:
        return m_directory->sections();
    case SidebarTab::Projects: {
        const QList<Project>& projects = m_directory->projects();
        if (projects.isEmpty())
            return {};
        QList<SidebarItem> items;
        for (const Project& p : projects)
            items.append(SidebarItem::project(p));
        return {SidebarSection{QStringLiteral("__projects"), QStringLiteral("Projects"), items}};
    }
    }
    return {};
}

qint64 AgentListViewModel::unread(const SidebarItem& item) const
{
    if (const Agent* a = item.agent())
        return m_directory->unread().value(a->id, 0);
    if (const SidebarItem::Team* t = item.team())
        return m_directory->teamUnread().value(t->slug, 0);
    return 0;
}

FleetActivityModel* AgentListViewModel::fleetActivity(QObject* parent) const
{
    return m_fleetActivity(m_directory->agents(), parent);
}

WorkerRunViewModel* AgentListViewModel::createRunModel(const QString& agentId, QObject* parent) const
{
    return m_runModel(agentId, parent);
}
