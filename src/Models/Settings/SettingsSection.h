#pragma once

#include "Models/Settings/SettingsGroup.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The pages of the settings window, in the order of its page list.
enum class SettingsSection {
    Profile,
    Billing,
    Domains,
    MailDomains,
    Identity,
    Guardrails,
    Apps,
    Audit,
    Recordings,
    Appearance,
    Updates,
};

// What the page list shows of a page and searches.
struct SettingsSectionInfo {
    QString id;                  // "profile", "mailDomains", …
    QString title;               // the row's first line and the page's name
    std::optional<QString> hint; // the row's second line
    QString symbol;              // a symbol table name
    SettingsGroup group;
    QStringList keywords; // searched as prefixes both ways (the Apps page only)
};

namespace SettingsSections {

// Every page, in order.
const QList<SettingsSection>& all();
const SettingsSectionInfo& info(SettingsSection section);

} // namespace SettingsSections
