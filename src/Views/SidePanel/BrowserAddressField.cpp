/*
 * Wraps an icon and a line edit in a box that this widget paints itself, choosing the outline
 * colour from the edit's focus at each paint.
 */
#include "Views/SidePanel/BrowserAddressField.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

BrowserAddressField::BrowserAddressField(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 5, 10, 5);
    row->setSpacing(6);
    m_icon = new SymbolView(QStringLiteral("globe"), 10);
    m_icon->setColor(Theme::textFaint);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_edit = new ThemedLineEdit(QStringLiteral("Search or enter address"), AppFonts::mono(11));
    m_edit->setTextMargins(0, 0, 0, 0);
    m_edit->installEventFilter(this);
    row->addWidget(m_edit, 1);
    // Setting the focus on the field as a whole passes it on to the text.
    setFocusProxy(m_edit);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

bool BrowserAddressField::isFocused() const
{
    return window()->focusWidget() == m_edit;
}

bool BrowserAddressField::eventFilter(QObject* watched, QEvent* event)
{
    // A focus change repaints the edit, but the outline belongs to this outer widget and needs its
    // own update.
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void BrowserAddressField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The pen is centred on the path, so the half-pixel inset makes the 1-pixel outline fall on
    // whole pixels inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    painter.fillPath(shape, Theme::elev.on(this));
    painter.setPen(QPen((isFocused() ? Theme::accent : Theme::border).on(this), 1));
    painter.drawPath(shape);
}
