#include "Views/Sidebar/SidebarSectionHeader.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>

SidebarSectionHeader::SidebarSectionHeader(const QString& title, bool collapsed, QWidget* parent)
    : QAbstractButton(parent)
    , m_collapsed(collapsed)
{
    setText(title);
    setFont(AppFonts::inter(12));
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SidebarSectionHeader::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {200, metrics.height() + 14 + 5};
}

void SidebarSectionHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor faint = Theme::textFaint.on(this);
    const QFontMetricsF metrics(font());
    const QRectF line(8, 14, width() - 16, height() - 19);
    painter.setFont(font());
    painter.setPen(faint);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text());
    const qreal x = line.left() + metrics.horizontalAdvance(text()) + 5;
    painter.translate(x + 4, line.center().y());
    painter.rotate(m_collapsed ? -90 : 0);
    Symbols::paint(painter, QRectF(-4, -4, 8, 8), u"chevron.down", faint);
}
