/*
 * Climbs through nested popups to the window beneath them; null gives null, and a popup without a
 * parent is returned itself.
 */
#include "Views/Widgets/DialogHost.h"

#include <QWidget>

namespace DialogHost {

QWidget* of(QWidget* widget)
{
    QWidget* own = widget ? widget->window() : nullptr;
    while (own && own->windowType() == Qt::Popup && own->parentWidget())
        own = own->parentWidget()->window();
    return own;
}

} // namespace DialogHost
