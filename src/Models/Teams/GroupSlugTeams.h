#pragma once

#include <QString>

#include <optional>

// How a team's slug is made from the group label its employees carry, and an
// employee's team handle from its name. The service addresses a team under this slug, so
// everything that names a team or its members uses it: the directory, the team settings,
// the hiring into a team and the creation of a new team. (GroupSlug.h holds the
// transliterating rule the wizard uses only to tell whether a label can name a team.)
namespace GroupSlug {

// The canonical form of a group label: trimmed, every run of white space one blank,
// cut to its first 80 user-perceived characters; absent for an absent or blank label.
std::optional<QString> normalize(const std::optional<QString>& label);

// The slug of the team a group label names: `slug` of its canonical form; absent when
// the label names no team (absent or blank). A team's members carry names ending in "-"
// and this slug ("Café Team" → "cafe-team", "Отдел продаж" → "group").
std::optional<QString> teamSlug(const std::optional<QString>& label);

// The slug form of a text, never empty: lower-cased, diacritics folded away ("é" →
// "e"), every run of characters other than a-z and 0-9 one "-", no "-" at either end,
// cut to 120 characters (so it may end in "-"); "group" when nothing is left.
QString slug(const QString& text);

// The same without the fallback: empty when nothing is left (a member handle typed as
// punctuation or blanks only).
QString slugOrEmpty(const QString& text);

} // namespace GroupSlug
