#pragma once

class SettingsPageViews;

// The settings window's employee pages, each in the frame with the employee picker: Audit and
// Recordings, and Identity, Guardrails and Apps with the note that they come later.
namespace EmployeeSettingsPages {

void add(SettingsPageViews& pages);

} // namespace EmployeeSettingsPages
