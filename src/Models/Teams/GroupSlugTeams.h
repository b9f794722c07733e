#pragma once

#include <QString>

#include <optional>

// How a team's slug is made from the group label its employees carry, and an
// employee's team handle from its name. (GroupSlug.h holds the creation wizard's own
// rule for proposing a new team's slug, which transliterates instead of folding.)
namespace GroupSlug {

// The canonical form of a group label: trimmed, every run of white space one blank,
// cut to its first 80 user-perceived characters; absent for an absent or blank label.
std::optional<QString> normalize(const std::optional<QString>& label);

// The slug form of a text, never empty: lower-cased, diacritics folded away ("é" →
// "e"), every run of characters other than a-z and 0-9 one "-", no "-" at either end,
// cut to 120 characters (so it may end in "-"); "group" when nothing is left.
QString slug(const QString& text);

// The same without the fallback: empty when nothing is left (a member handle typed as
// punctuation or blanks only).
QString slugOrEmpty(const QString& text);

} // namespace GroupSlug
