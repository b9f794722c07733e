/*
 * Draws a text capsule whose appearance comes entirely from the look given at construction. That
 * look also decides whether the pill behaves as a button or lets the mouse through to its parent.
 * Size and painting share the padding and the symbol's width, so the text fits where it is drawn.
 * While busy, a child spinner stands in for the text.
 */
#include "Views/Marketplace/MarketplacePill.h"

#include "Views/Widgets/ActivitySpinner.h"
#include "Views/Widgets/FocusRing.h"
#include "Views/Widgets/Symbols.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int symbolGap = 6;

QColor tinted(const MarketplacePill::Tint& tint, const QWidget* widget)
{
    QColor color = tint.token.on(widget);
    // Replaces the token's own alpha instead of multiplying it.
    color.setAlphaF(tint.opacity);
    return color;
}

} // namespace

MarketplacePill::MarketplacePill(const QString& text, Look look, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(std::move(look))
{
    setText(text);
    setFont(m_look.font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (m_look.clickable) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    } else {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

QColor MarketplacePill::textColor() const
{
    return tinted(m_look.text, this);
}

// The spinner is created on first use, then hidden and shown again. The enabled state is left as
// it is.
void MarketplacePill::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    if (busy && !m_spinner) {
        m_spinner = new ActivitySpinner(12, this);
        m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (m_spinner) {
        m_spinner->setColor(textColor());
        m_spinner->resize(m_spinner->sizeHint());
        m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
        m_spinner->setVisible(busy);
    }
    update();
}

// The space the symbol takes before the text: 10 points give 10 + 6 = 16, no symbol gives 0.
int MarketplacePill::symbolWidth() const
{
    if (m_look.symbol.isEmpty())
        return 0;
    return qCeil(m_look.symbolPoints) + symbolGap;
}

// Text 50 by 15 with padding of 10 at the sides and 5 above and below gives 70 by 25. The busy
// state plays no part, so the pill does not jump when it changes.
QSize MarketplacePill::sizeHint() const
{
    const QFontMetrics metrics(m_look.font);
    const int textWidth = metrics.horizontalAdvance(text());
    return {m_look.padding.left() + symbolWidth() + textWidth + m_look.padding.right(),
            m_look.padding.top() + metrics.height() + m_look.padding.bottom()};
}

bool MarketplacePill::hitButton(const QPoint& pos) const
{
    return m_look.clickable && rect().contains(pos);
}

void MarketplacePill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Disabled wins over pressed, and a pill that is not clickable is not dimmed for being
    // disabled.
    if (m_look.clickable && !isEnabled())
        painter.setOpacity(0.5);
    else if (isDown())
        painter.setOpacity(0.8);
    const QRectF box = QRectF(rect());
    const qreal radius = box.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(box, radius, radius);
    if (m_look.fill)
        painter.fillPath(capsule, tinted(*m_look.fill, this));
    else
        painter.fillPath(capsule, Theme::brandGradient(box));
    if (m_look.outline) {
        painter.setPen(QPen(tinted(*m_look.outline, this), 1));
        painter.setBrush(Qt::NoBrush);
        // The radius shrinks by the same half pixel as the box, which keeps the outline parallel
        // to the capsule's edge.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    }
    const QColor ink = textColor();
    painter.setPen(ink);
    if (m_busy) {
        // Centred again here, since the pill may have been resized after setBusy.
        if (m_spinner)
            m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
        return;
    }
    const QRectF inner = box.marginsRemoved(QMarginsF(m_look.padding));
    qreal x = inner.left();
    if (!m_look.symbol.isEmpty()) {
        const qreal side = m_look.symbolPoints;
        Symbols::paint(painter, QRectF(x, inner.center().y() - side / 2, side, side), m_look.symbol, ink);
        x += symbolWidth();
    }
    painter.setFont(m_look.font);
    painter.drawText(QRectF(x, inner.top(), inner.right() - x, inner.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
    // Restores full opacity so that the focus ring is not dimmed along with a pressed pill.
    painter.setOpacity(1);
    if (m_look.clickable)
        FocusRing::paint(painter, *this, box, radius);
}
