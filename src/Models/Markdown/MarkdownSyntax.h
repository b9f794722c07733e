#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

// Character classes and small text steps shared by the Markdown block parser, its
// normalisers and the report parser. "White space" is horizontal: the tab and the Unicode
// space separators, never a line break. Pure functions, safe on any thread.
namespace MarkdownSyntax {

// Tab or a Unicode space separator (Zs).
bool isBlank(char16_t c);
// ICU's "\s": tab, line feed, form feed, carriage return or any Unicode separator (Z).
bool isIcuSpace(char16_t c);
bool isAsciiDigit(char16_t c);

// Without white space at both ends.
QStringView trimBlanks(QStringView text);
// Without white space and line breaks at both ends.
QStringView trimAll(QStringView text);
// The text with every "**" and then every "__" removed.
QString removeBoldMarks(QStringView text);
// Whether the two characters occur next to each other (a fast search for short needles).
bool containsPair(QStringView text, char16_t first, char16_t second);
// The lines of a text split at "\n" (a text ending in "\n" ends with an empty line), as views.
QList<QStringView> lines(QStringView text);
// A fence line: "^\s*```".
bool isFence(QStringView line);
// The text with every line feed and the carriage returns right before it made one "\n":
// "\r\n", and "\r\r\n" as a text converted to CR LF twice has it (the text itself,
// shared, when it has no "\r\n"). What it gives has no "\r\n", so a second pass
// changes nothing.
QString unifyLineBreaks(const QString& text);
// The text with every unpaired surrogate replaced by U+FFFD (the text itself when it has
// none): the pattern engine matches nothing in text that is not well-formed UTF-16.
QString wellFormed(const QString& text);

// A fixed pattern compiled with Unicode properties and optimised; an invalid pattern is
// reported in debug builds and matches nothing.
QRegularExpression compile(const char* pattern,
                           QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption);

} // namespace MarkdownSyntax
