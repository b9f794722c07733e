#pragma once

#include "Models/Markdown/MDBlock.h"

#include <QList>
#include <QString>

#include <utility>

// Repairs of the habits of employees' Markdown, with fixed patterns: goal markers of the
// service, bold or emoji-led list numbers, numbered items glued into one line, padded or
// orphaned bold marks, walls of prose. Four run before block parsing (in the order below),
// one after it on request, two at render time. Pure functions, safe on any thread; every
// one returns its input unchanged when its cheap first test fails, and each finishes in
// time linear in its input, whatever the input.
class MarkdownNormalizers {
public:
    MarkdownNormalizers() = delete;

    // Goal markers: a "GOAL_OUTPUT_COUNT: n" line or phrase disappears, "GOAL_ITEM n:"
    // becomes the list number "n. "; runs of blank lines shrink to one and the result is
    // trimmed. A text without a marker is returned as it is.
    static QString stripGoalMarkers(const QString& text);
    // Outside fences: a list number in bold loses the bold, symbols before a list number
    // move behind it, several blanks after a list number become one.
    static QString normalizeListMarkers(const QString& text);
    // Outside fences: a bold span written with white space inside its marks loses it (a
    // line where that would join a star to a mark stays as it is).
    static QString normalizeEmphasisPadding(const QString& text);
    // Outside fences and tables: a line holding two or more numbered items is cut into one
    // paragraph line per item.
    static QString normalizeGluedLists(const QString& text);

    // A document that is one long paragraph (320 user-perceived characters or more, one
    // line) becomes paragraphs of two sentences each; any other list is returned as it is.
    static QList<MDBlock> splitReadableProse(const QList<MDBlock>& blocks);

    // Render time: on a line with an unpaired "**", star marks (whole runs of stars) at word
    // edges disappear.
    static QString cleanOrphanEmphasis(const QString& text);
    // Render time: a leading "Label:" (2 to 48 characters, a Latin or Cyrillic letter first)
    // followed by text is made bold.
    static QString boldLeadingLabel(const QString& text);

    // The spans the prose splitter never cuts inside, in text order (UTF-16 offsets, end
    // excluded): code spans, bold and italic spans, Markdown links and bare web addresses.
    // They are the matches of inlineTokenPattern(), found in linear time.
    static QList<std::pair<qsizetype, qsizetype>> inlineTokenRanges(QStringView text);
    static const char* inlineTokenPattern();
};
