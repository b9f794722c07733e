#pragma once

class SettingsPageViews;

// The settings window's employee pages, each in the frame with the employee picker: Identity,
// Guardrails, Audit, Recordings and Apps.
namespace EmployeeSettingsPages {

void add(SettingsPageViews& pages);

} // namespace EmployeeSettingsPages
