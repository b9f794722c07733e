#include "Views/BubbleTextView.h"

#include <QEvent>

BubbleTextView::BubbleTextView(QWidget* parent) : QLabel(parent)
{
    // Drawn as a text document (escaped plain text) so that lines can have extra leading.
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setContextMenuPolicy(Qt::NoContextMenu); // the bubble's own menu (Copy) shows instead
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    applyColor();
}

void BubbleTextView::setContent(const QString& text)
{
    if (text == m_content && !m_content.isNull())
        return;
    m_content = text;
    m_heights.clear();
    m_naturalWidth = -1;
    applyText();
}

void BubbleTextView::setLineSpacing(qreal points)
{
    if (points == m_lineSpacing)
        return;
    m_lineSpacing = points;
    m_heights.clear();
    applyText();
}

void BubbleTextView::applyText()
{
    // One paragraph whose line feeds are line breaks, so the leading lies between all
    // lines alike; spaces are kept as typed.
    QString body = m_content.toHtmlEscaped();
    body.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    setText(QStringLiteral("<p style=\"margin: 0; white-space: pre-wrap; -qt-line-height-type: line-distance; "
                           "line-height: %1px;\">%2</p>")
                .arg(m_lineSpacing)
                .arg(body));
}

void BubbleTextView::setBodyFont(const QFont& font)
{
    m_heights.clear();
    m_naturalWidth = -1;
    setFont(font);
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
    setPalette(p);
}

QSize BubbleTextView::sizeHint() const
{
    if (m_naturalWidth < 0) {
        const QFontMetrics metrics(font());
        int widest = 0;
        for (const QStringView line : QStringView(m_content).split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
        m_naturalWidth = widest + 2; // rounding of advances must never wrap the last word
    }
    return {m_naturalWidth, heightForWidth(m_naturalWidth)};
}

QSize BubbleTextView::minimumSizeHint() const
{
    return {std::min(m_naturalWidth < 0 ? sizeHint().width() : m_naturalWidth, 40), fontMetrics().height()};
}

int BubbleTextView::heightForWidth(int width) const
{
    if (const auto it = m_heights.constFind(width); it != m_heights.constEnd())
        return *it;
    // The document puts the leading under every line; the last line's is left out (its
    // space is blank, so the label is just shorter than its document).
    const int height = m_content.isEmpty() ? fontMetrics().height()
                                           : QLabel::heightForWidth(width) - qRound(m_lineSpacing);
    m_heights.insert(width, height);
    return height;
}

void BubbleTextView::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_heights.clear();
        m_naturalWidth = -1;
    }
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        // Re-resolve the token for the (possibly new) appearance without recursing.
        const QColor wanted = m_color.on(this);
        if (palette().color(QPalette::WindowText) != wanted)
            applyColor();
    }
}
