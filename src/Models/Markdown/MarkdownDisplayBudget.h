#pragma once

#include "Models/Markdown/MDPresentationBlock.h"

#include <QList>
#include <QString>

// What one Markdown view lays out at once, whatever the text holds. A view shows its text
// in steps, the first step at first and one more each time the reader asks for more:
//  - step n parses at most n × `parsedStep` characters of the text, cut back to the last
//    line break in the step's second half when there is one (`parsedPart`);
//  - of the parsed blocks it shows at most n × `shownStep` characters, every line (a
//    paragraph's, a list item's, a table row's) counted as `lineCost` characters more, so
//    that many short lines cost as much as a few long ones, and every character of a run
//    without a space past its first `unbrokenFree` counted `unbrokenWeight` times (Qt lays
//    out a run it cannot break in time that grows faster than its length), and every web
//    address (its "://") after a text's first `freeLinks` counted `linkCost` characters
//    more (Qt shapes a line of addresses at several times the cost of a line of words, and
//    a text of that many is a flood of them); the block the budget runs out in is cut at a line break or a space near the end when there is one
//    (`shown`);
//  - a table shows at most `maxTableColumns` columns and `maxTableRows` rows and says how
//    many it leaves out (`tableNote`);
//  - the first `maxDecoratedLinks` links of what a view shows are drawn as links (slanted,
//    in the link colour, with their site's icon); the ones after read as the text around
//    them and still open, point and copy as links do. Each decorated link is a run of its
//    own that Qt shapes apart, which a text of thousands of links pays for thousands of times.
// Replies of ordinary length fit in the first step whole and are shown as they are. What is
// left out is never lost: the message's Copy copies its whole text. Pure functions, safe
// on any thread.
namespace MarkdownDisplayBudget {

inline constexpr qsizetype parsedStep = 65536;
inline constexpr qsizetype shownStep = 8000;
inline constexpr qsizetype lineCost = 24;
inline constexpr qsizetype unbrokenFree = 400;
inline constexpr qsizetype unbrokenWeight = 6;
inline constexpr qsizetype freeLinks = 64;
inline constexpr qsizetype linkCost = 64;
inline constexpr int maxTableColumns = 20;
inline constexpr int maxTableRows = 100;
// The linked sites whose icons one view fetches, first ones first.
inline constexpr int maxLinkedHosts = 16;
inline constexpr int maxDecoratedLinks = 64;

// The start of the text that `steps` steps parse; the text itself when it is short enough.
QString parsedPart(const QString& text, int steps);

struct Shown {
    QList<MDPresentationBlock> blocks;
    bool cut = false; // something of the blocks is not shown
};
// The blocks that `steps` steps show; the blocks themselves (shared) when they all fit.
// Nothing after the block (or the report item) in which the budget runs out is looked at.
Shown shown(const QList<MDPresentationBlock>& blocks, int steps);
// The budget of `steps` steps.
qsizetype shownCost(int steps);
// What a presented block and one report item cost in the budget.
qsizetype blockCost(const MDPresentationBlock& block);
qsizetype itemCost(const MDReportItem& item);

// The characters a text costs in the budget: its length, `lineCost` per line, the weight
// of its long runs without a space and `linkCost` per web address past its first `freeLinks`.
qsizetype cost(QStringView text);

// The columns and rows a table of this many shows.
int shownColumns(qsizetype columns);
int shownRows(qsizetype rows);
// What a table of this many columns and body rows leaves out, e.g. "Showing the first 20
// of 10000 columns and the first 100 of 250 rows. Copy the message to get the whole
// table."; empty when it shows everything.
QString tableNote(qsizetype columns, qsizetype rows);

} // namespace MarkdownDisplayBudget
