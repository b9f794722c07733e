/*
 * Draws a capsule behind a spinner and an upper-cased label that a layout places on it; the owner
 * shows and hides it, and colours are looked up at each paint.
 */
#include "Views/ChatScreen/ChatReconnectingBanner.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/TokenLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

ChatReconnectingBanner::ChatReconnectingBanner(QWidget* parent) : QWidget(parent), m_label(new TokenLabel(text.toUpper()))
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(7);
    row->addWidget(new ThemedSpinner(Theme::textSecondary, 11));
    m_label->setFont(AppFonts::mono(10));
    m_label->setTracking(1.4);
    m_label->setColor(Theme::textSecondary);
    row->addWidget(m_label);
}

void ChatReconnectingBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the one-pixel outline inside the widget. The height of 26 leaves
    // a box of 25, so the radius of 12.5 rounds the ends into half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(capsule, Theme::elev.on(this));
    painter.setPen(QPen(Theme::borderSoft.on(this), 1));
    painter.drawPath(capsule);
}
