/*
 * Stacks text documents, widgets and fixed-height gaps in one column, and handles their layout,
 * painting, hit testing, selection and copying. Segments are added in order and may be grouped
 * into boxes; layout() then gives each a rectangle, on which the later steps depend. A document
 * may get its text width late: layout() can work from heights it is handed, and prepare() sets the
 * width before the document is drawn or hit. A selection is a pair of spots, each a segment index
 * and a character position inside that segment. The document builders at the top also keep the
 * places of links that carry no anchor, so that these can still be found by point.
 */
#include "Views/Markdown/MarkdownFlow.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Markdown/DecoratedInline.h"
#include "Views/Markdown/InlineDecoration.h"
#include "Views/Markdown/InlineFaviconObject.h"
#include "Views/Widgets/OutlinedCard.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWidget>

#include <cmath>

namespace {

// A document of inline text with the places of its links that are not decorated (drawn as
// the text around them, so without an anchor of their own).
class InlineTextDocument : public QTextDocument {
public:
    // Positions count from the start of the document and must ascend, because anchorIn() searches
    // the list by halving.
    QList<DecoratedInline::Link> plainLinks;
};

// Prepares the document's first block, so it has to run before any text goes in.
void setUpEmpty(QTextDocument& doc, const QFont& font, qreal lineSpacing, Qt::Alignment alignment)
{
    doc.setUndoRedoEnabled(false);
    // A margin would shift the text away from its segment's corner, which hit tests and marker
    // baselines count from.
    doc.setDocumentMargin(0);
    // No width yet: a document lays out nothing until it is given one. Otherwise one whose
    // layout exists early (to draw favicons) is laid out unwrapped when its text goes in and
    // again when the column gives it its width.
    doc.setPageSize(QSizeF(0, 0));
    doc.setDefaultFont(font);
    QTextCursor cursor(&doc);
    QTextBlockFormat block;
    // This adds the spacing under each line, the last included; documentHeight() takes that last
    // one off again.
    if (lineSpacing > 0)
        block.setLineHeight(lineSpacing, QTextBlockFormat::LineDistanceHeight);
    block.setAlignment(alignment);
    cursor.setBlockFormat(block);
}

// The ascent of a document's first line (0 for an empty one).
qreal firstAscent(const QTextDocument& doc)
{
    // A document lays itself out lazily: a marker not yet drawn has no lines until asked.
    doc.documentLayout()->blockBoundingRect(doc.begin());
    const QTextLayout* layout = doc.begin().layout();
    if (!layout || layout->lineCount() == 0)
        return 0;
    return layout->lineAt(0).ascent();
}

// The clip comes in the coordinates of the column and is moved into those of the document: a clip
// from y 120 for a document drawn at y 100 starts at 20. `selected` holds two character positions,
// the second excluded; an empty range paints no highlight.
void drawDocument(QPainter& painter, const QTextDocument& doc, QPointF origin, const QRectF& clip,
                  std::optional<std::pair<int, int>> selected, const QPalette& palette)
{
    painter.save();
    painter.translate(origin);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip.translated(-origin);
    context.palette = palette;
    if (selected && selected->first < selected->second) {
        QAbstractTextDocumentLayout::Selection selection;
        // A cursor needs a non-const document, but this one only marks a range and edits nothing.
        selection.cursor = QTextCursor(const_cast<QTextDocument*>(&doc));
        selection.cursor.setPosition(selected->first);
        selection.cursor.setPosition(selected->second, QTextCursor::KeepAnchor);
        selection.format.setBackground(palette.color(QPalette::Highlight));
        selection.format.setForeground(palette.color(QPalette::HighlightedText));
        context.selections.append(selection);
    }
    // Intersecting keeps a clip the painter already has, instead of widening it.
    painter.setClipRect(context.clip, Qt::IntersectClip);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace

std::unique_ptr<QTextDocument> MarkdownFlow::emptyDocument(const QFont& font, qreal lineSpacing,
                                                           Qt::Alignment alignment)
{
    auto doc = std::make_unique<QTextDocument>();
    setUpEmpty(*doc, font, lineSpacing, alignment);
    return doc;
}

// The result is an InlineTextDocument behind the base type; anchorIn() casts it back to reach the
// plain links. Their starts need no shift, since the text begins at position 0.
std::unique_ptr<QTextDocument> MarkdownFlow::inlineDocument(const QString& markdown, const InlineStyle& style,
                                                            qreal lineSpacing)
{
    auto doc = std::make_unique<InlineTextDocument>();
    setUpEmpty(*doc, AppFonts::inter(style.size, style.weight), lineSpacing, Qt::AlignLeft);
    QTextCursor cursor(doc.get());
    DecoratedInline inline_ = InlineDecoration::text(markdown, style);
    inline_.insertInto(cursor);
    doc->plainLinks = std::move(inline_.plainLinks);
    return doc;
}

// Joins the paragraphs as blocks of one document. The first one's line spacing is set with the
// empty document, and its spaceAbove is not used here: only the blocks after it get a top margin.
std::unique_ptr<QTextDocument> MarkdownFlow::stackDocument(const QList<InlineParagraph>& paragraphs)
{
    if (paragraphs.isEmpty())
        return emptyDocument(AppFonts::inter(15), 0, Qt::AlignLeft);
    const InlineParagraph& top = paragraphs.first();
    auto doc = std::make_unique<InlineTextDocument>();
    setUpEmpty(*doc, AppFonts::inter(top.style.size, top.style.weight), top.lineSpacing, Qt::AlignLeft);
    // The runs are all made before anything is inserted, because whether any of them holds a
    // favicon must be known first.
    QList<DecoratedInline> runs;
    runs.reserve(paragraphs.size());
    bool favicons = false;
    for (const InlineParagraph& paragraph : paragraphs) {
        runs.append(InlineDecoration::text(paragraph.markdown, paragraph.style));
        for (const QTextLayout::FormatRange& range : std::as_const(runs.last().formats))
            favicons = favicons || range.format.objectType() == InlineFaviconObject::objectType;
    }
    // As in a run of its own: the favicons' drawer before any text, the text as one edit.
    if (favicons)
        InlineFaviconObject::registerWith(doc.get());
    QTextCursor cursor(doc.get());
    cursor.beginEditBlock();
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) {
            // The paragraph above ends with its line spacing under its last line.
            QTextBlockFormat block;
            if (paragraphs[i].lineSpacing > 0)
                block.setLineHeight(paragraphs[i].lineSpacing, QTextBlockFormat::LineDistanceHeight);
            // That spacing is already part of the gap: 10 above a paragraph that follows one with
            // a line spacing of 4 needs a margin of 6.
            block.setTopMargin(paragraphs[i].spaceAbove - paragraphs[i - 1].lineSpacing);
            cursor.insertBlock(block);
        }
        const int start = cursor.position();
        runs[i].insertInto(cursor);
        for (DecoratedInline::Link link : std::as_const(runs[i].plainLinks)) {
            // Link starts count from their own paragraph. After a first paragraph of 40 characters
            // the second starts at 41, the block break taking one position, so its link at 5 is
            // stored at 46.
            link.start += start;
            doc->plainLinks.append(std::move(link));
        }
    }
    cursor.endEditBlock();
    return doc;
}

