/*
 * Fills the whole widget with the background colour, as the opaque-paint attribute set in the
 * constructor requires.
 */
#include "Views/SettingsWindowView.h"

#include "Views/Theme.h"

#include <QPainter>

SettingsWindowView::SettingsWindowView(SessionViewModel& session, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SettingsWindowView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::bg.on(this));
}
