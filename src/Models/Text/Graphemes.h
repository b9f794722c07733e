#pragma once

#include <QString>

#include <functional>

// User-perceived characters (grapheme clusters) of a text.
namespace Graphemes {
qsizetype count(QStringView text);
// Whether the text has at least n user-perceived characters; reads only as much of a long
// text as it needs.
bool hasAtLeast(QStringView text, qsizetype n);
// The first n user-perceived characters.
QString left(QStringView text, qsizetype n);
// The text without its first n user-perceived characters.
QString dropFirst(QStringView text, qsizetype n);
// The UTF-16 length of the leading user-perceived characters for which `accept` holds
// (each handed over as a view of its code units), found in one pass.
qsizetype prefixWhile(QStringView text, const std::function<bool(QStringView)>& accept);
// Every word (a run without white space) with its first user-perceived character
// upper-cased and the rest lower-cased; the white space stays as it is.
QString capitalizedWords(QStringView text);
} // namespace Graphemes
