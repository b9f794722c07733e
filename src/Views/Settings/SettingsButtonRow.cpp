/*
 * Lays a button out as a settings row and paints nothing but its hover fill. Enter and leave
 * events go through setHovered(), which asks for a repaint only when the state changes. The title,
 * description and symbol are widgets of their own, drawn over the fill.
 */
#include "Views/Settings/SettingsButtonRow.h"

#include "Views/Settings/SettingsRow.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SettingsCard.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

SettingsButtonRow::SettingsButtonRow(const QString& title, const std::optional<QString>& description,
                                     const QString& systemImage, Role role, QWidget* parent)
    : LaidOutButton(parent)
    , m_role(role)
{
    // paintEvent() does not draw this text, the title label does; Qt takes a button's text as its
    // accessible name.
    setText(title);
    const bool destructive = role == Role::Destructive;
    m_symbol = new SymbolView(systemImage, 11, this);
    m_symbol->setColor(destructive ? Theme::danger : Theme::textFaint);
    // Fills in `m_title` and `m_description` through the pointers, so it has to run before
    // passClicks() reads them.
    SettingsRow::lay(this, title, description, destructive ? Theme::danger : Theme::textPrimary, m_symbol, &m_title,
                     &m_description);
    passClicks({m_title, m_description, m_symbol});
}

void SettingsButtonRow::setHovered(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    update();
}

void SettingsButtonRow::paintEvent(QPaintEvent*)
{
    if (!m_hovering)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath fill;
    fill.addRect(QRectF(rect()));
    // The row is a plain rectangle, so its fill would stick out at the card's rounded corners
    // without the cut. An empty shape means there is nothing to cut to, and the whole rectangle is
    // filled.
    const QPainterPath card = SettingsCard::innerShapeFor(this);
    if (!card.isEmpty())
        fill = fill.intersected(card);
    painter.fillPath(fill, Theme::surfaceHi.on(this));
}

void SettingsButtonRow::enterEvent(QEnterEvent* event)
{
    LaidOutButton::enterEvent(event);
    setHovered(true);
}

void SettingsButtonRow::leaveEvent(QEvent* event)
{
    LaidOutButton::leaveEvent(event);
    setHovered(false);
}
