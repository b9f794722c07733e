#pragma once

#include "Views/Widgets/Theme.h"

#include <QWidget>

#include <functional>

// The rounded frame of the memory panel's cards and rows: a fill colour inside a 1-point
// soft border of the given corner radius. With a click action, a left click anywhere on
// the frame outside its child controls runs it.
class MemoryCardFrame : public QWidget {
    Q_OBJECT
public:
    MemoryCardFrame(const ThemeColor& fill, qreal radius, std::function<void()> onClick = {},
                    QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ThemeColor m_fill;
    qreal m_radius;
    std::function<void()> m_onClick;
};
