#pragma once

// Spellings that give a QRegularExpression (PCRE2, with UseUnicodePropertiesOption) the
// reading ICU gives the same construct, where the two engines differ:
//  - ICU_END: "$" without multi-line mode. ICU matches at the end and before a final line
//    terminator, which may be CR LF, CR, LF, VT, FF, NEL, LS or PS; PCRE2 only before a final LF.
//  - ICU_B: "\b". ICU's word characters (ICU_WORD) include combining marks (so "phone"
//    followed by an accent is not the word phone) and exclude numbers other than digits.
//  - ICU_S / ICU_NS: "\s" and "\S". ICU's white space is [\t\n\f\r\p{Z}]; PCRE2's also
//    takes VT and NEL. ICU_S_CHARS is the class's content, to put inside another class.
//  - ICU_LINES, put first in a pattern: "^" and "$" in multi-line mode, and ".", treat
//    every ICU line terminator (CR LF, CR, LF, VT, FF, NEL, LS, PS) as a line end; PCRE2
//    otherwise knows LF alone.
//  - ICU_LINE_END_CHARS / ICU_WORD_CHARS: the members of ICU's line terminators and of its
//    word characters, to put inside another class.
#define ICU_LINE_END_CHARS R"(\n\x{0B}\f\r\x{85}\x{2028}\x{2029})"
#define ICU_END R"((?=(?:\r\n|[)" ICU_LINE_END_CHARS R"(])?\z))"
#define ICU_WORD_CHARS R"(\p{L}\p{Nl}\p{M}\p{Nd}\p{Pc}\x{200C}\x{200D})"
#define ICU_WORD "[" ICU_WORD_CHARS "]"
#define ICU_B "(?:(?<=" ICU_WORD ")(?!" ICU_WORD ")|(?<!" ICU_WORD ")(?=" ICU_WORD "))"
#define ICU_S_CHARS R"(\t\n\f\r\p{Z})"
#define ICU_S "[" ICU_S_CHARS "]"
#define ICU_NS "[^" ICU_S_CHARS "]"
#define ICU_LINES "(*ANY)"
