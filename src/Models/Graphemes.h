#pragma once

#include <QString>

// User-perceived characters (grapheme clusters) of a text.
namespace Graphemes {
qsizetype count(QStringView text);
// The first n user-perceived characters.
QString left(QStringView text, qsizetype n);
// The text without its first n user-perceived characters.
QString dropFirst(QStringView text, qsizetype n);
} // namespace Graphemes
