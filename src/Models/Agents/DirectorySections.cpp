#include "Models/Agents/DirectorySections.h"

#include "Models/Teams/GroupSlugTeams.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {

const QString kModelChat = QStringLiteral("model_chat");
const QString kActive = QStringLiteral("active");
const QString kWorker = QStringLiteral("worker");

bool isTrue(const std::optional<bool>& flag)
{
    return flag.value_or(false);
}

QCollator directoryCollator()
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// The directory's order: orchestrators first, then pinned agents, then by name.
bool precedes(const QCollator& collator, const Agent& a, const Agent& b)
{
    const bool ao = isTrue(a.isOrchestrator());
    const bool bo = isTrue(b.isOrchestrator());
    if (ao != bo)
        return ao;
    const bool ap = isTrue(a.pinned());
    const bool bp = isTrue(b.pinned());
    if (ap != bp)
        return ap;
    return collator.compare(a.name, b.name) < 0;
}

// GCC 12 reports a member of the variant's project alternative as maybe uninitialized
// when it inlines the move of an agent item here; it is not (a false report).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// One row per agent, in the directory's order. The agents are pointers into `all`, and
// each row shares that list: a directory can hold hundreds of thousands of agents, and
// every list of copies on the way would hold them all once more.
QList<SidebarItem> agentItems(const QList<Agent>& all, QList<const Agent*> agents, bool inOrder)
{
    if (!inOrder) {
        const QCollator collator = directoryCollator();
        const auto before = [&collator](const Agent* a, const Agent* b) { return precedes(collator, *a, *b); };
        if (!std::is_sorted(agents.cbegin(), agents.cend(), before))
            std::stable_sort(agents.begin(), agents.end(), before);
    }
    QList<SidebarItem> items;
    items.reserve(agents.size());
    for (const Agent* a : std::as_const(agents))
        items.append(SidebarItem::agent(all, a - all.constData()));
    return items;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// The teams formed from group labels: a label whose normalized slug every member's name
// ends in ("…-<slug>"), in the order the labels first appear.
QList<SidebarItem> teamItems(const QList<const Agent*>& grouped)
{
    QStringList labels;
    for (const Agent* a : grouped)
        if (!labels.contains(*a->agentGroup()))
            labels.append(*a->agentGroup());

    QList<SidebarItem> items;
    for (const QString& label : std::as_const(labels)) {
        QList<Agent> members;
        for (const Agent* a : grouped)
            if (*a->agentGroup() == label)
                members.append(*a);
        const std::optional<QString> teamSlug = GroupSlug::teamSlug(label);
        if (!teamSlug)
            continue;
        const QString& slug = *teamSlug;
        const QString suffix = QLatin1Char('-') + slug;
        const bool named = std::all_of(members.cbegin(), members.cend(),
                                       [&suffix](const Agent& m) { return m.name.toLower().endsWith(suffix); });
        if (!named)
            continue;
        items.append(SidebarItem::team(slug, label, std::move(members)));
    }
    return items;
}

} // namespace

bool DirectorySections::isVisible(const Agent& agent)
{
    return agent.status() == kActive || isTrue(agent.isOrchestrator());
}

bool DirectorySections::isModelChat(const Agent& agent, const QSet<QString>& modelChatIds)
{
    // Some replies mark a model chat by its preset kind, others by its agent type.
    return agent.presetKind() == kModelChat || agent.agentType() == kModelChat || modelChatIds.contains(agent.id);
}

QList<Agent> DirectorySections::sorted(QList<Agent> agents)
{
    const QCollator collator = directoryCollator();
    const auto before = [&collator](const Agent& a, const Agent& b) { return precedes(collator, a, b); };
    // A list in order stays as it is and is not copied.
    if (!std::is_sorted(agents.cbegin(), agents.cend(), before))
        std::stable_sort(agents.begin(), agents.end(), before);
    return agents;
}

qsizetype DirectorySections::placeFor(const QList<Agent>& agents, const Agent& agent)
{
    const QCollator collator = directoryCollator();
    const auto at = std::upper_bound(agents.cbegin(), agents.cend(), agent, [&collator](const Agent& a, const Agent& b) {
        return precedes(collator, a, b);
    });
    return at - agents.cbegin();
}

DirectorySections::Result DirectorySections::derive(const QList<Agent>& agents, bool inOrder, const Inputs& inputs)
{
    Result out;
    QList<const Agent*> directory;
    for (const Agent& a : agents)
        if (isVisible(a) && !isTrue(a.isOrchestrator()) && !isModelChat(a, inputs.modelChatIds))
            directory.append(&a);

    QList<const Agent*> grouped;
    for (const Agent* a : std::as_const(directory))
        if (a->agentGroup() && !a->agentGroup()->isEmpty())
            grouped.append(a);
    out.teams = teamItems(grouped);

    QSet<QString> teamMembers;
    for (const SidebarItem& item : std::as_const(out.teams))
        for (const Agent& m : item.team()->members)
            teamMembers.insert(m.id);

    QList<SidebarItem> pinnedTeams;
    QList<SidebarItem> otherTeams;
    for (const SidebarItem& item : std::as_const(out.teams)) {
        const SidebarItem::Team* team = item.team();
        if (inputs.projectTeamSlugs.contains(team->slug))
            continue;
        const bool allPinned = std::all_of(team->members.cbegin(), team->members.cend(),
                                           [](const Agent& m) { return isTrue(m.pinned()); });
        (allPinned ? pinnedTeams : otherTeams).append(item);
    }

    QList<const Agent*> employees;
    QList<const Agent*> workers;
    bool listed = false;
    for (const Agent* a : std::as_const(directory)) {
        if (inputs.projectAgentIds.contains(a->id))
            continue;
        listed = true;
        if (teamMembers.contains(a->id))
            continue;
        (a->agentType() == kWorker ? workers : employees).append(a);
    }
    if (!listed)
        return out;

    out.sections.append(SidebarSection{QStringLiteral("__teams"), QStringLiteral("Teams"), pinnedTeams + otherTeams});
    out.sections.append(SidebarSection{QStringLiteral("__employees"), QStringLiteral("Employees"),
                                       agentItems(agents, std::move(employees), inOrder)});
    out.sections.append(SidebarSection{QStringLiteral("__workflow"), QStringLiteral("Workflow"),
                                       agentItems(agents, std::move(workers), inOrder)});
    return out;
}
