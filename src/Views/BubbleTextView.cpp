#include "Views/BubbleTextView.h"

#include <QEvent>

BubbleTextView::BubbleTextView(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setContextMenuPolicy(Qt::NoContextMenu); // the bubble's own menu (Copy) shows instead
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    applyColor();
}

void BubbleTextView::setContent(const QString& text, MarkdownPresentationStyle style, const QString& cacheKey)
{
    m_style = style;
    m_cacheKey = cacheKey;
    if (text == m_content && !m_content.isNull())
        return;
    m_content = text;
    m_heights.clear();
    setText(text);
}

void BubbleTextView::setBodyFont(const QFont& font)
{
    m_heights.clear();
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

int BubbleTextView::heightForWidth(int width) const
{
    if (const auto it = m_heights.constFind(width); it != m_heights.constEnd())
        return *it;
    const int height = m_content.isEmpty() ? fontMetrics().height() : QLabel::heightForWidth(width);
    m_heights.insert(width, height);
    return height;
}

void BubbleTextView::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        m_heights.clear();
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        // Re-resolve the token for the (possibly new) appearance without recursing.
        const QColor wanted = m_color.on(this);
        if (palette().color(QPalette::WindowText) != wanted)
            applyColor();
    }
}
