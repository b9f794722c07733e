#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

// Waits until `widget` is on screen and laid out. A widget added to a parent already shown
// comes on screen on the next turn of the event loop, and its layout settles after that;
// until then it may have no size, and a click on it misses. A test clicks a control once it
// is there, as the owner would.
inline void waitUntilShown(QWidget* widget)
{
    QTRY_VERIFY(widget->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}
