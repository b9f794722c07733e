#pragma once

#include "Models/Markdown/MDBlock.h"
#include "Models/Markdown/MDPresentationBlock.h"
#include "Models/Markdown/MDReportItem.h"
#include "Models/Markdown/MDReportSource.h"
#include "Models/Markdown/MarkdownPresentationStyle.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <utility>

// The stage between the block parser and the views: parses a text (cutting long prose on
// request) and, in the report style, re-presents every list as a report group whose items
// are split into a title, a body and the sources they cite ("Source:" / "Sources:" /
// "Источник:" / "Источники:" lines). Everything else stays an ordinary block. Pure
// functions, safe on any thread; the render cache calls them when it misses.
class ReportDocumentParser {
public:
    ReportDocumentParser() = delete;

    // With `shownCost`, the report style makes nothing after the block, or the report item,
    // in which that budget runs out (MarkdownDisplayBudget): what the budget shows of the
    // blocks is the same, and the items it never shows are not read for their sources.
    static QList<MDPresentationBlock> blocks(const QString& text, MarkdownPresentationStyle style, bool readableProse,
                                             std::optional<qsizetype> shownCost = std::nullopt);

    // The sources cited by one line; empty when it is no source line.
    static QList<MDReportSource> parseSource(QStringView line);

    // An item's lead label and the rest: a bold label (after any emoji), a label before a
    // spaced em or en dash, or none.
    struct Lead {
        QString title;
        QString body;
        bool operator==(const Lead&) const = default;
    };
    static Lead splitLead(QStringView item);

    // One report item from a list item's text and the paragraphs it absorbed.
    static MDReportItem makeItem(QStringView lead, const QStringList& trailing);
    // The paragraphs right after blocks[index], and the index of the first block not taken.
    static std::pair<QStringList, qsizetype> collectTrailingParagraphs(const QList<MDBlock>& blocks, qsizetype index);
    // The first source of each lower-cased label and address, in first-seen order.
    static QList<MDReportSource> uniqueSources(const QList<MDReportSource>& sources);

    // The Markdown links "[label](http…)" of a text, as the fixed pattern
    // markdownLinkPattern() finds them (case-insensitive), found in linear time: each
    // match's whole span, label and address, as views into the text.
    struct Link {
        QStringView whole;
        QStringView label;
        QStringView address;
    };
    static QList<Link> markdownLinks(QStringView text);
    static const char* markdownLinkPattern();
};
