#pragma once

#include <QList>
#include <QString>

// The three groups of the settings window's page list, in the order they stand.
enum class SettingsGroup { Account, Employee, App };

namespace SettingsGroups {

// Every group, in order.
const QList<SettingsGroup>& all();
// The heading shown above the group's pages ("Account", "Employee", "App").
QString heading(SettingsGroup group);

} // namespace SettingsGroups
