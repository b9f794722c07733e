#pragma once

#include <QSet>
#include <QString>

// A set of identifiers kept in one stored preference ("qx-collapsed-sections",
// "qx-expanded-teams"): the values sorted in ascending order and joined with line feeds,
// no trailing line feed. Reading splits at line feeds and drops empty pieces, so empty
// lines and duplicates fold into the set.
namespace StoredIdSet {

QSet<QString> parse(const QString& stored);
QString format(const QSet<QString>& values);
// The stored text with `value` removed when present, inserted otherwise.
QString toggled(const QString& stored, const QString& value);
// The stored text with `value` present.
QString inserted(const QString& stored, const QString& value);

} // namespace StoredIdSet
