/*
 * Computes the sidebar's search result, arrow-key order, empty-state text and row labels from
 * plain values, with no state kept between calls. The search narrows the sections, the key order
 * is built from the visible ones, and one step is then taken in that order. The empty-state choice
 * gets its facts as separate arguments and the first matching case wins, so reordering its tests
 * changes what is shown.
 */
#include "ViewModels/Sidebar/SidebarRules.h"

#include "Models/Teams/MemberDisplayName.h"

#include <algorithm>

namespace {

// Blanks and tabs only: the search query keeps its line breaks.
QString trimBlanksAndTabs(const QString& text)
{
    // For " \tfoo bar \n" only the leading blank and tab go: the line break at the end stops the
    // second loop. In a text of blanks alone begin reaches end, and the result is empty.
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool isAscii(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// Whether the title, lower-cased, contains the (lower-cased) query. Between ASCII texts a
// case-insensitive search answers the same without building the lower-cased copy.
bool titleContains(const QString& title, const QString& query, bool asciiQuery)
{
    if (asciiQuery && isAscii(title))
        return title.contains(query, Qt::CaseInsensitive);
    // Lower-casing and case folding differ outside ASCII: folding makes the two small sigmas
    // equal, lower-casing keeps them apart. The search above is therefore used only when both
    // texts are ASCII.
    return title.toLower().contains(query);
}

QString itemTitle(const SidebarItem& item)
{
    if (const Agent* agent = item.agent())
        return agent->name;
    if (const SidebarItem::Team* team = item.team())
        return team->label;
    if (const Project* project = item.project())
        return project->label;
    return {};
}

} // namespace

QList<SidebarSection> SidebarRules::visibleSections(const QList<SidebarSection>& sections, const QString& searchText)
{
    const QString query = trimBlanksAndTabs(searchText).toLower();
    const bool asciiQuery = isAscii(query);
    if (query.isEmpty())
        return sections;
    QList<SidebarSection> out;
    for (const SidebarSection& section : sections) {
        SidebarSection kept{section.id, section.title, {}};
        // Only the item's own title counts: a team is not kept for a member's name, and a kept
        // team keeps all its members.
        for (const SidebarItem& item : section.items)
            if (titleContains(itemTitle(item), query, asciiQuery))
                kept.items.append(item);
        if (!kept.items.isEmpty())
            out.append(kept);
    }
    return out;
}

QStringList SidebarRules::flatIds(const QList<SidebarSection>& visible, const QSet<QString>& collapsed,
                                  const QSet<QString>& expandedTeams)
{
    QStringList ids;
    for (const SidebarSection& section : visible) {
        if (section.title && collapsed.contains(section.id))
            continue;
        for (const SidebarItem& item : section.items) {
            // A project gives its own id only; participants of an expanded one are not stepped
            // through.
            ids.append(item.id());
            if (const SidebarItem::Team* team = item.team(); team && expandedTeams.contains(team->slug))
                for (const Agent& member : team->members)
                    ids.append(member.id);
        }
    }
    return ids;
}

std::optional<QString> SidebarRules::steppedSelection(const QStringList& flatIds,
                                                          const std::optional<QString>& selected, int step)
{
    if (flatIds.isEmpty())
        return std::nullopt;
    const qsizetype at = selected ? flatIds.indexOf(*selected) : -1;
    if (at < 0)
        return step > 0 ? flatIds.first() : flatIds.last();
    // The list is not empty here, so the upper bound is at least 0. With 3 entries, going down
    // from index 2 gives 3, held to 2.
    const qsizetype next = std::clamp<qsizetype>(at + step, 0, flatIds.size() - 1);
    return flatIds.at(next);
}

std::optional<SidebarRules::EmptyOverlay> SidebarRules::emptyOverlay(SidebarTab tab, const std::optional<QString>& error, bool hasAgents, bool isLoading,
                               bool agentsTabEmpty, const QString& searchText, bool visibleEmpty)
{
    // With agents already held, an error gives no overlay of its own and the later cases decide.
    if (error && !hasAgents)
        return EmptyOverlay{*error, EmptyOverlay::Look::Error};
    // While the first load runs its spinner stands in the list: an empty state is for a
    // list that loaded empty.
    if (isLoading && !hasAgents)
        return std::nullopt;
    // "No active employees yet" speaks of the employees tab; over the chat and project
    // tabs it would hide their own lists, so it stands on that tab only.
    if (tab == SidebarTab::Agents && !isLoading && agentsTabEmpty)
        return EmptyOverlay{QStringLiteral("No active employees yet"), EmptyOverlay::Look::Prominent};
    if (!visibleEmpty)
        return std::nullopt;
    if (!searchText.isEmpty())
        return EmptyOverlay{QStringLiteral("No matches"), EmptyOverlay::Look::Faint};
    switch (tab) {
    case SidebarTab::Chat:
        return EmptyOverlay{QStringLiteral("Tap New chat to start"), EmptyOverlay::Look::Faint};
    case SidebarTab::Agents:
        // With agentsTabEmpty set, this is reached only during a reload with agents held, as the
        // earlier case needs loading to be over.
        return EmptyOverlay{QStringLiteral("No employees yet"), EmptyOverlay::Look::Faint};
    case SidebarTab::Projects:
        return EmptyOverlay{QStringLiteral("No projects yet \u2014 create one to share memory and materials"),
                            EmptyOverlay::Look::Faint};
    }
    return std::nullopt;
}

QString SidebarRules::memberDisplayName(const QString& name, const QString& teamSlug)
{
    // The leading :: picks the free function; without it this method would call itself.
    return ::memberDisplayName(name, teamSlug);
}

QString SidebarRules::typeLabel(const Agent& agent)
{
    // The first match wins and an unset flag counts as false, so an agent flagged both ways reads
    // "Orchestrator".
    if (agent.isOrchestrator().value_or(false))
        return QStringLiteral("Orchestrator");
    if (agent.isEmployer().value_or(false))
        return QStringLiteral("Employee");
    if (agent.agentType() == QLatin1String("employee"))
        return QStringLiteral("Employee");
    return QStringLiteral("Worker");
}

QString SidebarRules::participantLine(const std::optional<qint64>& membersCount)
{
    if (!membersCount)
        return QStringLiteral("No participants yet");
    if (*membersCount == 1)
        return QStringLiteral("1 participant");
    // A count of 0 lands here as "0 participants"; only a missing count reads "No participants
    // yet".
    return QString::number(*membersCount) + QStringLiteral(" participants");
}

std::optional<QString> SidebarRules::participantId(const ProjectMember& member)
{
    // The team wins when both are set; a member with neither has no identity.
    if (member.team)
        return SidebarItem::teamPrefix + member.team->slug;
    if (member.agent)
        return member.agent->id;
    return std::nullopt;
}
