#pragma once

#include "Views/Markdown/InlineStyle.h"
#include "Views/Widgets/Theme.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QTextDocument>
#include <QTextLayout>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QPainter;
class QWidget;

// The laid-out column of a Markdown view: its texts one below the other, each a small text
// document built once from the parsed blocks and only laid out again when the width changes.
// It places them at a width, paints them with the current selection, finds the text position
// or link under a point and gives the selected text as it is copied. Markers (bullets, item
// numbers) stand in a column to the left of the text they belong to; quotes and code blocks
// are boxes around their segments; tables are child widgets the column places.
class MarkdownFlow {
public:
    // A text document made when it is first needed: a view of a long text that was laid
    // out before (the heights come from the shared cache) makes only what it paints.
    class LazyDocument {
    public:
        using Maker = std::function<std::unique_ptr<QTextDocument>()>;
        LazyDocument() = default;
        LazyDocument& operator=(std::unique_ptr<QTextDocument> doc)
        {
            m_doc = std::move(doc);
            return *this;
        }
        LazyDocument& operator=(Maker make)
        {
            m_doc.reset();
            m_make = std::move(make);
            return *this;
        }
        explicit operator bool() const { return m_doc || m_make; }
        bool isMade() const { return bool(m_doc); }
        QTextDocument* get() const
        {
            if (!m_doc && m_make)
                m_doc = m_make();
            return m_doc.get();
        }
        QTextDocument* operator->() const { return get(); }
        QTextDocument& operator*() const { return *get(); }

    private:
        mutable std::unique_ptr<QTextDocument> m_doc;
        Maker m_make;
    };

    // A bullet or an item's number, drawn left of a segment's first line, trailing-aligned in
    // its column and always on one line. It is laid out when first drawn: one short line
    // costs a layout, not a document.
    class Marker {
    public:
        Marker() = default;
        Marker(QString text, QFont font, QColor color)
            : m_text(std::move(text)), m_font(std::move(font)), m_color(std::move(color))
        {
        }
        // An item's number as its marker reads: "12.".
        static QString number(qint64 value);
        // The width of the column the markers of one list share, so that the texts of its
        // items start at one x: `least`, or as wide as the widest of `markers` in the font
        // when that one is wider. Of a run of numbers in the monospaced font the widest is
        // its first or its last: those two are enough.
        static int column(const QFont& font, int least, std::initializer_list<QString> markers);
        explicit operator bool() const { return !m_text.isEmpty(); }
        const QString& text() const { return m_text; }
        // Lays the marker out in a column this wide, unless it is already.
        void layOut(int width) const;
        // The first line's ascent (0 before the first layout).
        qreal firstAscent() const;
        // Draws the laid-out marker with its top left corner at `origin`, clipped to its column.
        void draw(QPainter& painter, QPointF origin) const;

    private:
        QString m_text;
        QFont m_font;
        QColor m_color;
        mutable std::unique_ptr<QTextLayout> m_layout;
        mutable int m_width = -1;
        mutable qreal m_height = 0;
    };

    struct Segment {
        LazyDocument doc;    // the text; none for a spacer or a widget
        Marker marker;       // drawn left of the text, first baselines level
        int markerWidth = 0;                   // the marker's column, its text trailing-aligned
        QWidget* widget = nullptr;             // a table: placed, not painted
        std::function<QString()> widgetText;   // the widget's copied text
        int indent = 0;          // the text's left edge from the column's (or its box's) left edge
        int spaceAbove = 0;      // points above the segment (above its box when it opens one)
        int fixedHeight = -1;    // a spacer's height
        int block = 0;           // the document block it belongs to
        int box = -1;            // the box it lies in
        bool noWrap = false;     // never wraps: a wider text scrolls sideways
        qreal lineSpacing = 0;   // added under every line by the document; not under the last
        // Laid out:
        QRect rect;
        mutable int scrollX = 0;
        mutable int docWidth = -2; // the width `doc` is laid out at (-1: unwrapped), -2 before its first layout
    };
    struct Box {
        enum class Kind { quote, code };
        Kind kind = Kind::quote;
        int first = 0;
        int last = 0;
        QMargins padding;
        QRect rect;
    };
    // A place in the column: a segment and a position in its text (0 or 1 for a widget).
    struct Spot {
        int segment = -1;
        int pos = 0;
        bool operator==(const Spot&) const = default;
        bool operator<(const Spot& other) const
        {
            return segment != other.segment ? segment < other.segment : pos < other.pos;
        }
    };

