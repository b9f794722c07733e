/*
 * Wraps a field in a padded box and paints the fill and outline behind it, picking the outline
 * colour from the field's focus at each paint.
 */
#include "Views/Widgets/FieldBox.h"

#include "Views/Widgets/OutlinedCard.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

FieldBox::FieldBox(QWidget* field, QMargins padding, qreal radius, const ThemeColor& fill, const ThemeColor& outline,
                   QWidget* parent)
    : QWidget(parent)
    , m_field(field)
    , m_radius(radius)
    , m_fill(fill)
    , m_outline(outline)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(0);
    layout->addWidget(field);
    // Focus events go to the field and not to this box, so the box has to watch for them to
    // repaint its outline.
    field->installEventFilter(this);
}

void FieldBox::setFocusOutline(const ThemeColor& token)
{
    m_focusOutline = token;
    update();
}

QColor FieldBox::outlineColor() const
{
    const bool focused = m_focusOutline && m_field->hasFocus();
    return (focused ? *m_focusOutline : m_outline).on(this);
}

bool FieldBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    // The event is just observed here; the base result lets the field handle its focus change as
    // usual.
    return QWidget::eventFilter(watched, event);
}

void FieldBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OutlinedCard::paint(painter, QRectF(rect()), m_radius, m_fill.on(this), QPen(outlineColor(), 1));
}
