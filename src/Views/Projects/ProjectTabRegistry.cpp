/*
 * Keeps the entries in the order they were added and searches them from the front, so the earlier
 * of two entries for a tab wins.
 */
#include "Views/Projects/ProjectTabRegistry.h"

#include <QObject>

void ProjectTabRegistry::add(Entry entry)
{
    m_entries.push_back(std::move(entry));
}

void ProjectTabRegistry::append(const ProjectTabRegistry& other)
{
    m_entries.insert(m_entries.end(), other.m_entries.begin(), other.m_entries.end());
}

// The pointer leads into the vector; a later add() or append() can leave it dangling.
const ProjectTabRegistry::Entry* ProjectTabRegistry::find(ProjectTab tab) const
{
    for (const Entry& entry : m_entries)
        if (entry.tab == tab)
            return &entry;
    return nullptr;
}

std::function<std::unique_ptr<QObject>(ProjectTab, ProjectDetailModel&)> ProjectTabRegistry::modelMaker() const
{
    // The function holds its own copy of the entries: it can outlive the registry, and does not
    // see entries added later.
    return [entries = m_entries](ProjectTab tab, ProjectDetailModel& project) -> std::unique_ptr<QObject> {
        for (const Entry& entry : entries)
            if (entry.tab == tab && entry.model)
                return entry.model(project);
        return nullptr;
    };
}