// Asks the layout for a real anchor first, then falls back on the plain links, which only
// documents made by inlineDocument() and stackDocument() can have.
QString MarkdownFlow::anchorIn(const QTextDocument& doc, const QPointF& point)
{
    const QString anchor = doc.documentLayout()->anchorAt(point);
    const auto* inlineDoc = dynamic_cast<const InlineTextDocument*>(&doc);
    if (!anchor.isEmpty() || !inlineDoc || inlineDoc->plainLinks.isEmpty())
        return anchor;
    // An exact hit gives -1 off the text, so the blank space beside a line does not count as its
    // link.
    const int pos = doc.documentLayout()->hitTest(point, Qt::ExactHit);
    if (pos < 0)
        return {};
    // The link whose characters hold the position.
    const QList<DecoratedInline::Link>& links = inlineDoc->plainLinks;
    // Finds the first link that starts after the position; the one before it is the only
    // candidate. With links at 10 (length 5) and 30, position 12 falls in the first, while
    // position 20 is past its end at 15 and finds none.
    const auto after = std::upper_bound(links.begin(), links.end(), pos,
                                        [](int at, const DecoratedInline::Link& link) { return at < link.start; });
    if (after == links.begin())
        return {};
    const DecoratedInline::Link& link = *(after - 1);
    return pos < link.start + link.length ? link.address.toString(QUrl::FullyEncoded) : QString();
}

