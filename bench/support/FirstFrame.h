#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QSize>
#include <QWidget>

// Shows a window at `size`: its first exposure lays it out and draws it (or a repaint does,
// where the platform exposes nothing), so a benchmark times a screen up to its first frame.
inline void showFirstFrame(QWidget& view, QSize size)
{
    struct PaintCount : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++count;
            return false;
        }
    } painted;
    view.installEventFilter(&painted);
    view.resize(size);
    view.show();
    QApplication::processEvents();
    if (painted.count == 0)
        view.repaint();
    view.removeEventFilter(&painted);
}
