#include "Views/MarkdownFlow.h"

#include "Views/AppFonts.h"
#include "Views/DecoratedInline.h"
#include "Views/InlineDecoration.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWidget>

#include <cmath>

namespace {

std::unique_ptr<QTextDocument> emptyDocument(const QFont& font, qreal lineSpacing, Qt::Alignment alignment)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->setDocumentMargin(0);
    doc->setDefaultFont(font);
    QTextCursor cursor(doc.get());
    QTextBlockFormat block;
    if (lineSpacing > 0)
        block.setLineHeight(lineSpacing, QTextBlockFormat::LineDistanceHeight);
    block.setAlignment(alignment);
    cursor.setBlockFormat(block);
    return doc;
}

// The ascent of a document's first line (0 for an empty one).
qreal firstAscent(const QTextDocument& doc)
{
    const QTextLayout* layout = doc.begin().layout();
    if (!layout || layout->lineCount() == 0)
        return 0;
    return layout->lineAt(0).ascent();
}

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
        selection.cursor = QTextCursor(const_cast<QTextDocument*>(&doc));
        selection.cursor.setPosition(selected->first);
        selection.cursor.setPosition(selected->second, QTextCursor::KeepAnchor);
        selection.format.setBackground(palette.color(QPalette::Highlight));
        selection.format.setForeground(palette.color(QPalette::HighlightedText));
        context.selections.append(selection);
    }
    painter.setClipRect(context.clip, Qt::IntersectClip);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace

std::unique_ptr<QTextDocument> MarkdownFlow::inlineDocument(const QString& markdown, const InlineStyle& style,
                                                            qreal lineSpacing)
{
    auto doc = emptyDocument(AppFonts::inter(style.size, style.weight), lineSpacing, Qt::AlignLeft);
    QTextCursor cursor(doc.get());
    InlineDecoration::text(markdown, style).insertInto(cursor);
    return doc;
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

MarkdownFlow::LazyDocument::Maker MarkdownFlow::lazyInline(const QString& markdown, const InlineStyle& style,
                                                          qreal lineSpacing)
{
    return [markdown, style, lineSpacing] { return inlineDocument(markdown, style, lineSpacing); };
}

MarkdownFlow::LazyDocument::Maker MarkdownFlow::lazyPlain(const QString& text, const QFont& font, const QColor& color,
                                                         qreal lineSpacing, Qt::Alignment alignment)
{
    return [text, font, color, lineSpacing, alignment] {
        return plainDocument(text, font, color, lineSpacing, alignment);
    };
}

qreal MarkdownFlow::documentHeight(const QTextDocument& doc, qreal lineSpacing)
{
    return qMax<qreal>(0, doc.size().height() - lineSpacing);
}

void MarkdownFlow::clear()
{
    // A table may be in the middle of its own event (a click on a link in it whose handler
    // shows other text): it goes when control is back in the event loop.
    for (Piece& piece : m_pieces) {
        if (piece.widget) {
            piece.widget->hide();
            piece.widget->deleteLater();
        }
    }
    m_pieces.clear();
    m_boxes.clear();
    m_width = -1;
    m_height = 0;
}

MarkdownFlow::Piece& MarkdownFlow::add(Piece piece)
{
    m_pieces.push_back(std::move(piece));
    m_width = -1;
    return m_pieces.back();
}

void MarkdownFlow::box(Box::Kind kind, int first, QMargins padding)
{
    const int last = int(m_pieces.size()) - 1;
    if (first > last)
        return;
    const int index = int(m_boxes.size());
    m_boxes.push_back(Box{kind, first, last, padding, {}});
    for (int i = first; i <= last; ++i)
        m_pieces[i].box = index;
}

int MarkdownFlow::layout(int width, const QList<int>* knownHeights)
{
    width = qMax(1, width);
    if (width == m_width)
        return m_height;
    if (knownHeights && knownHeights->size() != qsizetype(m_pieces.size()))
        knownHeights = nullptr;
    qreal y = 0;
    int boxTop = 0;
    for (int i = 0; i < int(m_pieces.size()); ++i) {
        Piece& piece = m_pieces[i];
        const Box* box = piece.box >= 0 ? &m_boxes[piece.box] : nullptr;
        y += piece.spaceAbove;
        if (box && box->first == i) {
            boxTop = qRound(y);
            y += box->padding.top();
        }
        const int left = piece.indent + (box ? box->padding.left() : 0);
        const int right = width - (box ? box->padding.right() : 0);
        const int bodyWidth = qMax(1, right - left);
        int height = 0;
        int shownWidth = bodyWidth;
        if (piece.widget) {
            const QSize natural = piece.widget->sizeHint();
            shownWidth = qMin(bodyWidth, natural.width());
            height = natural.height();
        } else if (piece.doc && knownHeights) {
            height = knownHeights->at(i);
        } else if (piece.doc) {
            piece.rect.setWidth(bodyWidth);
            prepare(piece);
            height = qCeil(documentHeight(*piece.doc, piece.lineSpacing));
        } else {
            height = qMax(0, piece.fixedHeight);
        }
        piece.rect = QRect(left, qRound(y), shownWidth, height);
        if (piece.widget)
            piece.widget->setGeometry(piece.rect);
        y = piece.rect.top() + height;
        if (box && box->last == i) {
            y += box->padding.bottom();
            m_boxes[piece.box].rect = QRect(0, boxTop, width, qRound(y) - boxTop);
        }
    }
    m_width = width;
    m_height = qCeil(y);
    return m_height;
}

QList<int> MarkdownFlow::heights() const
{
    QList<int> out;
    out.reserve(qsizetype(m_pieces.size()));
    for (const Piece& piece : m_pieces)
        out.append(piece.rect.height());
    return out;
}

void MarkdownFlow::prepare(const Piece& piece)
{
    if (!piece.doc)
        return;
    const int wanted = piece.noWrap ? -1 : qMax(1, piece.rect.width());
    if (piece.docWidth != wanted) {
        piece.doc->setTextWidth(wanted);
        piece.docWidth = wanted;
        piece.scrollX = qBound(0, piece.scrollX, qMax(0, qCeil(piece.doc->size().width()) - piece.rect.width()));
    }
    if (piece.marker && piece.marker->textWidth() != piece.markerWidth)
        piece.marker->setTextWidth(piece.markerWidth);
}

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
            capsule.addRoundedRect(QRectF(area.left(), area.top() + 7, 3, qMax<qreal>(0, area.height() - 14)), 1.5, 1.5);
            painter.fillPath(capsule, bar);
        } else {
            QPainterPath path;
            path.addRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
            painter.fillPath(path, Theme::surface.resolve(appearance));
            painter.setPen(QPen(Theme::border.resolve(appearance), 1));
            painter.drawPath(path);
        }
    }
    const QPalette palette = Theme::palette(appearance);
    for (int i = 0; i < int(m_pieces.size()); ++i) {
        Piece& piece = m_pieces[i];
        if (!piece.doc || piece.rect.top() > exposed.bottom() || piece.rect.bottom() < exposed.top() - 40)
            continue;
        prepare(piece);
        std::optional<std::pair<int, int>> selected;
        if (!(from == to) && from.piece <= i && i <= to.piece) {
            const int a = i == from.piece ? from.pos : 0;
            const int b = i == to.piece ? to.pos : length(i);
            selected = std::make_pair(a, b);
        }
        if (piece.marker) {
            const qreal baseline = piece.rect.top() + firstAscent(*piece.doc);
            const QPointF origin(piece.rect.left() - 6 - piece.markerWidth, baseline - firstAscent(*piece.marker));
            drawDocument(painter, *piece.marker, origin, QRectF(origin, piece.marker->size()), std::nullopt, palette);
        }
        const QRectF clip = piece.noWrap ? QRectF(piece.rect) : QRectF(piece.rect).adjusted(-4, -2, 40, 8);
        drawDocument(painter, *piece.doc, QPointF(piece.rect.left() - piece.scrollX, piece.rect.top()), clip, selected,
                     palette);
    }
}

