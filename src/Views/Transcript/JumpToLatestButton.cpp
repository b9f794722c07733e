/*
 * Keeps a wanted state (m_shown) apart from an animated amount that lags behind it. setShown
 * starts the motion, each step repaints with the amount as opacity and signals whoever places the
 * button, and the widget is hidden only when a fade-out has run to its end.
 */
#include "Views/Transcript/JumpToLatestButton.h"

#include "Views/Widgets/DropShadow.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

JumpToLatestButton::JumpToLatestButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Jump to latest"));
    setFixedSize(sizeHint());
    hide();
    m_motion = new QVariantAnimation(this);
    m_motion->setDuration(motionMs);
    m_motion->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_amount = value.toDouble();
        update();
        Q_EMIT shownAmountChanged();
    });
    connect(m_motion, &QVariantAnimation::finished, this, [this] {
        // Stopping an animation doesn't emit finished, so a fade-out turned around midway never
        // hides the button.
        if (!m_shown)
            hide();
    });
}

void JumpToLatestButton::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    m_motion->stop();
    // Starts from the present amount: shown again at 0.4, it fades from 0.4 to 1.
    m_motion->setStartValue(m_amount);
    m_motion->setEndValue(shown ? 1.0 : 0.0);
    if (shown) {
        show();
        raise();
    }
    m_motion->start();
}

QSize JumpToLatestButton::sizeHint() const
{
    // The shadow needs room inside the widget: 32 + 2 * 8 = 48 points each way.
    return {side + 2 * shadowMargin, side + 2 * shadowMargin};
}

void JumpToLatestButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_amount);
    const QRectF circle(shadowMargin, shadowMargin, side, side);
    QPainterPath shape;
    shape.addEllipse(circle);
    QColor shadow(Qt::black);
    shadow.setAlphaF(0.25f);
    DropShadow::paint(p, shape, shadow, 6, QPointF(0, 2));
    p.fillPath(shape, Theme::elev.on(this));
    p.setPen(QPen(Theme::border.on(this), 1));
    p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    // A 14.4-point glyph centred at 24, so it runs from 16.8 to 31.2.
    const qreal glyph = 12 * 1.2;
    Symbols::paint(p, QRectF(circle.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)), u"arrow.down",
                   Theme::textSecondary.on(this));
}
