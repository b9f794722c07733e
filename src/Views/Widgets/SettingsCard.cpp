/*
 * Stacks rows in a rounded card and works out the shapes that go with it. The card paints its own
 * fill and outline, while the static methods serve other widgets: a row asks for the shape to clip
 * to, and a canvas draws the shadows of the cards below it in the widget tree.
 */
#include "Views/Widgets/SettingsCard.h"

#include "Views/Widgets/DropShadow.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

QPainterPath rounded(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

SettingsCard::SettingsCard()
    : m_entries(new QVBoxLayout(this))
{
    m_entries->setContentsMargins(0, 0, 0, 0);
    m_entries->setSpacing(0);
}

SettingsCard::SettingsCard(const QList<QWidget*>& entries)
    : SettingsCard()
{
    for (QWidget* entry : entries)
        addEntry(entry);
}

void SettingsCard::addEntry(QWidget* entry)
{
    m_entries->addWidget(entry);
}

QPainterPath SettingsCard::shape() const
{
    return rounded(QRectF(rect()), radius);
}

QPainterPath SettingsCard::innerShapeFor(const QWidget* widget)
{
    // Starts at the parent, so the nearest card above the widget counts, at whatever depth.
    for (const QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (const auto* card = qobject_cast<const SettingsCard*>(up)) {
            const QRectF inside = QRectF(card->rect()).adjusted(1, 1, -1, -1);
            // Shifted back by the widget's place in the card: for a row 50 down, the shape starts
            // at 1 - 50 = -49 in the row's coordinates.
            return rounded(inside, radius - 1).translated(-QPointF(widget->mapTo(card, QPoint(0, 0))));
        }
    }
    return {};
}

void SettingsCard::paintShadows(QPainter& painter, const QWidget* canvas)
{
    QColor shadow(Qt::black);
    shadow.setAlphaF(shadowOpacity);
    for (const SettingsCard* card : canvas->findChildren<SettingsCard*>()) {
        // Measured against the canvas, so a card on a hidden page inside it casts no shadow.
        if (!card->isVisibleTo(canvas))
            continue;
        const QPointF at(card->mapTo(canvas, QPoint(0, 0)));
        DropShadow::paintRoundedRect(painter, QRectF(card->rect()).translated(at), radius, shadow, shadowRadius,
                                     QPointF(0, shadowOffsetY));
    }
}

void SettingsCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape(), Theme::elev.on(this));
    painter.setPen(QPen(Theme::border.on(this), 1));
    painter.setBrush(Qt::NoBrush);
    // A pen 1 wide reaches half a unit to each side of its path; moved in by 0.5, the line stays
    // wholly inside the widget.
    painter.drawPath(rounded(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
}
