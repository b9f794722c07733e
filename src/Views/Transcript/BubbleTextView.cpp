/*
 * Shows plain text that wraps and can be selected, by drawing a QTextDocument directly. Content,
 * font or line spacing changes go through rebuild, which makes a new document and drops the cached
 * layout, heights and selection; a colour change just alters the palette. Measuring, painting and
 * hit testing share that one document through laidOut, which sets it to the width asked for. The
 * selection is a pair of document positions, m_anchor and m_position, changed through select by
 * mouse, keyboard and setSelection alike.
 */
#include "Views/Transcript/BubbleTextView.h"

#include "Views/Markdown/MarkdownFlow.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

BubbleTextView::BubbleTextView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::NoContextMenu); // the bubble's own menu (Copy) shows instead
    setCursor(Qt::IBeamCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Tells layouts to ask heightForWidth, since the height depends on where the text wraps.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    applyColor();
    // Creates the first document; the other methods use m_doc without testing it for null.
    rebuild();
}

BubbleTextView::~BubbleTextView() = default;

void BubbleTextView::setContent(const QString& text)
{
    // An empty string equals a null one, so while the content is still null an empty text goes
    // through instead of returning here.
    if (text == m_content && !m_content.isNull())
        return;
    m_content = text;
    setAccessibleName(text);
    rebuild();
}

void BubbleTextView::setLineSpacing(qreal points)
{
    if (points == m_lineSpacing)
        return;
    m_lineSpacing = points;
    rebuild();
}

void BubbleTextView::setBodyFont(const QFont& font)
{
    setFont(font); // a FontChange follows when the font differs
}

void BubbleTextView::setColor(const ThemeColor& token)
{
    m_color = token;
    applyColor();
}

void BubbleTextView::applyColor()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, m_color.on(this));
    p.setColor(QPalette::Text, m_color.on(this));
    // This sends a PaletteChange back to changeEvent, which finds the wanted colour already in
    // place and stops there.
    setPalette(p);
    update();
}

void BubbleTextView::rebuild()
{
    // One paragraph per written line, each with the leading under every line, so the
    // leading lies between all lines alike; spaces are kept as typed. The colour is not in
    // the document: painting takes it from the palette.
    m_doc = std::make_unique<QTextDocument>();
    m_doc->setUndoRedoEnabled(false);
    m_doc->setDocumentMargin(0);
    m_doc->setDefaultFont(font());
    QTextOption option = m_doc->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    option.setAlignment(Qt::AlignLeft);
    m_doc->setDefaultTextOption(option);
    QTextCursor cursor(m_doc.get());
    QTextBlockFormat block;
    block.setLineHeight(m_lineSpacing, QTextBlockFormat::LineDistanceHeight);
    // Set before the text goes in: the paragraphs that insertText starts at line breaks take over
    // the format of the current one.
    cursor.setBlockFormat(block);
    cursor.insertText(m_content);
    MarkdownFlow::keepShapedText(*m_doc);
    // -1 means not yet measured. The selection goes as well, because its positions belong to the
    // old document.
    m_docWidth = -1;
    m_heights.clear();
    m_naturalWidth = -1;
    m_anchor = m_position = 0;
    m_selecting = false;
    updateGeometry();
    update();
}

QTextDocument& BubbleTextView::laidOut(int width) const
{
    // Widths below 1 count as 1: QTextDocument takes -1 as "do not wrap", and m_docWidth uses it
    // for "not laid out".
    width = std::max(1, width);
    if (m_docWidth != width) {
        m_doc->setTextWidth(width);
        m_docWidth = width;
        ++m_layouts;
    }
    return *m_doc;
}