std::unique_ptr<QTextDocument> MarkdownFlow::plainDocument(const QString& text, const QFont& font, const QColor& color,
                                                           qreal lineSpacing, Qt::Alignment alignment)
{
    auto doc = emptyDocument(font, lineSpacing, alignment);
    QTextCursor cursor(doc.get());
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(color);
    cursor.insertText(text, format);
    return doc;
}

// The maker holds copies of its arguments, so it can run long after the caller's own are gone; the
// same goes for the two makers below.
MarkdownFlow::LazyDocument::Maker MarkdownFlow::lazyInline(const QString& markdown, const InlineStyle& style,
                                                          qreal lineSpacing)
{
    return [markdown, style, lineSpacing] { return inlineDocument(markdown, style, lineSpacing); };
}

MarkdownFlow::LazyDocument::Maker MarkdownFlow::lazyStack(QList<InlineParagraph> paragraphs)
{
    return [paragraphs = std::move(paragraphs)] { return stackDocument(paragraphs); };
}

MarkdownFlow::LazyDocument::Maker MarkdownFlow::lazyPlain(const QString& text, const QFont& font, const QColor& color,
                                                         qreal lineSpacing, Qt::Alignment alignment)
{
    return [text, font, color, lineSpacing, alignment] {
        return plainDocument(text, font, color, lineSpacing, alignment);
    };
}

QString MarkdownFlow::Marker::number(qint64 value)
{
    return QString::number(value) + u'.';
}

// Only the markers passed are measured, so the caller has to include the widest of its list. A
// widest marker of 17.2 with a least width of 16 gives 18: rounding up keeps the last fraction
// from being clipped.
int MarkdownFlow::Marker::column(const QFont& font, int least, std::initializer_list<QString> markers)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    const QString* measured = nullptr;
    for (const QString& marker : markers) {
        // A list of one item passes its marker twice: it is shaped once.
        if (measured && *measured == marker)
            continue;
        widest = qMax(widest, metrics.horizontalAdvance(marker));
        measured = &marker;
    }
    return qMax(least, qCeil(widest));
}

// Does nothing when already laid out at this width, so repeated paints reuse the line. Until it
// has run, firstAscent() gives 0 and draw() paints nothing.
void MarkdownFlow::Marker::layOut(int width) const
{
    if (m_layout && m_width == width)
        return;
    // One line, trailing-aligned: a number never breaks before its dot. Its list gives it
    // a column wide enough (column()).
    m_layout = std::make_unique<QTextLayout>(m_text, m_font);
    QTextOption option(Qt::AlignRight);
    option.setWrapMode(QTextOption::NoWrap);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    m_layout->beginLayout();
    QTextLine line = m_layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    m_layout->endLayout();
    m_width = width;
    m_height = line.isValid() ? line.height() : 0;
}

qreal MarkdownFlow::Marker::firstAscent() const
{
    return m_layout && m_layout->lineCount() > 0 ? m_layout->lineAt(0).ascent() : 0;
}

void MarkdownFlow::Marker::draw(QPainter& painter, QPointF origin) const
{
    if (!m_layout)
        return;
    painter.save();
    // The line does not wrap, so a marker wider than its column is cut off here instead of running
    // into its surroundings.
    painter.setClipRect(QRectF(origin, QSizeF(m_width, m_height)), Qt::IntersectClip);
    painter.setPen(m_color);
    m_layout->draw(&painter, origin);
    painter.restore();
}

// Lets each block keep its shaped glyphs between layout and drawing. It reaches only the blocks
// present now, so it belongs after the text is in.
void MarkdownFlow::keepShapedText(QTextDocument& doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (QTextLayout* layout = block.layout())
            layout->setCacheEnabled(true);
}

// Two lines with a spacing of 4 that measure 48 count as 44. In a stacked document the spacing to
// pass is that of the last paragraph. The result never goes below 0.
qreal MarkdownFlow::documentHeight(const QTextDocument& doc, qreal lineSpacing)
{
    return qMax<qreal>(0, doc.size().height() - lineSpacing);
}

