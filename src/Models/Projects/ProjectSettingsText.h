#pragma once

#include <QString>

// The two kinds of trimming of the project settings form: the change check ignores spaces and
// tabs at the ends of a name or an address, a save also line breaks.
namespace ProjectSettingsText {

// Without the space separators and tabs at both ends.
QString trimmedOfSpaces(const QString& text);
// Without the space separators, tabs and line breaks (U+000A to U+000D, U+0085, U+2028,
// U+2029) at both ends.
QString trimmedWithLineBreaks(const QString& text);

} // namespace ProjectSettingsText
