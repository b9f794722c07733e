/*
 * Lays text out over a limited number of lines and reports the height they take at a given width.
 * Size hints, heights and painting draw on two caches, the one-line width and the wrapped lines by
 * inner width. Both are filled on demand from const methods, hence mutable, and both pass through
 * checkMeasures first, so no setter has to clear them.
 */
#include "Views/Widgets/ClampedLabel.h"

#include "Models/Text/ShownText.h"

#include "Views/Widgets/TextMeasures.h"
#include "Views/Widgets/WrappedText.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

ClampedLabel::ClampedLabel(const QString& text, const QFont& font, const ThemeColor& token, int maxLines,
                           QWidget* parent)
    : ThemedLabel(text, font, token, parent)
    , m_maxLines(std::max(1, maxLines))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QStringList ClampedLabel::lines(const QString& text, const QFont& font, int width, int maxLines)
{
    // Wraps afresh on each call, outside the label's own cache.
    return WrappedText::lay(text, font, width, maxLines).texts;
}

QStringList ClampedLabel::shownLines() const
{
    return linesAt(contentsRect().width()).texts;
}

void ClampedLabel::checkMeasures() const
{
    // The sharing test comes first because it settles the usual case without comparing characters.
    // Equal text in separate storage still counts as unchanged, and the font must match as well.
    if (m_measuredText.isSharedWith(fullText()) || m_measuredText == fullText()) {
        if (m_measuredFont == font())
            return;
    }
    m_measuredText = fullText();
    m_measuredFont = font();
    m_oneLine.reset();
    m_lines.clear();
}

const WrappedText& ClampedLabel::linesAt(int width) const
{
    checkMeasures();
    // Measured through the measures the labels share: a row made again for the same text,
    // font and width shapes nothing.
    // A layout pass asks at a few widths before it settles.
    constexpr qsizetype kept = 4;
    auto found = m_lines.constFind(width);
    if (found != m_lines.cend())
        return *found;
    // A fifth width empties the whole cache instead of dropping one entry.
    if (m_lines.size() >= kept)
        m_lines.clear();
    // The reference points into the hash, so it holds only until a later call inserts or clears;
    // use it before asking for another width.
    return *m_lines.insert(width, TextMeasures::shared().wrapped(fullText(), font(), width, m_maxLines));
}

QSize ClampedLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    const QMargins m = contentsMargins();
    return {oneLineWidth() + m.left() + m.right(), fm.lineSpacing() + m.top() + m.bottom()};
}

QSize ClampedLabel::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    const QMargins m = contentsMargins();
    // The smaller of the two, so a short text never demands more than it needs: a text 20 wide
    // asks for 20 even where the sample measures 45.
    const int shortest = std::min(oneLineWidth(), fm.horizontalAdvance(QStringLiteral("MMM\u2026")));
    return {shortest + m.left() + m.right(), fm.lineSpacing() + m.top() + m.bottom()};
}

int ClampedLabel::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    // Margins can exceed the width offered, so the inner width is kept at 1 or more. The line
    // count is too, which gives an empty text one line's height. Three lines of 15 with margins of
    // 2 above and below make 49.
    const int inner = std::max(1, width - m.left() - m.right());
    const auto count = std::max<qsizetype>(1, linesAt(inner).size());
    return int(count) * QFontMetrics(font()).lineSpacing() + m.top() + m.bottom();
}

int ClampedLabel::oneLineWidth() const
{
    checkMeasures();
    // Being an optional, it tells a width not yet measured from any measured value.
    if (!m_oneLine)
        m_oneLine = TextMeasures::shared().advance(font(), ShownText::line(fullText())) + 1;
    return *m_oneLine;
}

void ClampedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(color());
    painter.setFont(font());
    const QRect box = contentsRect();
    const int step = QFontMetrics(font()).lineSpacing();
    // Only the horizontal part is kept: the lines are stacked from the top of the box whatever the
    // vertical alignment.
    const Qt::Alignment across = (alignment() & Qt::AlignHorizontal_Mask);
    const WrappedText& lines = linesAt(box.width());
    // Drawn from the kept shaping where it reads as the painter would lay it out: a text
    // that runs left to right, in a label that does.
    if (layoutDirection() == Qt::LeftToRight && !fullText().isRightToLeft()) {
        lines.drawIn(painter, box, step, QStyle::visualAlignment(Qt::LeftToRight, across));
        return;
    }
    int top = box.top();
    for (const QString& line : lines.texts) {
        // For right-to-left text or layout, the painter lays out each line again and resolves its
        // direction.
        painter.drawText(QRect(box.left(), top, box.width(), step), across | Qt::AlignVCenter, line);
        top += step;
    }
}
