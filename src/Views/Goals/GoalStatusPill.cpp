/*
 * Measures and paints a small status capsule: the constructor fixes the text, tone and font,
 * sizeHint turns the text's width into the widget's size, and paintEvent fills the shape and
 * writes over it. Nothing changes the text or tone after construction.
 */
#include "Views/Goals/GoalStatusPill.h"

#include "Models/Text/ShownText.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlatformColors.h"
#include "Views/Widgets/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

GoalStatusPill::GoalStatusPill(const QString& text, GoalToolRow::Tone tone, QWidget* parent)
    : QWidget(parent)
    , m_text(ShownText::line(text))
    , m_tone(tone)
{
    setFont(AppFonts::inter(9, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor GoalStatusPill::toneColor() const
{
    switch (m_tone) {
    case GoalToolRow::Tone::Working:
        return Theme::green.on(this);
    case GoalToolRow::Tone::Attention:
        return PlatformColors::orange.on(this);
    case GoalToolRow::Tone::Active:
        break;
    }
    return Theme::accent.on(this);
}

QSize GoalStatusPill::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Fractions are rounded up so that the text is not cut: a width of 40.2 gives 41 + 16 = 57,
    // which leaves about 8 pixels on each side.
    return QSize(qCeil(metrics.horizontalAdvance(m_text)) + 16, qCeil(metrics.height()) + 8);
}

void GoalStatusPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = toneColor();
    fill.setAlphaF(0.13);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    painter.fillPath(capsule, fill);
    painter.setPen(toneColor());
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}