void MarkdownFlow::clear()
{
    // A table may be in the middle of its own event (a click on a link in it whose handler
    // shows other text): it goes when control is back in the event loop.
    for (Segment& segment : m_segments) {
        if (segment.widget) {
            segment.widget->hide();
            segment.widget->deleteLater();
        }
    }
    m_segments.clear();
    m_boxes.clear();
    // No real width equals -1, so the next layout() cannot return early with the old height.
    m_width = -1;
    m_height = 0;
}

MarkdownFlow::Segment& MarkdownFlow::add(Segment segment)
{
    m_segments.push_back(std::move(segment));
    m_width = -1;
    return m_segments.back();
}

// Groups the segments from `first` to the last one added so far, so call it after adding them and
// before layout(). With nothing added since `first` there is no box. A segment stores a single box
// index, so a later box over it replaces the earlier one.
void MarkdownFlow::box(Box::Kind kind, int first, QMargins padding)
{
    const int last = int(m_segments.size()) - 1;
    if (first > last)
        return;
    const int index = int(m_boxes.size());
    m_boxes.push_back(Box{kind, first, last, padding, {}});
    for (int i = first; i <= last; ++i)
        m_segments[i].box = index;
}

// Returns the column's height, at once if the width is unchanged. With `knownHeights` the
// documents are not laid out here; prepare() does that when one is needed. The heights must come
// from the same content at the same width, as only their count is checked.
int MarkdownFlow::layout(int width, const QList<int>* knownHeights)
{
    width = qMax(1, width);
    if (width == m_width)
        return m_height;
    // A list of another length belongs to other content and would be indexed out of step, so
    // everything is measured instead.
    if (knownHeights && knownHeights->size() != qsizetype(m_segments.size()))
        knownHeights = nullptr;
    qreal y = 0;
    int boxTop = 0;
    for (int i = 0; i < int(m_segments.size()); ++i) {
        Segment& segment = m_segments[i];
        const Box* box = segment.box >= 0 ? &m_boxes[segment.box] : nullptr;
        y += segment.spaceAbove;
        // The space above a box's first segment lies outside the box, while its top padding lies
        // inside.
        if (box && box->first == i) {
            boxTop = qRound(y);
            y += box->padding.top();
        }
        const int left = segment.indent + (box ? box->padding.left() : 0);
        const int right = width - (box ? box->padding.right() : 0);
        // With a width of 600, an indent of 20 and a box padding of 14 on both sides, left is 34,
        // right is 586 and the body is 552 wide.
        const int bodyWidth = qMax(1, right - left);
        int height = 0;
        int shownWidth = bodyWidth;
        if (segment.widget) {
            const QSize natural = segment.widget->sizeHint();
            // A widget keeps its natural width unless the column is narrower; a table then scrolls
            // within what it gets.
            shownWidth = qMin(bodyWidth, natural.width());
            height = natural.height();
        } else if (segment.doc && knownHeights) {
            height = knownHeights->at(i);
        } else if (segment.doc) {
            // prepare() reads the wrap width from the rectangle, so that is set before the height
            // is known.
            segment.rect.setWidth(bodyWidth);
            prepare(segment);
            height = qCeil(documentHeight(*segment.doc, segment.lineSpacing));
        } else {
            height = qMax(0, segment.fixedHeight);
        }
        segment.rect = QRect(left, qRound(y), shownWidth, height);
        if (segment.widget)
            segment.widget->setGeometry(segment.rect);
        // Continues from the rounded top, so the next segment starts from the edge this one really
        // has.
        y = segment.rect.top() + height;
        if (box && box->last == i) {
            y += box->padding.bottom();
            m_boxes[segment.box].rect = QRect(0, boxTop, width, qRound(y) - boxTop);
        }
    }
    m_width = width;
    m_height = qCeil(y);
    return m_height;
}

// One height per segment in their order, widgets and gaps included: the form layout() takes as
// `knownHeights`.
QList<int> MarkdownFlow::heights() const
{
    QList<int> out;
    out.reserve(qsizetype(m_segments.size()));
    for (const Segment& segment : m_segments)
        out.append(segment.rect.height());
    return out;
}

