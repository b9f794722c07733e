#pragma once

class SettingsPageViews;

// The settings window's own pages: profile, billing, appearance and updates.
namespace SettingsWindowPages {

void add(SettingsPageViews& pages);

} // namespace SettingsWindowPages
