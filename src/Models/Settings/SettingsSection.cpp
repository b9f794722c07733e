/*
 * Holds the catalogue of settings pages in two function-local statics, built at the first call and
 * handed out by reference. The list fixes the order in which pages are enumerated; the table, a
 * hash with no order of its own, gives what is shown and searched of one page. The two are joined
 * only by the enumerator, so a new page needs an entry in both.
 */
#include "Models/Settings/SettingsSection.h"

#include <QHash>

namespace SettingsSections {

const QList<SettingsSection>& all()
{
    // Pages of one group stand next to each other: four of Account, five of Employee, then two of
    // App.
    static const QList<SettingsSection> sections{
        SettingsSection::Profile,  SettingsSection::Billing,    SettingsSection::Domains,
        SettingsSection::MailDomains, SettingsSection::Identity, SettingsSection::Guardrails,
        SettingsSection::Apps,     SettingsSection::Audit,      SettingsSection::Recordings,
        SettingsSection::Appearance, SettingsSection::Updates,
    };
    return sections;
}

const SettingsSectionInfo& info(SettingsSection section)
{
    using G = SettingsGroup;
    // Each row fills SettingsSectionInfo by position (id, title, hint, symbol, group, keywords),
    // so reordering the struct's members means reordering every row. std::nullopt means the page
    // has no hint, which differs from an empty one.
    static const QHash<SettingsSection, SettingsSectionInfo> table{
        {SettingsSection::Profile, {"profile", "Profile", QStringLiteral("account & sign-in"), "person", G::Account, {}}},
        {SettingsSection::Billing, {"billing", "Billing", QStringLiteral("tokens & plans"), "creditcard", G::Account, {}}},
        {SettingsSection::Domains,
         {"domains", "Site domains", QStringLiteral("your own domain for published sites"), "globe", G::Account, {}}},
        {SettingsSection::MailDomains,
         {"mailDomains", "Sending domain", QStringLiteral("the domain mail goes out from"), "envelope", G::Account, {}}},
        {SettingsSection::Identity,
         {"identity", "Identity", QStringLiteral("voice, style, identity"), "gearshape", G::Employee, {}}},
        {SettingsSection::Guardrails,
         {"guardrails", "Guardrails", QStringLiteral("permissions & kill switch"), "shield.lefthalf.filled", G::Employee,
          {}}},
        {SettingsSection::Apps,
         {"apps", "Apps", QStringLiteral("integrations"), "puzzlepiece.extension", G::Employee,
          {"key", "keys", "connect", "connection", "payout", "api"}}},
        {SettingsSection::Audit, {"audit", "Audit", QStringLiteral("full action log"), "list.bullet.rectangle", G::Employee, {}}},
        {SettingsSection::Recordings,
         {"recordings", "Recordings", QStringLiteral("call recordings & transcripts"), "phone", G::Employee, {}}},
        {SettingsSection::Appearance, {"appearance", "Appearance", std::nullopt, "paintpalette", G::App, {}}},
        {SettingsSection::Updates, {"updates", "Updates", std::nullopt, "arrow.triangle.2.circlepath", G::App, {}}},
    };
    // The result of find is dereferenced untested, so each enumerator must have a row above.
    return *table.find(section);
}

} // namespace SettingsSections
