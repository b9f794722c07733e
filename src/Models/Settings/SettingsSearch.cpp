/*
 * Finds the settings pages that match a typed text. The query is trimmed and lower-cased once,
 * then tested against each page's title, hint and keywords; Found::in narrows the result to one
 * group. sectionsIn and noResults each run a whole search, so one kept Found answers both more
 * cheaply.
 */
#include "Models/Settings/SettingsSearch.h"

#include "Models/Text/OutsideName.h"
#include "Models/Text/TextTrim.h"

#include <algorithm>

namespace SettingsSearch {

QString normalized(const QString& query)
{
    return TextTrim::spacesAndTabs(query).toLower();
}

namespace {

bool matchesNormalized(SettingsSection section, const QString& q)
{
    // An empty query keeps every page, so clearing the text brings the full list back.
    if (q.isEmpty())
        return true;
    const SettingsSectionInfo& page = SettingsSections::info(section);
    if (page.title.toLower().contains(q))
        return true;
    if (page.hint && page.hint->toLower().contains(q))
        return true;
    // Keywords match as prefixes in either direction: "key" is found by "k" and by "keys", not by
    // "my key". They are not lower-cased here, so one with capitals would miss.
    return std::any_of(page.keywords.begin(), page.keywords.end(),
                       [&q](const QString& keyword) { return q.startsWith(keyword) || keyword.startsWith(q); });
}

} // namespace

bool matches(SettingsSection section, const QString& query)
{
    return matchesNormalized(section, normalized(query));
}

Found find(const QString& query)
{
    const QString q = normalized(query);
    Found found;
    for (SettingsSection section : SettingsSections::all())
        if (matchesNormalized(section, q))
            found.sections << section;
    found.none = !q.isEmpty() && found.sections.isEmpty();
    return found;
}

QList<SettingsSection> Found::in(SettingsGroup group) const
{
    QList<SettingsSection> kept;
    for (SettingsSection section : sections)
        if (SettingsSections::info(section).group == group)
            kept << section;
    return kept;
}

QList<SettingsSection> sectionsIn(SettingsGroup group, const QString& query)
{
    return find(query).in(group);
}

bool noResults(const QString& query)
{
    return find(query).none;
}

QString noResultsText(const QString& query)
{
    // Trimmed but not lower-cased, so the message keeps the user's capitals.
    return QStringLiteral("No settings match \u201C") + OutsideName::inText(TextTrim::spacesAndTabs(query))
        + QStringLiteral("\u201D");
}

} // namespace SettingsSearch
