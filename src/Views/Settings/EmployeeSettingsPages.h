#pragma once

class SettingsPageViews;

// The settings window's employee pages, each in the frame with the employee picker: Identity,
// Guardrails, Audit and Recordings, and Apps with the note that it comes later.
namespace EmployeeSettingsPages {

void add(SettingsPageViews& pages);

} // namespace EmployeeSettingsPages
