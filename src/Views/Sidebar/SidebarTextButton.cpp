#include "Views/Sidebar/SidebarTextButton.h"

#include <QPainter>

SidebarTextButton::SidebarTextButton(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent)
    : QAbstractButton(parent)
    , m_token(token)
{
    setText(text);
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
}

QSize SidebarTextButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2, metrics.height()};
}

void SidebarTextButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_token.on(this));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
}
