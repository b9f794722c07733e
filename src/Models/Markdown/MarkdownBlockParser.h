#pragma once

#include "Models/Markdown/MDBlock.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Turns an employee's text, written in the service's loose Markdown dialect, into a flat
// list of blocks: it runs the four normalisers (MarkdownNormalizers) and then reads the
// text line by line in one pass. Lists need no blank line before them and gather their
// continuation lines; tables need no blank lines around them. Inline Markdown is left as
// written. Parsing never fails: an empty or blank text gives no blocks; an unpaired
// surrogate reads as U+FFFD. A pure function, safe on any thread, in time linear in the text.
class MarkdownBlockParser {
public:
    MarkdownBlockParser() = delete;

    static QList<MDBlock> parse(const QString& text);

    // Whether one user-perceived character is a pictograph: one of its code points has the
    // Emoji_Presentation property, is U+FE0F, or has the Emoji property and lies at
    // U+1F000 or above (so digits, "#" and "*" are not).
    static bool isPictograph(QStringView character);

    // The line tests, each a pure function of one line. "Trimmed" lines are without white
    // space (tab and space separators) at both ends; texts returned are views into the line.
    struct ListItem {
        int indent = 0;
        int number = 0; // ordered items only
        QStringView text;
    };
    // A trimmed line "# Title" (1 to 6 signs and a plain space): level and trimmed text.
    static std::optional<std::pair<int, QStringView>> heading(QStringView trimmedLine);
    // A line of "|", "-", ":" and spaces holding at least one "|" and one "-".
    static bool isTableSeparator(QStringView line);
    // The trimmed cells of a table line, without one leading and one trailing "|".
    static QStringList splitRow(QStringView line);
    // Columns of the text before a list marker: a tab counts 4.
    static int indentOf(QStringView prefix);
    // "^[ \t]{0,8}[-*+•]\s+\S"
    static std::optional<ListItem> bulletItem(QStringView line);
    // "^[ \t]{0,8}\d{1,3}[.)]\s+\S", with a number written in ASCII digits.
    static std::optional<ListItem> orderedItem(QStringView line);
    // A trimmed line "^\d{1,3}[.)]\s*$": its number.
    static std::optional<int> bareOrderedNum(QStringView trimmedLine);
    // The trimmed line when it may continue a list item: not blank, and not a fence, quote,
    // rule, heading, list item, bare number or table separator.
    static std::optional<QStringView> lazyContinuation(QStringView line);
};
