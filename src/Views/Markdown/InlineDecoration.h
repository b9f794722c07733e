#pragma once

#include "Views/Markdown/DecoratedInline.h"
#include "Views/Markdown/InlineStyle.h"

#include <QFont>
#include <QString>

// Every run of inline text a Markdown view shows (a paragraph or one of its lines, a heading,
// a quote line, a list item, a table cell, a report title or body) becomes what the view
// draws here: InlineMarkdown reads the text into runs, and each run gets its font, colour,
// link and, in front of every link, the favicon of its site once the favicon is loaded.
//
// The prepared runs with their fonts are kept in a process-wide cache (2000 entries, 8 MiB
// charged at four per UTF-8 byte of text) keyed by the text, the size and the base weight,
// so a text drawn as a 13-point table cell and as an 18-point heading has one entry each,
// every one with bold of its own size. Colours, tracking and favicons are applied per call,
// so a change of appearance or newly loaded favicons never need a new entry. The character
// formats are made once per font, tracking and colour and shared by every run drawn alike.
// The prepared runs' cache is safe on any thread; the rest runs on the thread that builds
// the view. `clearCache` forgets both.
namespace InlineDecoration {

inline constexpr qsizetype cacheEntryLimit = 2000;
inline constexpr qint64 cacheCostLimit = 8 * 1024 * 1024;
// Inline code is set in "JetBrains Mono" at this share of the text's size.
inline constexpr qreal codeScale = 0.9;

// The inline text of `markdown` in `style`.
DecoratedInline text(const QString& markdown, const InlineStyle& style);
// How many links `text` of the same markdown and style holds (a link whose text changes
// style counts once).
int linkCount(const QString& markdown, const InlineStyle& style);

// The weight bold is drawn in over a base weight: medium over regular, semibold over any other.
QFont::Weight boldWeight(QFont::Weight base);

qsizetype cachedCount();
void clearCache();

} // namespace InlineDecoration
