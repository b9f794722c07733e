/*
 * Keeps pairs of section and maker in the order they were added, and finds them by a linear
 * search.
 */
#include "Views/Settings/SettingsPageViews.h"

#include <algorithm>

void SettingsPageViews::add(SettingsSection section, Make make)
{
    m_entries.emplace_back(section, std::move(make));
}

bool SettingsPageViews::contains(SettingsSection section) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [section](const auto& entry) { return entry.first == section; });
}

QWidget* SettingsPageViews::make(SettingsSection section, const SettingsPageContext& context) const
{
    // The first match wins: a second maker added for the same section is never called.
    for (const auto& [known, make] : m_entries)
        if (known == section)
            return make(context);
    return nullptr;
}
