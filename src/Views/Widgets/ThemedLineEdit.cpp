/*
 * Writes the theme's text colours into the field's own palette at construction and again on each
 * palette change from outside.
 */
#include "Views/Widgets/ThemedLineEdit.h"

#include "Views/Widgets/Theme.h"

#include <QEvent>

ThemedLineEdit::ThemedLineEdit(const QString& placeholder, const QFont& font, QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText(placeholder);
    setFrame(false);
    setFont(font);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    applyColors();
}

void ThemedLineEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !m_applying)
        applyColors();
}

void ThemedLineEdit::applyColors()
{
    // Raised around `setPalette`, whose PaletteChange arrives before it returns and would
    // otherwise lead back here.
    m_applying = true;
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, Theme::textPrimary.on(this));
    p.setColor(QPalette::PlaceholderText, Theme::textFaint.on(this));
    setPalette(p);
    m_applying = false;
}
