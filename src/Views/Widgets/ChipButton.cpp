#include "Views/Widgets/ChipButton.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int verticalPadding = 7;
constexpr int iconSpacing = 6;

QFont iconFont()
{
    return AppFonts::system(11);
}

} // namespace

ChipButton::ChipButton(Look look, const QString& text, const QString& icon, QWidget* parent)
    : QAbstractButton(parent), m_look(look), m_icon(icon)
{
    setText(text);
    setFont(look == Look::Starter ? AppFonts::system(12, QFont::Bold) : AppFonts::inter(12, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

int ChipButton::horizontalPadding() const
{
    return m_look == Look::Starter ? 12 : 13;
}

int ChipButton::iconWidth() const
{
    if (m_icon.isEmpty())
        return 0;
    return QFontMetrics(iconFont()).horizontalAdvance(m_icon) + iconSpacing;
}

QSize ChipButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int width = 2 * horizontalPadding() + iconWidth() + metrics.horizontalAdvance(text());
    return {width, 2 * verticalPadding + metrics.height()};
}

void ChipButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.45);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    const bool starter = m_look == Look::Starter;
    p.fillPath(capsule, (starter ? Theme::surfaceHi : Theme::infoSurface).on(this));
    p.setPen(QPen((starter ? Theme::border : Theme::infoBorder).on(this), 1));
    p.drawPath(capsule);
    qreal x = horizontalPadding();
    if (!m_icon.isEmpty()) {
        p.setFont(iconFont());
        const int advance = QFontMetrics(iconFont()).horizontalAdvance(m_icon);
        p.drawText(QRectF(x, 0, advance, height()), Qt::AlignVCenter | Qt::AlignLeft, m_icon);
        x += advance + iconSpacing;
    }
    p.setFont(font());
    p.setPen(Theme::accent.on(this));
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
}
