#pragma once

#include <QString>

// The address slug of a new project's name: lower-case ASCII letters and digits joined
// by single hyphens, at most 120 characters. Names in Cyrillic script are written in
// Latin letters first. The new-project wizard shows it while the owner types and
// refuses a name whose slug is empty.
namespace ProjectSlug {

inline constexpr qsizetype maxLength = 120;

// The slug of a name: the longer of its direct ASCII form and the ASCII form of its
// Latin spelling (the direct form on a tie, and whenever the Latin one is empty);
// the empty text when the name yields none, and for the reserved slug "group".
// Pure; safe on any thread.
QString from(const QString& name);

} // namespace ProjectSlug
