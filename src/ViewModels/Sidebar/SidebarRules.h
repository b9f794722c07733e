#pragma once

#include "Models/Agents/Agent.h"
#include "Models/Agents/ProjectMember.h"
#include "Models/Agents/SidebarSection.h"
#include "Models/Navigation/SidebarTab.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The sidebar's rules that need no widgets: what the search keeps, the order the arrow
// keys move through, the empty state over the list, and the texts of its rows.
struct SidebarRules {
    // The text laid over the list when there is nothing to show, and how it looks.
    struct EmptyOverlay {
        enum class Look { Error, Prominent, Faint };
        QString text;
        Look look;
        bool operator==(const EmptyOverlay&) const = default;
    };

    // What stands under an expanded project, first case that holds.
    enum class RosterBlock { Loading, Error, Empty, List };

    // The sections narrowed to items whose title (an agent's name, a team's or project's
    // label), lower-cased, contains the query: the search text trimmed of blanks and tabs
    // and lower-cased. Sections left empty are dropped; an empty query keeps all.
    static QList<SidebarSection> visibleSections(const QList<SidebarSection>& sections, const QString& searchText);
    // The identities the arrow keys move through, in display order: collapsed titled
    // sections skipped; an expanded team followed by its members' ids.
    static QStringList flatIds(const QList<SidebarSection>& visible, const QSet<QString>& collapsed,
                               const QSet<QString>& expandedTeams);
    // The selection after one arrow step (-1 up, +1 down), held at the ends; nothing when
    // the list is empty. Without a selection in the list: the first entry going down,
    // the last going up.
    static std::optional<QString> steppedSelection(const QStringList& flatIds, const std::optional<QString>& selected,
                                                   int step);
    // The empty state, first case that holds: the error with no agents; nothing while the
    // first load runs (its spinner shows); "No active employees yet" on the employees tab
    // when it has no sections; "No matches"; then the tab's own text for an empty tab.
    static std::optional<EmptyOverlay> emptyOverlay(SidebarTab tab, const std::optional<QString>& error,
                                                    bool hasAgents, bool isLoading, bool agentsTabEmpty,
                                                    const QString& searchText, bool visibleEmpty);
    // A team member's name as shown (see memberDisplayName in Models).
    static QString memberDisplayName(const QString& name, const QString& teamSlug);
    // The tooltip of an agent row: "Orchestrator", "Employee" or "Worker".
    static QString typeLabel(const Agent& agent);
    // Under a project's label: "No participants yet", "1 participant", "N participants".
    static QString participantLine(const std::optional<qint64>& membersCount);
    // The identity of a participant row: "team:" + slug, else the agent's id.
    static std::optional<QString> participantId(const ProjectMember& member);
};
