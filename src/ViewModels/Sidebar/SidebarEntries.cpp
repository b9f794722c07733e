/*
 * Flattens the sidebar's sections into one list of index records, then turns a record back into an
 * identity, an item id or widget inputs on request. The constructor copies the sections, rosters
 * and folded and expanded sets, and later calls resolve their indexes against those copies, so a
 * directory reload can't shift them. Unread counts, the deletion state and roster notices are
 * instead read from the live directory at each call. A record's kind decides which of its indexes
 * are set.
 */
#include "ViewModels/Sidebar/SidebarEntries.h"

#include "ViewModels/Sidebar/AgentListViewModel.h"

namespace {

const QChar separator(0x1f);

// The separator keeps neighbouring parts apart: scope "ab" with id "c" differs from "a" with "bc".
// The reserve is exact: for scope "design" and id "a7" it is 2 + 6 + 1 + 2 = 11 characters.
QString identityOf(QLatin1Char kind, const QString& scope, const QString& id = QString())
{
    QString out;
    out.reserve(2 + scope.size() + 1 + id.size());
    out += kind;
    out += separator;
    out += scope;
    out += separator;
    out += id;
    return out;
}

} // namespace

SidebarEntries::SidebarEntries(const AgentListViewModel& vm, QList<SidebarSection> visible,
                               const QSet<QString>& collapsed, const QSet<QString>& expandedTeams, bool spinner)
    : m_vm(&vm)
    , m_sections(std::move(visible))
    , m_collapsed(collapsed)
    , m_expandedTeams(expandedTeams)
    , m_expandedProjects(vm.navigation().expandedProjects())
    , m_rosters(vm.directory().projectRosters())
{
    // A capacity estimate, not the final size: it counts a header for untitled sections and the
    // rows of collapsed ones, and leaves out members and participants. With the spinner and
    // sections of 3 and 4 items it is 1 + 4 + 5 = 10.
    qsizetype count = spinner ? 1 : 0;
    for (const SidebarSection& section : std::as_const(m_sections))
        count += 1 + section.items.size();
    m_entries.reserve(count);
    if (spinner)
        m_entries.append(Entry{Kind::Spinner});

    for (qint32 s = 0; s < m_sections.size(); ++s) {
        const SidebarSection& section = m_sections.at(s);
        if (section.title) {
            m_entries.append(Entry{Kind::Header, s});
            // Tested only under a title: an untitled section has no header to unfold it with, so
            // its rows show even if its id is in the set.
            if (m_collapsed.contains(section.id))
                continue;
        }
        for (qint32 i = 0; i < section.items.size(); ++i) {
            const SidebarItem& item = section.items.at(i);
            if (const SidebarItem::Team* team = item.team()) {
                m_entries.append(Entry{Kind::Team, s, i});
                if (m_expandedTeams.contains(team->slug))
                    for (qint32 m = 0; m < team->members.size(); ++m)
                        m_entries.append(Entry{Kind::Member, s, i, m});
            } else if (const Project* project = item.project()) {
                m_entries.append(Entry{Kind::Project, s, i});
                if (!m_expandedProjects.contains(project->slug))
                    continue;
                // List means the slug has a non-empty roster, which lets the lookup below be
                // dereferenced unchecked; m_rosters was copied from the same directory just
                // before.
                if (rosterBlock(vm, project->slug) != SidebarRules::RosterBlock::List) {
                    m_entries.append(Entry{Kind::Roster, s, i});
                    continue;
                }
                const QList<ProjectMember>& roster = *m_rosters.constFind(project->slug);
                for (qint32 p = 0; p < roster.size(); ++p)
                    m_entries.append(Entry{Kind::Participant, s, i, p});
            } else {
                m_entries.append(Entry{Kind::Agent, s, i});
            }
        }
    }
}

// Needs section and item set, so not for Spinner or Header entries, whose item is -1.
const SidebarItem& SidebarEntries::itemOf(const Entry& entry) const
{
    return m_sections.at(entry.section).items.at(entry.item);
}

// For Participant entries: their project's roster was present in m_rosters when they were made.
const QList<ProjectMember>& SidebarEntries::rosterOf(const Entry& entry) const
{
    return *m_rosters.constFind(itemOf(entry).project()->slug);
}