MarkdownFlow::Spot MarkdownFlow::spotAt(const QPoint& point)
{
    for (int i = 0; i < int(m_pieces.size()); ++i) {
        Piece& piece = m_pieces[i];
        if (point.y() < piece.rect.top())
            return {i, 0};
        if (point.y() > piece.rect.bottom())
            continue;
        if (!piece.doc)
            return {i, point.y() < piece.rect.center().y() ? 0 : length(i)};
        prepare(piece);
        const QPointF local = QPointF(point - piece.rect.topLeft()) + QPointF(piece.scrollX, 0);
        const int pos = piece.doc->documentLayout()->hitTest(local, Qt::FuzzyHit);
        return {i, qBound(0, pos, length(i))};
    }
    return end();
}

QString MarkdownFlow::anchorAt(const QPoint& point)
{
    for (Piece& piece : m_pieces) {
        if (!piece.doc || !piece.rect.contains(point))
            continue;
        prepare(piece);
        const QPointF local = QPointF(point - piece.rect.topLeft()) + QPointF(piece.scrollX, 0);
        return piece.doc->documentLayout()->anchorAt(local);
    }
    return {};
}

QString MarkdownFlow::text(Spot from, Spot to) const
{
    if (to < from)
        std::swap(from, to);
    if (from.piece < 0 || from == to)
        return {};
    QString out;
    int lastBlock = -1;
    for (int i = from.piece; i <= to.piece && i < int(m_pieces.size()); ++i) {
        const Piece& piece = m_pieces[i];
        const int a = i == from.piece ? from.pos : 0;
        const int b = i == to.piece ? to.pos : length(i);
        QString part;
        if (piece.doc) {
            if (a >= b)
                continue;
            QTextCursor cursor(piece.doc.get());
            cursor.setPosition(a);
            cursor.setPosition(b, QTextCursor::KeepAnchor);
            part = DecoratedInline::copyableText(cursor.selectedText());
            if (piece.marker && a == 0)
                part.prepend(piece.marker->toPlainText() + u' ');
        } else if (piece.widget && piece.widgetText && a < b) {
            part = piece.widgetText();
        } else {
            continue;
        }
        if (lastBlock >= 0)
            out += piece.block == lastBlock ? QStringLiteral("\n") : QStringLiteral("\n\n");
        out += part;
        lastBlock = piece.block;
    }
    return out;
}

MarkdownFlow::Spot MarkdownFlow::end() const
{
    if (m_pieces.empty())
        return {-1, 0};
    const int last = int(m_pieces.size()) - 1;
    return {last, length(last)};
}

int MarkdownFlow::length(int piece) const
{
    const Piece& p = m_pieces[piece];
    if (p.doc)
        return qMax(0, p.doc->characterCount() - 1);
    return p.widget ? 1 : 0;
}

bool MarkdownFlow::scrollSideways(const QPoint& point, int dx)
{
    for (Piece& piece : m_pieces) {
        if (!piece.noWrap || !piece.doc || !piece.rect.contains(point))
            continue;
        prepare(piece);
        const int limit = qMax(0, qCeil(piece.doc->size().width()) - piece.rect.width());
        const int next = qBound(0, piece.scrollX + dx, limit);
        if (next == piece.scrollX)
            return false;
        piece.scrollX = next;
        return true;
    }
    return false;
}
