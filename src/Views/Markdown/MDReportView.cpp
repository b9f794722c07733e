/*
 * Turns a report's list group into segments of a MarkdownFlow. append walks the items in order and
 * gives each one up to two segments, a text stack of title and body lines and a footer of sources,
 * with the marker on whichever comes first. Links are taken from the shared allowance during that
 * walk, while the documents are handed over as makers or lazy stacks. Footers share one set of
 * formats, kept until the colours change or clearCaches is called.
 */
#include "Views/Markdown/MDReportView.h"

#include "ViewModels/Media/InlineFavicon.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Markdown/InlineFaviconObject.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/Widgets/ObliqueFontCache.h"
#include "Views/Widgets/PlainToolTip.h"

#include <QTextCursor>

#include <algorithm>

namespace {

constexpr int markerGap = 6;
constexpr int partSpacing = 11;
constexpr int paragraphSpacing = 16;
constexpr int lineSpacingBetween = 12;
constexpr qreal faviconSide = 14;
constexpr qreal footerGap = 5;

InlineStyle titleStyle(Appearance appearance, qreal scale)
{
    InlineStyle style;
    style.size = 14.5;
    style.weight = QFont::DemiBold;
    style.tracking = -0.2;
    style.textColor = Theme::textPrimary;
    // Links share the text's colour here, so their slant and favicon set them apart, not a tint.
    style.linkColor = Theme::textPrimary;
    style.scale = scale;
    style.appearance = appearance;
    return style;
}

InlineStyle bodyStyle(Appearance appearance, qreal scale)
{
    InlineStyle style;
    style.size = 15;
    style.tracking = -0.15;
    style.textColor = Theme::textPrimary;
    style.linkColor = Theme::textPrimary;
    style.scale = scale;
    style.appearance = appearance;
    return style;
}

QTextCharFormat textFormat(const QFont& font, const QColor& color)
{
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(color);
    return format;
}

// What every footer is drawn in, for its colours: made once and shared by the footers of
// every item (a footer of two sources is a dozen runs in five formats).
struct FooterFormats {
    QColor secondary;
    QColor faint;
    QFont heading;
    QTextCharFormat headingText;
    QTextCharFormat gap;
    QTextCharFormat dot;
    QTextCharFormat label;
    QTextCharFormat emptyIcon; // an icon's place while its icon is not loaded
};

// Holds a single set, the latest one. It is optional so that clearCaches can empty it.
std::optional<FooterFormats>& lastFooterFormats()
{
    static std::optional<FooterFormats> formats;
    return formats;
}

const FooterFormats& footerFormats(Appearance appearance)
{
    const QColor secondary = Theme::textSecondary.resolve(appearance);
    const QColor faint = Theme::textFaint.resolve(appearance);
    std::optional<FooterFormats>& last = lastFooterFormats();
    // The resolved colours are compared, not the appearance, so a theme colour that resolves
    // differently also rebuilds the set. The returned reference points into the shared slot: a
    // call with other colours overwrites what it refers to, and clearCaches destroys it.
    if (last && last->secondary == secondary && last->faint == faint)
        return *last;
    const QFont upright = AppFonts::inter(11.5);
    // Source labels are slanted, or upright when no slanted face is available.
    const QFont label = ObliqueFontCache::font(11.5).value_or(upright);
    FooterFormats made;
    made.secondary = secondary;
    made.faint = faint;
    made.heading = AppFonts::inter(11.5, QFont::Medium);
    made.headingText = textFormat(made.heading, secondary);
    made.gap = textFormat(upright, secondary);
    made.dot = textFormat(AppFonts::inter(11), faint);
    made.label = textFormat(label, secondary);
    // A null image with the usual side and gap takes the same 19 by 14 points as a loaded icon, so
    // a footer has the same width with or without it.
    made.emptyIcon = InlineFaviconObject::format(QImage(), faviconSide, footerGap, upright);
    last = std::move(made);
    return *last;
}

} // namespace

QString MDReportView::marker(const MDReportListKind& kind, int position)
{
    if (!kind.ordered)
        return QStringLiteral("•");
    // The sum is made in 64 bits, so a large start can't overflow int. A list starting at 3 shows
    // 5 at position 2.
    return MarkdownFlow::Marker::number(qint64(kind.start) + position);
}

QString MDReportView::sourceHeading(qsizetype count)
{
    return count == 1 ? QStringLiteral("Источник:") : QStringLiteral("Источники:");
}

std::unique_ptr<QTextDocument> MDReportView::sourceFooter(const QList<MDReportSource>& sources,
                                                          Appearance appearance, qreal scale)
{
    const FooterFormats& formats = footerFormats(appearance);
    auto doc = MarkdownFlow::emptyDocument(formats.heading);
    // The favicons' drawer first, while the document is empty (registering it makes the
    // document's layout, which lays out whatever the document holds), then the heading and
    // every source as one edit: the footer is laid out once, at the end of that edit.
    if (std::any_of(sources.begin(), sources.end(),
                    [](const MDReportSource& source) { return source.url && InlineFavicon::host(source.url); }))
        InlineFaviconObject::registerWith(doc.get());
    QTextCursor cursor(doc.get());
    cursor.beginEditBlock();
    cursor.insertText(sourceHeading(sources.size()), formats.headingText);
    const QString space = QStringLiteral(" ");
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const MDReportSource& source = sources[i];
        // The separator goes before every source but the first, and the space after it comes from
        // the insert below that all sources share: "a · b".
        if (i > 0) {
            cursor.insertText(space, formats.gap);
            cursor.insertText(QStringLiteral("·"), formats.dot);
        }
        cursor.insertText(space, formats.gap);
        // A copy, because the address and tooltip set below belong to this source and must not
        // reach the shared label format. A source without a URL keeps the plain label.
        QTextCharFormat format = formats.label;
        if (source.url) {
            const QString address = source.url->toString(QUrl::FullyEncoded);
            if (const auto host = InlineFavicon::host(source.url)) {
                // The icon's place stays empty until the icon is there (or when there is none).
                const std::optional<QImage> icon = InlineFavicon::cached(*host, scale);
                QTextCharFormat iconFormat =
                    icon ? InlineFaviconObject::format(*icon, faviconSide, footerGap, AppFonts::inter(11.5))
                         : formats.emptyIcon;
                // The icon is an anchor of its own with the label's address, so both open the same
                // link.
                iconFormat.setAnchor(true);
                iconFormat.setAnchorHref(address);
                PlainToolTip::set(iconFormat, address);
                cursor.insertText(QString(QChar::ObjectReplacementCharacter), iconFormat);
            }
            format.setAnchor(true);
            format.setAnchorHref(address);
            PlainToolTip::set(format, address);
        }
        cursor.insertText(source.label, format);
    }
    cursor.endEditBlock();
    return doc;
}

