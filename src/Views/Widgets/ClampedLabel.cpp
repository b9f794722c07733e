#include "Views/Widgets/ClampedLabel.h"

#include "Models/Text/ShownText.h"

#include "Views/Widgets/WrappedText.h"

#include <QPainter>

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
    return WrappedText::lay(text, font, width, maxLines).texts;
}

QStringList ClampedLabel::shownLines() const
{
    return lines(fullText(), font(), contentsRect().width(), m_maxLines);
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
    const int shortest = std::min(oneLineWidth(), fm.horizontalAdvance(QStringLiteral("MMM\u2026")));
    return {shortest + m.left() + m.right(), fm.lineSpacing() + m.top() + m.bottom()};
}

int ClampedLabel::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const int inner = std::max(1, width - m.left() - m.right());
    const auto count = std::max<qsizetype>(1, lines(fullText(), font(), inner, m_maxLines).size());
    return int(count) * QFontMetrics(font()).lineSpacing() + m.top() + m.bottom();
}

int ClampedLabel::oneLineWidth() const
{
    return QFontMetrics(font()).horizontalAdvance(ShownText::line(fullText())) + 1;
}

void ClampedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(color());
    painter.setFont(font());
    const QRect box = contentsRect();
    const int step = QFontMetrics(font()).lineSpacing();
    const Qt::Alignment across = (alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    int top = box.top();
    for (const QString& line : shownLines()) {
        painter.drawText(QRect(box.left(), top, box.width(), step), across, line);
        top += step;
    }
}
