/*
 * Guards `applyTheme()` against re-entry: a palette set inside it sends PaletteChange straight
 * back to `changeEvent`, where `m_applying` stops a second run.
 */
#include "Views/Widgets/ThemedDialog.h"

#include <QEvent>

void ThemedDialog::retheme()
{
    if (m_applying)
        return;
    m_themed = true;
    m_applying = true;
    applyTheme();
    m_applying = false;
}

void ThemedDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (m_themed && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        retheme();
}
