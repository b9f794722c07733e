/*
 * Hands the base spinner a resolved colour, so the token is resolved again whenever its outcome
 * may differ.
 */
#include "Views/Widgets/ThemedSpinner.h"

#include <QEvent>

ThemedSpinner::ThemedSpinner(const ThemeColor& token, qreal side, QWidget* parent)
    : ActivitySpinner(side, parent)
    , m_token(token)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setColor(m_token.on(this));
}

void ThemedSpinner::setToken(const ThemeColor& token)
{
    m_token = token;
    setColor(m_token.on(this));
}

void ThemedSpinner::changeEvent(QEvent* event)
{
    ActivitySpinner::changeEvent(event);
    // A new parent can sit under another pinned appearance, so a move counts as well as a palette
    // change.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        setColor(m_token.on(this));
}
