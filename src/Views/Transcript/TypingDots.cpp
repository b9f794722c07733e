#include "Views/Transcript/TypingDots.h"

#include "Views/Widgets/Motion.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QtMath>

TypingDots::TypingDots(QWidget* parent)
    : QWidget(parent)
    , m_timer(*this, 16)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
    m_timer.start();
}

QSize TypingDots::sizeHint() const
{
    const qreal width = dotCount * dotSide + (dotCount - 1) * spacing;
    return {qCeil(width), qCeil(dotSide * stretchScale)};
}

qreal TypingDots::dotScale(int index, qreal seconds)
{
    const qreal local = seconds - index * stagger;
    if (local <= 0)
        return restScale;
    return restScale + (stretchScale - restScale) * Motion::easeInOut(Motion::backAndForth(local, halfPeriod));
}

void TypingDots::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        m_clock.start();
    }
}

void TypingDots::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::typingDot.on(this));
    const qreal seconds = m_started ? m_clock.elapsed() / 1000.0 : 0.0;
    const qreal centreY = height() / 2.0;
    for (int i = 0; i < dotCount; ++i) {
        const qreal h = dotSide * dotScale(i, seconds);
        const qreal x = i * (dotSide + spacing);
        painter.drawEllipse(QRectF(x, centreY - h / 2.0, dotSide, h));
    }
}
