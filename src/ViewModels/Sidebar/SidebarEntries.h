#pragma once

#include "Models/Agents/ProjectMember.h"
#include "Models/Agents/SidebarSection.h"
#include "ViewModels/Sidebar/SidebarRowInputs.h"
#include "ViewModels/Sidebar/SidebarRules.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

class AgentListViewModel;

// The sidebar's list as data: every entry in display order (the first load's spinner, a
// titled section's header, its rows unless it is collapsed, an expanded team's members, an
// expanded project's participants or the notice standing in their place), made from a
// snapshot of what the directory shows. An entry is a small record pointing into that
// snapshot; its identity and inputs are read only for the entries whose widgets are made
// or compared, so a directory of any size costs one record per entry here.
class SidebarEntries {
public:
    enum class Kind : quint8 { Spinner, Header, Agent, Team, Project, Member, Participant, Roster };

    SidebarEntries() = default;
    // `visible`: the tab's sections as the search leaves them. The directory outlives the
    // entries; they keep their own copy of the sections and rosters they point into.
    SidebarEntries(const AgentListViewModel& vm, QList<SidebarSection> visible, const QSet<QString>& collapsed,
                   const QSet<QString>& expandedTeams, bool spinner);

    qsizetype size() const { return m_entries.size(); }
    Kind kind(qsizetype index) const { return m_entries.at(index).kind; }
    // What names the entry from one list to the next: the same header, row, member,
    // participant or notice keeps its identity while the directory lists it.
    QString identity(qsizetype index) const;
    // The item's identity of a row (an agent's id, "team:" or "project:" and a slug); empty
    // for the other kinds.
    QString itemId(qsizetype index) const;
    // Everything the entry's widget is drawn from, as the directory holds it now.
    SidebarRowInputs inputs(qsizetype index) const;

    // The sections the entries were made from.
    const QList<SidebarSection>& sections() const { return m_sections; }

    // What stands under an expanded project, first case that holds: its roster loading (or
    // not asked for yet), the roster's error, an empty roster, the list of participants.
    static SidebarRules::RosterBlock rosterBlock(const AgentListViewModel& vm, const QString& projectSlug);

private:
    struct Entry {
        Kind kind = Kind::Spinner;
        qint32 section = -1; // in m_sections
        qint32 item = -1;    // in that section's items
        qint32 child = -1;   // the team's member, or the participant in the project's roster
    };

    const SidebarItem& itemOf(const Entry& entry) const;
    const QList<ProjectMember>& rosterOf(const Entry& entry) const;

    const AgentListViewModel* m_vm = nullptr;
    QList<SidebarSection> m_sections;
    QSet<QString> m_collapsed;
    QSet<QString> m_expandedTeams;
    QSet<QString> m_expandedProjects;
    QMap<QString, QList<ProjectMember>> m_rosters;
    QList<Entry> m_entries;
};
