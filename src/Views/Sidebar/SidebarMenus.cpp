/*
 * Builds a fresh QMenu per request and ties its entries, through addEntry, to a dialog opener, a
 * navigation call or a directory call. Entries run after the building method has returned, so
 * their lambdas capture copies of the agent, project or team data instead of the references passed
 * in. State such as a deletion under way is read once, while the menu is built, so a menu kept
 * around does not follow later changes.
 */
#include "Views/Sidebar/SidebarMenus.h"

#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "ViewModels/Sidebar/SidebarRules.h"
#include "Views/Sidebar/SidebarDialogs.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QCoroTask>
#include <QMenu>
#include <QPointer>

namespace {

// Adds a menu entry with an optional symbol; `run` is called when it is chosen.
template <class Fn>
QAction* addEntry(QMenu* menu, const QString& title, QObject* context, Fn run, QStringView symbol = {},
                  const QColor& ink = {})
{
    // Without a symbol the entry is text only and ink goes unused; Symbols::icon is called only
    // when there is a symbol to draw.
    QAction* action = symbol.isEmpty() ? menu->addAction(title) : menu->addAction(Symbols::icon(symbol, ink, 14), title);
    // With context as the receiver, the entry stops firing once that object is destroyed, which
    // protects lambdas that capture it.
    QObject::connect(action, &QAction::triggered, context, run);
    return action;
}

} // namespace

SidebarMenus::SidebarMenus(AgentListViewModel& vm, SidebarDialogs& dialogs, QWidget* owner)
    : QObject(owner)
    , m_vm(vm)
    , m_dialogs(dialogs)
    , m_owner(owner)
{
}

QMenu* SidebarMenus::contextMenu(const SidebarItem& item)
{
    if (item.team())
        return nullptr;
    auto* menu = new QMenu(m_owner);
    const QColor ink = Theme::textPrimary.on(m_owner);
    if (const Project* project = item.project()) {
        const Project copy = *project;
        addEntry(menu, QStringLiteral("Rename"), this, [this, copy] { m_dialogs.openProjectRename(copy); }, u"pencil", ink);
        menu->addSeparator();
        addEntry(menu, QStringLiteral("Delete"), this, [this, copy] { m_dialogs.openProjectDelete(copy); }, u"trash", ink);
        return menu;
    }
    // Teams and projects have returned by now. The dereference relies on the remaining items
    // carrying an agent, so a new kind of item needs its own branch above.
    const Agent agent = *item.agent();
    // A model chat can be renamed or deleted as a chat; another agent gets only the delete entry,
    // which leads to the confirmation for permanent deletion.
    if (m_vm.directory().isModelChat(agent)) {
        addEntry(menu, QStringLiteral("Rename"), this, [this, agent] { m_dialogs.openRename(agent); }, u"pencil", ink);
        menu->addSeparator();
        addEntry(menu, QStringLiteral("Delete"), this, [this, agent] { m_dialogs.openDeleteChat(agent); }, u"trash", ink);
    } else {
        addEntry(menu, QStringLiteral("Delete agent\u2026"), this, [this, agent] { m_dialogs.openDeleteAgent(agent.id, agent.name); }, u"trash", ink);
    }
    return menu;
}

QMenu* SidebarMenus::agentActionsMenu(const Agent& agent)
{
    auto* menu = new QMenu(m_owner);
    // While deletingAgentId holds an id, the whole menu is disabled, so no second deletion can be
    // started from it.
    menu->setEnabled(!m_vm.directory().deletingAgentId().has_value());
    const Agent copy = agent;
    if (m_vm.directory().isModelChat(agent)) {
        addEntry(menu, QStringLiteral("Rename\u2026"), this, [this, copy] { m_dialogs.openRename(copy); });
        menu->addSeparator();
        addEntry(menu, QStringLiteral("Delete chat"), this, [this, copy] { m_dialogs.openDeleteChat(copy); });
    } else {
        addEntry(menu, QStringLiteral("Delete agent\u2026"), this, [this, copy] { m_dialogs.openDeleteAgent(copy.id, copy.name); });
    }
    return menu;
}

