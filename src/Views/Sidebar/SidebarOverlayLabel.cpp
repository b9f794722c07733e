/*
 * Colours its text by writing the theme token into its own palette, and does so again whenever the
 * palette changes.
 */
#include "Views/Sidebar/SidebarOverlayLabel.h"

#include <QEvent>

SidebarOverlayLabel::SidebarOverlayLabel(QWidget* parent)
    : PlainLabel(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
}

void SidebarOverlayLabel::setToken(const ThemeColor& token)
{
    m_token = token;
    apply();
}

void SidebarOverlayLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !m_applying)
        apply();
}

void SidebarOverlayLabel::apply()
{
    // setPalette itself raises a PaletteChange event; the flag keeps changeEvent from calling
    // apply again in an endless loop.
    m_applying = true;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, m_token.on(this));
    setPalette(p);
    m_applying = false;
}
