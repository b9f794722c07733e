/*
 * Paints a two-state radio control whose word, colours and accessible name all follow one flag. A
 * click does not change the flag here; the owner calls setSelected(), which asks for a new layout
 * and a repaint.
 */
#include "Views/Settings/VoiceRadio.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>

VoiceRadio::VoiceRadio(const QString& choice, QWidget* parent)
    : QAbstractButton(parent)
    , m_choice(choice)
{
    setFont(AppFonts::inter(11.5, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label());
}

void VoiceRadio::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    setAccessibleName(label());
    updateGeometry();
    update();
}

QString VoiceRadio::label() const
{
    return m_selected ? currentText : useText;
}

QSize VoiceRadio::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The wider of the two words sets the width, so the control keeps its size when the selection
    // switches.
    const int text = std::max(metrics.horizontalAdvance(currentText), metrics.horizontalAdvance(useText));
    return {int(ringSide) + spacing + text, std::max(int(ringSide) + 2, metrics.height())};
}

void VoiceRadio::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Disabled until the employee has loaded: drawn faded.
    if (!isEnabled())
        p.setOpacity(0.45);
    const qreal top = (height() - ringSide) / 2;
    // A pen is centred on its outline, so the ring is inset by half the stroke: 0.75 on each side
    // leaves 14.5, and the stroke's outer edge spans the full 16.
    const QRectF ring(0.75, top + 0.75, ringSide - 1.5, ringSide - 1.5);
    p.setPen(QPen((m_selected ? Theme::green : Theme::border).on(this), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ring);
    if (m_selected) {
        // Centred in the ring: 16 / 2 - 8 / 2 puts the dot's left edge at 4 and its right edge at
        // 12.
        const QRectF dot(ringSide / 2 - dotSide / 2, top + ringSide / 2 - dotSide / 2, dotSide, dotSide);
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::green.on(this));
        p.drawEllipse(dot);
    }
    p.setFont(font());
    p.setPen((m_selected ? Theme::green : Theme::textSecondary).on(this));
    const QRect text(int(ringSide) + spacing, 0, width() - int(ringSide) - spacing, height());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label());
}