QSize BubbleTextView::sizeHint() const
{
    if (m_naturalWidth < 0) {
        const QFontMetrics metrics(font());
        int widest = 0;
        // The natural width is that of the widest written line, so at this width no line has to
        // wrap.
        for (const QStringView line : QStringView(m_content).split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
        m_naturalWidth = widest + 2; // rounding of advances must never wrap the last word
    }
    return {m_naturalWidth, heightForWidth(m_naturalWidth)};
}

QSize BubbleTextView::minimumSizeHint() const
{
    // At most 40 wide, so long text can be squeezed and wrap, while a short one asks for no more
    // than its own width: 300 gives 40, 25 gives 25.
    return {std::min(m_naturalWidth < 0 ? sizeHint().width() : m_naturalWidth, 40), fontMetrics().height()};
}

int BubbleTextView::heightForWidth(int width) const
{
    // Layouts ask for the same widths again and again; the cached height saves laying the document
    // out for each.
    if (const auto it = m_heights.constFind(width); it != m_heights.constEnd())
        return *it;
    // The document puts the leading under every line; the last line's is left out (its
    // space is blank, so the view is just shorter than its document).
    const int height = m_content.isEmpty()
        ? fontMetrics().height()
        : qRound(laidOut(width).size().height()) - qRound(m_lineSpacing);
    m_heights.insert(width, height);
    return height;
}

void BubbleTextView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = event->rect();
    context.palette = palette();
    // Text without a colour of its own is drawn in the palette's Text colour, so this is where the
    // view's colour reaches the document.
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    if (hasSelectedText()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = QTextCursor(m_doc.get());
        selection.cursor.setPosition(m_anchor);
        selection.cursor.setPosition(m_position, QTextCursor::KeepAnchor);
        selection.format.setBackground(palette().color(QPalette::Highlight));
        selection.format.setForeground(palette().color(QPalette::HighlightedText));
        context.selections.append(selection);
    }
    painter.setClipRect(context.clip);
    // Laid out for the real width again, as a heightForWidth call may have left the document at
    // another one.
    laidOut(width()).documentLayout()->draw(&painter, context);
}

void BubbleTextView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        rebuild();
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        // Re-resolve the token for the (possibly new) appearance without recursing.
        const QColor wanted = m_color.on(this);
        if (palette().color(QPalette::WindowText) != wanted)
            applyColor();
    }
}

// ---- Selection ---------------------------------------------------------------------

int BubbleTextView::positionAt(const QPoint& point) const
{
    const int position = laidOut(width()).documentLayout()->hitTest(QPointF(point), Qt::FuzzyHit);
    // The hit test gives -1 when it finds nothing, which becomes 0. characterCount includes the
    // closing paragraph mark, so "abc" counts 4 and the last cursor position is 3.
    return std::clamp(position, 0, std::max(0, m_doc->characterCount() - 1));
}

void BubbleTextView::select(int anchor, int position)
{
    const int end = std::max(0, m_doc->characterCount() - 1);
    anchor = std::clamp(anchor, 0, end);
    position = std::clamp(position, 0, end);
    // An unchanged selection needs no repaint, which matters while dragging within one character.
    if (anchor == m_anchor && position == m_position)
        return;
    m_anchor = anchor;
    m_position = position;
    update();
}

void BubbleTextView::setSelection(int start, int length)
{
    // The end is computed before select clamps both ends, so start -2 with length 5 selects
    // positions 0 to 3.
    select(start, start + std::max(0, length));
}

QString BubbleTextView::selectedText() const
{
    if (!hasSelectedText())
        return {};
    QTextCursor cursor(m_doc.get());
    cursor.setPosition(m_anchor);
    cursor.setPosition(m_position, QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    // QTextCursor returns Unicode separators instead of line breaks; other programs expect plain
    // newlines.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void BubbleTextView::copy() const
{
    const QString text = selectedText();
    // With nothing selected the clipboard keeps what it holds.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void BubbleTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int position = positionAt(event->position().toPoint());
    // With Shift the old anchor stays and the selection stretches to the click. Without it both
    // ends meet at the click, which clears the selection and starts a drag.
    select(event->modifiers() & Qt::ShiftModifier ? m_anchor : position, position);
    m_selecting = true;
}

void BubbleTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_selecting && (event->buttons() & Qt::LeftButton)) {
        select(m_anchor, positionAt(event->position().toPoint()));
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void BubbleTextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_selecting = false;
    // On platforms with a separate selection clipboard, such as X11, selected text can be pasted
    // with the middle button without an explicit copy.
    if (hasSelectedText() && QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(selectedText(), QClipboard::Selection);
}

void BubbleTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    QTextCursor cursor(m_doc.get());
    cursor.setPosition(positionAt(event->position().toPoint()));
    cursor.select(QTextCursor::WordUnderCursor);
    select(cursor.selectionStart(), cursor.selectionEnd());
    // Moving before the button is released must not drag the word selection away. The release that
    // follows still offers the word to the selection clipboard.
    m_selecting = false;
}

void BubbleTextView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        select(0, m_doc->characterCount() - 1);
        return;
    }
    // Other keys go to the base class, which leaves them for the parent widgets.
    QWidget::keyPressEvent(event);
}
