#pragma once

#include "Models/Text/IcuRegex.h"

#include <QRegularExpression>
#include <QString>

// Regular expressions written for ICU's reading, run on PCRE2. Patterns are compiled with
// Unicode properties (so \s is Unicode white space and \d Unicode digits, as in ICU); the
// constructs whose meaning differs between the two engines are spelled out with the members below.
namespace UnicodeRegex {

// The members of ICU's \w, for use inside a character class: letters, letter numbers,
// marks, decimal digits, connector punctuation and the two zero-width joiners. (PCRE2's \w
// also takes other numbers such as "²" and leaves out combining marks.)
inline constexpr const char* wordMembers = ICU_WORD_CHARS;
// ICU's "." without the dot-all flag: any character but a line terminator (PCRE2's stops
// only at a line feed).
inline constexpr const char* anyButLineEnd = "[^" ICU_LINE_END_CHARS "]";

// Compiled once by the caller and kept; an invalid pattern stays invalid (callers treat it
// as "no match").
QRegularExpression compile(const QString& pattern, bool ignoreCase = false);

// Whether a valid pattern matches anywhere in the text.
bool found(const QRegularExpression& re, const QString& text);

} // namespace UnicodeRegex
