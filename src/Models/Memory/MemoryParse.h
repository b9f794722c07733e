#pragma once

#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>

// The text of an employee's memory: a facts blob is one Markdown text whose facts are
// separated by a rule line after an empty line; a fact may carry a heading, a key-and-value
// line, date lines and evidence tags. Goal results are Markdown reports.
//
// Pure functions of text, safe on any thread. Lengths count user-perceived characters.
// Nothing here fails: unreadable input gives the category "Fact", the whole trimmed fact
// as body, the brain emoji, an empty title, the file name "result" and "—" for a date.
namespace MemoryParse {

// The facts of a blob, trimmed, in order, without empty ones. An absent blob has none.
QStringList parseBlob(const std::optional<QString>& blob);

// A key or heading as a title: underscores, hyphens and white space become single
// spaces, and every word's first character is upper-cased (nothing is lower-cased).
QString titleCase(const QString& text);

// The fact's category: its first heading line ("#" to "####" and 2 to 48 characters),
// else its first "key: value" line that is not an address, as a title of at most 40
// characters; "Fact" when it has neither. Never empty.
QString categoryOf(const QString& fact);

// The fact without its date lines and heading lines, evidence tags ("(observed)" and the
// like) and runs of empty lines; the whole fact, trimmed, when nothing else is left.
QString bodyOf(const QString& fact);

// An emoji for a fact by the first topic its lower-cased text mentions (money, goals,
// manners, people, results, business, time), else the brain.
QString iconFor(const QString& text);

// Markdown as one line of plain text: reasoning blocks and code fences go, emphasis, code
// and link marks go (their text stays), bullets become "•", white space runs become one space.
QString plainText(const QString& markdown);

// A short title for a goal result: its plain text without a leading list number, cut at a
// dash that follows 8 to 80 characters, and at most 72 characters ("…" ends a cut one).
QString resultTitle(const QString& markdown);

// A file name to propose for saving: steps of a path made of periods alone ("..") go,
// control characters and < > : " / \ | ? * become blanks, white space runs become "-",
// hyphens and periods at the ends go, at most 80 characters; "result" when nothing is
// left. `ext` (leading periods dropped) follows after a ".", unless the name already ends
// with it ("a/b/c.md" with "md" is "a-b-c.md").
QString safeFileName(const QString& name, const QString& ext);

// "MMM d" (en_US, the local time zone) of an internet date-time with or without
// fractional seconds; "—" for an absent, empty or unreadable text.
QString shortDate(const std::optional<QString>& timestamp);
// The same in `zone`: a caller dating many entries reads the local zone once and passes it
// (reading it for each date costs a look at the zone file).
QString shortDate(const std::optional<QString>& timestamp, const QTimeZone& zone);

} // namespace MemoryParse