    // A document of one run of inline Markdown in the style, with the line spacing.
    static std::unique_ptr<QTextDocument> inlineDocument(const QString& markdown, const InlineStyle& style,
                                                         qreal lineSpacing);
    // One paragraph of a stack of inline runs: its Markdown, style, line spacing and the
    // points between it and the paragraph above (counted from that paragraph's last line,
    // without the spacing under it).
    struct InlineParagraph {
        QString markdown;
        InlineStyle style;
        qreal lineSpacing = 0;
        int spaceAbove = 0;
    };
    // One document holding the paragraphs one below the other, placed as the same runs in
    // documents of their own would be placed `spaceAbove` apart: what stands as one text
    // (a report item's title and body) costs one document instead of one per paragraph.
    static std::unique_ptr<QTextDocument> stackDocument(const QList<InlineParagraph>& paragraphs);
    // The address of the link at a point of a document (its own coordinates), decorated or
    // not; empty when there is none.
    static QString anchorIn(const QTextDocument& doc, const QPointF& point);
    // An empty document in the font, for text put in with formats of its own.
    static std::unique_ptr<QTextDocument> emptyDocument(const QFont& font, qreal lineSpacing = 0,
                                                        Qt::Alignment alignment = Qt::AlignLeft);
    // A document of plain text (no Markdown) in the font and colour.
    static std::unique_ptr<QTextDocument> plainDocument(const QString& text, const QFont& font, const QColor& color,
                                                        qreal lineSpacing = 0,
                                                        Qt::Alignment alignment = Qt::AlignLeft);
    // The same, made when first needed.
    static LazyDocument::Maker lazyInline(const QString& markdown, const InlineStyle& style, qreal lineSpacing);
    static LazyDocument::Maker lazyStack(QList<InlineParagraph> paragraphs);
    static LazyDocument::Maker lazyPlain(const QString& text, const QFont& font, const QColor& color,
                                         qreal lineSpacing = 0, Qt::Alignment alignment = Qt::AlignLeft);
    // Lets the document's lines keep their shaped glyphs after a layout. Without it every
    // paint shapes the text again; with it a document laid out once at a width paints from
    // what that layout made.
    static void keepShapedText(QTextDocument& doc);
    // The height a document takes at its current width, without the spacing under its last line.
    static qreal documentHeight(const QTextDocument& doc, qreal lineSpacing);

    void clear();
    Segment& add(Segment segment);
    // Puts the segments from `first` to the last one added into a box.
    void box(Box::Kind kind, int first, QMargins padding);

    std::vector<Segment>& segments() { return m_segments; }
    const std::vector<Segment>& segments() const { return m_segments; }
    const std::vector<Box>& boxes() const { return m_boxes; }
    bool isEmpty() const { return m_segments.empty(); }

    // Places everything at the width; the column's height. With `knownHeights` (one per
    // segment, from an earlier layout of the same texts at this width) the texts are placed
    // without being laid out; each is laid out when it is first painted or hit.
    int layout(int width, const QList<int>* knownHeights = nullptr);
    // The height of every segment, as the last layout placed them.
    QList<int> heights() const;
    int laidOutWidth() const { return m_width; }
    int height() const { return m_height; }

    void paint(QPainter& painter, const QRect& exposed, Appearance appearance, Spot from, Spot to);

    // The place nearest to the point (the end of the column below it, the start above it).
    Spot spotAt(const QPoint& point);
    // The address of the link under the point; empty when there is none.
    QString anchorAt(const QPoint& point);
    // The text from one place to the other (in either order) as it is copied: favicons left
    // out, the segments of one block on lines of their own, blocks a blank line apart, and a
    // marker in front of its text when the text is taken from its start.
    QString text(Spot from, Spot to) const;
    Spot start() const { return {m_segments.empty() ? -1 : 0, 0}; }
    Spot end() const;
    int length(int segment) const;

    // Scrolls the unwrapped segment under the point sideways; whether it moved.
    bool scrollSideways(const QPoint& point, int dx);

private:
    // Lays the segment's text out at its place's width, when it is not already.
    static void prepare(const Segment& segment);

    std::vector<Segment> m_segments;
    std::vector<Box> m_boxes;
    int m_width = -1;
    int m_height = 0;
};