void MDReportView::clearCaches()
{
    // The fonts in the set aren't part of its comparison, so dropping it is what makes the next
    // footer ask for fonts again.
    lastFooterFormats().reset();
}

void MDReportView::append(MarkdownFlow& flow, const MDReportGroup& group, int block, int spaceAbove,
                          Appearance appearance, qreal scale, LinkAllowance& links)
{
    // Besides skipping needless work, this keeps the last marker's position below from becoming
    // -1.
    if (group.items.isEmpty())
        return;
    const QColor markerColor = [&] {
        QColor color = Theme::accent.resolve(appearance);
        color.setAlphaF(0.78f);
        return color;
    }();
    const QFont markerFont = AppFonts::mono(14, QFont::DemiBold);
    // One column width serves the whole group, measured from the first and last markers. Five
    // items starting at 8 are measured by the markers for 8 and 12, so the texts of all items line
    // up at the same indent.
    const int markerWidth = MarkdownFlow::Marker::column(
        markerFont, group.kind.ordered ? 22 : 14, {marker(group.kind, 0), marker(group.kind, int(group.items.size()) - 1)});
    const int indent = markerWidth + markerGap;
    for (int position = 0; position < group.items.size(); ++position) {
        const MDReportItem& item = group.items[position];
        const QString mark = marker(group.kind, position);
        bool first = true;
        auto add = [&](MarkdownFlow::Segment segment, int spacing) {
            segment.indent = indent;
            segment.block = block;
            // The passed spacing counts only from an item's second segment on. The first one takes
            // the caller's spaceAbove at the top of the group and 22 between items.
            segment.spaceAbove = first ? (position == 0 ? spaceAbove : 22) : spacing;
            if (first) {
                segment.marker = MarkdownFlow::Marker(mark, markerFont, markerColor);
                segment.markerWidth = markerWidth;
            }
            first = false;
            flow.add(std::move(segment));
        };
        // The title and the body's lines are one text: one document, each a paragraph.
        QList<MarkdownFlow::InlineParagraph> text;
        // The title takes its links before the body does, since the allowance is spent in reading
        // order.
        if (!item.title.isEmpty())
            text.append({item.title, links.take(item.title, titleStyle(appearance, scale)), 3, 0});
        const QStringList paragraphs = MarkdownText::bodyParagraphs(item.body);
        for (int p = 0; p < paragraphs.size(); ++p) {
            const QStringList lines = MarkdownText::hardLines(paragraphs[p]);
            for (int l = 0; l < lines.size(); ++l) {
                // A hard line inside a paragraph gets 12, a new paragraph 16 and the start of the
                // body 11. Under a title, a one-line paragraph followed by a two-line one gets 11,
                // 16, 12. Without a title the very first line gets 0, as the segment's spaceAbove
                // already separates it.
                const int spacing = l > 0 ? lineSpacingBetween : (p > 0 ? paragraphSpacing : partSpacing);
                // A paragraph without hard breaks is added whole, as bodyParagraphs returned it.
                const QString& line = lines.size() < 2 ? paragraphs[p] : lines[l];
                text.append({line, links.take(line, bodyStyle(appearance, scale)), 7, text.isEmpty() ? 0 : spacing});
                if (lines.size() < 2)
                    break;
            }
        }
        if (!text.isEmpty()) {
            MarkdownFlow::Segment stack;
            // Read before the move on the next line empties the list.
            stack.lineSpacing = text.last().lineSpacing;
            stack.doc = MarkdownFlow::lazyStack(std::move(text));
            add(std::move(stack), 0);
        }
        if (!item.sources.isEmpty()) {
            MarkdownFlow::Segment footer;
            // The maker captures this copy, the appearance and the scale by value, so it needs
            // neither the item nor the group when it runs.
            const QList<MDReportSource> sources = item.sources;
            footer.doc = MarkdownFlow::LazyDocument::Maker(
                [sources, appearance, scale] { return sourceFooter(sources, appearance, scale); });
            footer.noWrap = true;
            // For an item without text the footer is the first segment, so it carries the marker
            // and partSpacing is ignored.
            add(std::move(footer), partSpacing);
        }
        // An item with no title, body or sources still gets an empty line to hold its marker, so
        // the numbering shows no hole.
        if (first) {
            MarkdownFlow::Segment empty;
            empty.doc = MarkdownFlow::lazyPlain(QString(), AppFonts::inter(15), Theme::textPrimary.resolve(appearance));
            add(std::move(empty), 0);
        }
    }
}