QMenu* SidebarMenus::teamAddMenu(const SidebarItem::Team& team)
{
    auto* menu = new QMenu(m_owner);
    const QColor ink = Theme::textPrimary.on(m_owner);
    const QString slug = team.slug;
    const QString label = team.label;
    // Creating goes through a dialog that asks for a description, while hiring leaves for the
    // marketplace with this team as the pending target.
    addEntry(menu, QStringLiteral("Create employee"), this, [this, slug, label] { m_dialogs.openAddMember(slug, label); }, u"sparkles", ink);
    addEntry(menu, QStringLiteral("Hire from marketplace"), this, [this, slug, label] { hireFromMarketplaceForTeam(slug, label); }, u"storefront", ink);
    return menu;
}

QMenu* SidebarMenus::projectAddMenu(const Project& project)
{
    auto* menu = new QMenu(m_owner);
    const QColor ink = Theme::textPrimary.on(m_owner);
    const Project copy = project;
    // The entries capture this pointer, so the navigation object must live as long as they can be
    // triggered. Both entries hand the project's slug and label straight to it, with no sidebar
    // dialog in between.
    DirectoryNavigation* navigation = &m_vm.navigation();
    addEntry(
        menu, QStringLiteral("Create employee"), this,
        [navigation, copy] { navigation->startCreateAgentForProject(copy.slug, copy.label); }, u"sparkles", ink);
    addEntry(
        menu, QStringLiteral("Hire from marketplace"), this,
        [navigation, copy] { navigation->startHireForProject(copy.slug, copy.label); }, u"storefront", ink);
    return menu;
}

QMenu* SidebarMenus::projectActionsMenu(const Project& project)
{
    auto* menu = new QMenu(m_owner);
    const QColor ink = Theme::textPrimary.on(m_owner);
    const Project copy = project;
    addEntry(menu, QStringLiteral("Rename"), this, [this, copy] { m_dialogs.openProjectRename(copy); }, u"pencil", ink);
    menu->addSeparator();
    addEntry(menu, QStringLiteral("Delete"), this, [this, copy] { m_dialogs.openProjectDelete(copy); }, u"trash", ink);
    return menu;
}

QMenu* SidebarMenus::memberMenu(const Agent& member, const QString& teamSlug)
{
    auto* menu = new QMenu(m_owner);
    menu->setEnabled(!m_vm.directory().deletingAgentId().has_value());
    const Agent copy = member;
    addEntry(menu, QStringLiteral("Rename\u2026"), this, [this, copy, teamSlug] { m_dialogs.openMemberRename(copy, teamSlug); });
    menu->addSeparator();
    // Takes the member out of this team through teamMemberAction, without a confirmation dialog;
    // the next entry deletes the agent itself and asks first.
    addEntry(menu, QStringLiteral("Remove from team"), this, [this, copy, teamSlug] { memberAction(copy.id, QStringLiteral("remove"), teamSlug); });
    // The confirmation shows the name as memberDisplayName gives it for this team, the same form
    // that openMemberRename offers for editing.
    addEntry(menu, QStringLiteral("Delete agent\u2026"), this, [this, copy, teamSlug] {
        m_dialogs.openDeleteAgent(copy.id, SidebarRules::SidebarRules::memberDisplayName(copy.name, teamSlug));
    });
    return menu;
}

QMenu* SidebarMenus::participantMenu(const ProjectMember& member)
{
    if (!member.agent)
        return nullptr;
    auto* menu = new QMenu(m_owner);
    menu->setEnabled(!m_vm.directory().deletingAgentId().has_value());
    // Copied by value, since member may be gone by the time the entry is chosen.
    const ProjectMember::AgentRef agent = *member.agent;
    addEntry(menu, QStringLiteral("Delete agent\u2026"), this, [this, agent] { m_dialogs.openDeleteAgent(agent.id, agent.name); });
    return menu;
}

// Sets up the hire before any screen changes: both project targets are cleared and the team target
// is set, so a project chosen earlier does not linger. The detail screens are closed before the
// marketplace flag goes up, so that closing cannot act on the marketplace being opened.
void SidebarMenus::hireFromMarketplaceForTeam(const QString& slug, const QString& label)
{
    // Exactly one hire target stands afterwards: this team's.
    m_vm.navigation().setPendingCreateProject(std::nullopt);
    m_vm.navigation().setPendingHireProject(std::nullopt);
    m_vm.navigation().setPendingHireTeam(AgentDirectory::Target{slug, label});
    m_vm.navigation().closeDetailScreens();
    m_vm.navigation().setShowingMarketplace(true);
}

void SidebarMenus::memberAction(const QString& agentId, const QString& action, const QString& teamSlug)
{
    // The task is not awaited, so the outcome is not known here.
    auto task = m_vm.directory().teamMemberAction(teamSlug, agentId, action);
}

