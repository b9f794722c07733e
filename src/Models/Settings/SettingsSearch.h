#pragma once

#include "Models/Settings/SettingsSection.h"

#include <QList>
#include <QString>

// The settings window's search over its page list. The query is trimmed of spaces and tabs
// at both ends (the text rule's blanks: line breaks stay) and lower-cased; a page matches when its title or its hint
// contains it, or when one of its keywords starts with it or it starts with one. Group
// headings are never searched. An empty query lists every page.
namespace SettingsSearch {

QString normalized(const QString& query);
bool matches(SettingsSection section, const QString& query);
// The group's pages that match, in catalogue order.
QList<SettingsSection> sectionsIn(SettingsGroup group, const QString& query);
// A query that is not blank and matches no page.
bool noResults(const QString& query);
// "No settings match “<query trimmed, case kept>”", the query in a directional isolate.
QString noResultsText(const QString& query);

// What the page list shows for a query, each page matched once: the matching pages of every
// group in catalogue order, and whether the query found nothing.
struct Found {
    QList<SettingsSection> sections;
    bool none = false;

    QList<SettingsSection> in(SettingsGroup group) const;
};
Found find(const QString& query);

} // namespace SettingsSearch