QString SidebarEntries::identity(qsizetype index) const
{
    const Entry& entry = m_entries.at(index);
    switch (entry.kind) {
    case Kind::Spinner:
        return QStringLiteral("spinner");
    case Kind::Header:
        return identityOf(QLatin1Char('h'), m_sections.at(entry.section).id);
    case Kind::Agent:
    case Kind::Team:
    case Kind::Project:
        // The section id is the scope, so one item listed in two sections gets two identities.
        return identityOf(QLatin1Char('i'), m_sections.at(entry.section).id, itemOf(entry).id());
    case Kind::Member: {
        const SidebarItem::Team& team = *itemOf(entry).team();
        return identityOf(QLatin1Char('m'), team.slug, team.members.at(entry.child).id);
    }
    case Kind::Participant:
        return identityOf(QLatin1Char('p'), itemOf(entry).project()->slug, rosterOf(entry).at(entry.child).id);
    case Kind::Roster:
        return identityOf(QLatin1Char('r'), itemOf(entry).project()->slug);
    }
    return {};
}

QString SidebarEntries::itemId(qsizetype index) const
{
    const Entry& entry = m_entries.at(index);
    switch (entry.kind) {
    case Kind::Agent:
    case Kind::Team:
    case Kind::Project:
        return itemOf(entry).id();
    default:
        return {};
    }
}

SidebarRowInputs SidebarEntries::inputs(qsizetype index) const
{
    const Entry& entry = m_entries.at(index);
    const AgentListViewModel& vm = *m_vm;
    // One running deletion switches the menus off on agent, member and participant rows alike.
    const bool menusEnabled = !vm.directory().deletingAgentId().has_value();
    switch (entry.kind) {
    case Kind::Spinner:
        return {SidebarRowInputs::Spinner{}};
    case Kind::Header: {
        const SidebarSection& section = m_sections.at(entry.section);
        return {SidebarRowInputs::Header{section.id, section.title.value_or(QString()), m_collapsed.contains(section.id)}};
    }
    case Kind::Agent: {
        const SidebarItem& item = itemOf(entry);
        const Agent& agent = *item.agent();
        return {SidebarRowInputs::AgentRow{agent, vm.unread(item), vm.directory().isModelChat(agent), menusEnabled}};
    }
    case Kind::Team: {
        const SidebarItem& item = itemOf(entry);
        const SidebarItem::Team& team = *item.team();
        return {SidebarRowInputs::TeamRow{team, vm.unread(item), m_expandedTeams.contains(team.slug)}};
    }
    case Kind::Project: {
        const Project& project = *itemOf(entry).project();
        return {SidebarRowInputs::ProjectRow{project, m_expandedProjects.contains(project.slug)}};
    }
    case Kind::Member: {
        const SidebarItem::Team& team = *itemOf(entry).team();
        const Agent& member = team.members.at(entry.child);
        return {SidebarRowInputs::MemberRow{team.slug, member, vm.directory().unread().value(member.id, 0),
                                            menusEnabled}};
    }
    case Kind::Participant:
        return {SidebarRowInputs::ParticipantRow{itemOf(entry).project()->slug, rosterOf(entry).at(entry.child),
                                                 menusEnabled}};
    case Kind::Roster: {
        const QString& slug = itemOf(entry).project()->slug;
        // Read live, so the notice can pass from Loading to Error with the entries unchanged;
        // without an error the text is empty.
        return {SidebarRowInputs::RosterNotice{slug, rosterBlock(vm, slug),
                                               vm.directory().projectRosterErrors().value(slug)}};
    }
    }
    return {};
}

SidebarRules::RosterBlock SidebarEntries::rosterBlock(const AgentListViewModel& vm, const QString& projectSlug)
{
    using RosterBlock = SidebarRules::RosterBlock;
    // Loading wins over a roster already held, so entries built during a refetch show the notice
    // in place of the participants.
    if (vm.directory().projectRosterLoading().contains(projectSlug))
        return RosterBlock::Loading;
    if (vm.directory().projectRosterErrors().contains(projectSlug))
        return RosterBlock::Error;
    const auto roster = vm.directory().projectRosters().constFind(projectSlug);
    if (roster == vm.directory().projectRosters().constEnd())
        return RosterBlock::Loading;
    return roster->isEmpty() ? RosterBlock::Empty : RosterBlock::List;
}
