#pragma once

#include "Models/Markdown/MDReportGroup.h"
#include "Views/Markdown/LinkAllowance.h"
#include "Views/Markdown/MarkdownFlow.h"
#include "Views/Widgets/Theme.h"

#include <QString>

// How a Markdown view draws a report group: each item as a numbered or bulleted entry with
// a semibold title, body paragraphs and a one-line footer naming its sources. A source with
// an address is a link with its site's icon (once loaded) and the address as its tooltip;
// one without is slanted plain text. The entries become segments of the view's column.
class MDReportView {
public:
    MDReportView() = delete;

    // Appends the group's items to the column, the first `spaceAbove` below what precedes it;
    // the titles and bodies decorate the links `links` still allows.
    static void append(MarkdownFlow& flow, const MDReportGroup& group, int block, int spaceAbove,
                       Appearance appearance, qreal scale, LinkAllowance& links);

    // The marker of the item at `position` (from 0): "3." for the first of a list from 3, "•".
    static QString marker(const MDReportListKind& kind, int position);
    // The footer's heading: "Источник:" for one source, "Источники:" for more.
    static QString sourceHeading(qsizetype count);
    // The footer of an item's sources (not empty), one line.
    static std::unique_ptr<QTextDocument> sourceFooter(const QList<MDReportSource>& sources, Appearance appearance,
                                                       qreal scale);
    // Forgets the formats the footers share.
    static void clearCaches();
};
