/*
 * Gives the settings groups in page order and the heading of each.
 */
#include "Models/Settings/SettingsGroup.h"

namespace SettingsGroups {

const QList<SettingsGroup>& all()
{
    // A new group must be added here by hand as well as to the switch below.
    static const QList<SettingsGroup> groups{SettingsGroup::Account, SettingsGroup::Employee, SettingsGroup::App};
    return groups;
}

QString heading(SettingsGroup group)
{
    switch (group) {
    case SettingsGroup::Account:
        return QStringLiteral("Account");
    case SettingsGroup::Employee:
        return QStringLiteral("Employee");
    case SettingsGroup::App:
        return QStringLiteral("App");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace SettingsGroups
