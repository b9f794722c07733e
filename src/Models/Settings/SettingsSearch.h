#pragma once

#include "Models/Settings/SettingsSection.h"

#include <QList>
#include <QString>

// The settings window's search over its page list. The query is trimmed of spaces and tabs
// at both ends (line breaks stay) and lower-cased; a page matches when its title or its hint
// contains it, or when one of its keywords starts with it or it starts with one. Group
// headings are never searched. An empty query lists every page.
namespace SettingsSearch {

QString normalized(const QString& query);
bool matches(SettingsSection section, const QString& query);
// The group's pages that match, in catalogue order.
QList<SettingsSection> sectionsIn(SettingsGroup group, const QString& query);
// A query that is not blank and matches no page.
bool noResults(const QString& query);
// "No settings match “<query trimmed, case kept>”".
QString noResultsText(const QString& query);

} // namespace SettingsSearch