// Brings the document to its segment's width, or to no width limit when it does not wrap.
// Painting, hit testing and sideways scrolling call it first, because a layout from known heights
// leaves documents without a width. It costs little when nothing has changed, as docWidth
// remembers the last width set.
void MarkdownFlow::prepare(const Segment& segment)
{
    if (!segment.doc)
        return;
    const int wanted = segment.noWrap ? -1 : qMax(1, segment.rect.width());
    if (segment.docWidth != wanted) {
        // Caching is turned on before the width is set, so that the layout this triggers already
        // keeps its glyphs.
        keepShapedText(*segment.doc);
        // Setting the width lays the whole document out again, even at the width it has.
        if (segment.doc->textWidth() != wanted)
            segment.doc->setTextWidth(wanted);
        segment.docWidth = wanted;
        segment.scrollX = qBound(0, segment.scrollX, qMax(0, qCeil(segment.doc->size().width()) - segment.rect.width()));
    }
}

// Paints the boxes first, so they lie under the text, then the documents with their markers;
// widgets paint themselves. The two spots may come in either order, and equal spots mean no
// selection.
void MarkdownFlow::paint(QPainter& painter, const QRect& exposed, Appearance appearance, Spot from, Spot to)
{
    if (to < from)
        std::swap(from, to);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Box& box : m_boxes) {
        if (!box.rect.intersects(exposed))
            continue;
        const QRectF area = QRectF(box.rect);
        if (box.kind == Box::Kind::quote) {
            QColor fill = Theme::surfaceHi.resolve(appearance);
            fill.setAlphaF(0.55f);
            QPainterPath path;
            path.addRoundedRect(area, 10, 10);
            painter.fillPath(path, fill);
            QColor bar = Theme::accent.resolve(appearance);
            bar.setAlphaF(0.45f);
            QPainterPath capsule;
            // The bar leaves 7 free at both ends: beside a quote 60 high it is 46 high. In a very
            // low quote its height stops at 0.
            capsule.addRoundedRect(QRectF(area.left(), area.top() + 7, 3, qMax<qreal>(0, area.height() - 14)), 1.5, 1.5);
            painter.fillPath(capsule, bar);
        } else {
            OutlinedCard::paint(painter, area, 11, Theme::surface.resolve(appearance),
                                QPen(Theme::border.resolve(appearance), 1));
        }
    }
    const QPalette palette = Theme::palette(appearance);
    for (int i = 0; i < int(m_segments.size()); ++i) {
        Segment& segment = m_segments[i];
        if (!segment.doc || segment.rect.top() > exposed.bottom() || segment.rect.bottom() < exposed.top() - 40)
            continue;
        prepare(segment);
        std::optional<std::pair<int, int>> selected;
        if (!(from == to) && from.segment <= i && i <= to.segment) {
            // Only the end segments are cut. From {1, 5} to {3, 2}, segment 1 is selected from 5
            // to its end, segment 2 whole and segment 3 up to 2.
            const int a = i == from.segment ? from.pos : 0;
            const int b = i == to.segment ? to.pos : length(i);
            selected = std::make_pair(a, b);
        }
        if (segment.marker) {
            // A marker takes no height of its own: it is laid out when it is first drawn.
            segment.marker.layOut(segment.markerWidth);
            // Marker and text share a baseline although their fonts may differ: with ascents of 12
            // and 15 the marker starts 3 lower. The marker must be laid out by now, or its ascent
            // would read as 0.
            const qreal baseline = segment.rect.top() + firstAscent(*segment.doc);
            segment.marker.draw(painter, QPointF(segment.rect.left() - 6 - segment.markerWidth,
                                                 baseline - segment.marker.firstAscent()));
        }
        // Only the lines near what is exposed are drawn: a scroll exposes a band of a long
        // text, and Qt draws every glyph inside the clip it is given.
        const QRectF area = segment.noWrap ? QRectF(segment.rect) : QRectF(segment.rect).adjusted(-4, -2, 40, 8);
        const QRectF clip = area.intersected(QRectF(exposed).adjusted(0, -8, 0, 8));
        if (clip.isEmpty())
            continue;
        drawDocument(painter, *segment.doc, QPointF(segment.rect.left() - segment.scrollX, segment.rect.top()), clip, selected,
                     palette);
    }
}

