#pragma once

#include <QWidget>

#include <functional>
#include <optional>

// The side panel's leading edge: a strip the whole height of the panel with a hairline in
// its middle and the left-right resize cursor. Dragging it sideways (from a 1-point movement
// on, measured in the window) reports the width the drag asks for, the panel's width at the
// drag's start less the drag's translation.
class SidePanelResizeHandle : public QWidget {
    Q_OBJECT
public:
    static constexpr int stripWidth = 7;

    // `currentWidth` gives the panel's width when a drag starts; `resized` takes each width a
    // drag asks for, unclamped.
    SidePanelResizeHandle(std::function<double()> currentWidth, std::function<void(double)> resized,
                          QWidget* parent = nullptr);

    bool isDragging() const { return m_dragStartWidth.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<double()> m_currentWidth;
    std::function<void(double)> m_resized;
    std::optional<double> m_pressX;
    std::optional<double> m_dragStartWidth;
};
