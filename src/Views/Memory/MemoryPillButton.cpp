/*
 * Sizes and paints a capsule from its look, its text and whether it is selected. The look fixes
 * the font in the constructor; `sizeHint` and `paintEvent` both read that font, so the text fits
 * the capsule.
 */
#include "Views/Memory/MemoryPillButton.h"

#include "Views/Widgets/AppFonts.h"

#include <QPainter>
#include <QPainterPath>

MemoryPillButton::MemoryPillButton(const QString& text, Look look, QWidget* parent)
    : QAbstractButton(parent), m_look(look)
{
    setText(text);
    setAccessibleName(text);
    switch (look) {
    case Look::tab:
        setFont(AppFonts::inter(11.5, QFont::DemiBold));
        break;
    case Look::chip:
        setFont(AppFonts::inter(10.5, QFont::DemiBold));
        break;
    case Look::outline:
        setFont(AppFonts::mono(9));
        break;
    }
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void MemoryPillButton::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    // Selection changes colours only, never the size, so a repaint is enough.
    update();
}

QSize MemoryPillButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    switch (m_look) {
    case Look::tab:
        // A text 40 wide gives a pill 40 + 22 = 62 wide.
        return {metrics.horizontalAdvance(text()) + 2 * 11, 26};
    case Look::chip:
        return {metrics.horizontalAdvance(text()) + 2 * 10, 22};
    case Look::outline:
        break;
    }
    return {metrics.horizontalAdvance(text()) + 2 * 7, metrics.height() + 2 * 2};
}

void MemoryPillButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inside, so the 1-wide outline is not cut at the widget's edge; a pill 26 high
    // gives a box of 25 and corners of 12.5, true half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    QColor ink;
    // Tested before the look, so a selected pill is painted alike whatever its look.
    if (m_selected) {
        painter.fillPath(capsule, Theme::ink.on(this));
        ink = Theme::inkText.on(this);
    } else if (m_look == Look::chip) {
        painter.fillPath(capsule, Theme::surfaceHi.on(this));
        painter.setPen(QPen(Theme::infoBorder.on(this), 1));
        painter.drawPath(capsule);
        ink = Theme::accent.on(this);
    } else if (m_look == Look::outline) {
        painter.setPen(QPen(Theme::borderSoft.on(this), 1));
        painter.drawPath(capsule);
        ink = Theme::textFaint.on(this);
    } else {
        ink = Theme::textSecondary.on(this);
    }
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}