// A point in a gap goes to the start of the segment below it, and one below everything to the end
// of the column.
MarkdownFlow::Spot MarkdownFlow::spotAt(const QPoint& point)
{
    for (int i = 0; i < int(m_segments.size()); ++i) {
        Segment& segment = m_segments[i];
        if (point.y() < segment.rect.top())
            return {i, 0};
        if (point.y() > segment.rect.bottom())
            continue;
        // A widget counts as one character: its upper half is the place before it, its lower half
        // the place after.
        if (!segment.doc)
            return {i, point.y() < segment.rect.center().y() ? 0 : length(i)};
        prepare(segment);
        const QPointF local = QPointF(point - segment.rect.topLeft()) + QPointF(segment.scrollX, 0);
        // A fuzzy hit takes the nearest position, so a drag beside or between lines still selects.
        const int pos = segment.doc->documentLayout()->hitTest(local, Qt::FuzzyHit);
        return {i, qBound(0, pos, length(i))};
    }
    return end();
}

// Looks only in documents: a point on a widget finds nothing here, and a table resolves its own
// links.
QString MarkdownFlow::anchorAt(const QPoint& point)
{
    for (Segment& segment : m_segments) {
        if (!segment.doc || !segment.rect.contains(point))
            continue;
        prepare(segment);
        const QPointF local = QPointF(point - segment.rect.topLeft()) + QPointF(segment.scrollX, 0);
        return anchorIn(*segment.doc, local);
    }
    return {};
}

QString MarkdownFlow::text(Spot from, Spot to) const
{
    if (to < from)
        std::swap(from, to);
    // An empty column's end() has segment -1, which must not be used as an index.
    if (from.segment < 0 || from == to)
        return {};
    QString out;
    int lastBlock = -1;
    for (int i = from.segment; i <= to.segment && i < int(m_segments.size()); ++i) {
        const Segment& segment = m_segments[i];
        const int a = i == from.segment ? from.pos : 0;
        const int b = i == to.segment ? to.pos : length(i);
        QString chunk;
        if (segment.doc) {
            // A segment of which nothing is selected is skipped before the separator is added, so
            // it leaves no blank line.
            if (a >= b)
                continue;
            QTextCursor cursor(segment.doc.get());
            cursor.setPosition(a);
            cursor.setPosition(b, QTextCursor::KeepAnchor);
            chunk = DecoratedInline::copyableText(cursor.selectedText());
            // The marker is copied only when the selection starts at the item's first character;
            // half an item comes without its number.
            if (segment.marker && a == 0)
                chunk.prepend(segment.marker.text() + u' ');
        } else if (segment.widget && segment.widgetText && a < b) {
            // A widget is copied whole or not at all, as its length is 1.
            chunk = segment.widgetText();
        } else {
            continue;
        }
        if (lastBlock >= 0)
            out += segment.block == lastBlock ? QStringLiteral("\n") : QStringLiteral("\n\n");
        out += chunk;
        lastBlock = segment.block;
    }
    return out;
}

// The spot after the last character, or {-1, 0} when there are no segments.
MarkdownFlow::Spot MarkdownFlow::end() const
{
    if (m_segments.empty())
        return {-1, 0};
    const int last = int(m_segments.size()) - 1;
    return {last, length(last)};
}

int MarkdownFlow::length(int segment) const
{
    const Segment& p = m_segments[segment];
    // Qt counts the final paragraph separator too: "abc" has a characterCount() of 4 and a length
    // of 3 here.
    if (p.doc)
        return qMax(0, p.doc->characterCount() - 1);
    return p.widget ? 1 : 0;
}

// Moves the non-wrapping document under the point and returns true only if its offset changed, so
// a caller can tell when the edge is reached. Text 900 wide in a segment of 600 scrolls up to 300:
// from 280, a step of 50 stops at 300 and a further one returns false.
bool MarkdownFlow::scrollSideways(const QPoint& point, int dx)
{
    for (Segment& segment : m_segments) {
        if (!segment.noWrap || !segment.doc || !segment.rect.contains(point))
            continue;
        prepare(segment);
        const int limit = qMax(0, qCeil(segment.doc->size().width()) - segment.rect.width());
        const int next = qBound(0, segment.scrollX + dx, limit);
        if (next == segment.scrollX)
            return false;
        segment.scrollX = next;
        return true;
    }
    return false;
}
