#pragma once

#include <QString>

// The text shown for a team member: its name without the "-<team slug>" ending (the
// comparison ignores case), split at hyphens, each word with its first character
// upper-cased, joined with single blanks ("ann-lee-sales", "sales" → "Ann Lee"). When
// nothing is left the name is returned unchanged. The sidebar's member rows show it,
// and the directory names a hired employee with it.
QString memberDisplayName(const QString& name, const QString& teamSlug);
