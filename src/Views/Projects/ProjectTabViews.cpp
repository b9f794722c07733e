/*
 * Keeps tabs with their makers in the order added; make() runs the first maker that matches the
 * tab.
 */
#include "Views/Projects/ProjectTabViews.h"

void ProjectTabViews::add(ProjectTab tab, Make make)
{
    m_entries.emplace_back(tab, std::move(make));
}

QWidget* ProjectTabViews::make(ProjectTab tab, ProjectDetailModel& project) const
{
    for (const auto& [known, make] : m_entries)
        if (known == tab)
            return make(project);
    return nullptr;
}
