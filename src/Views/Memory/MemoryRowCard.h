#pragma once

#include <QWidget>

#include <functional>

// The frame of a row that opens a memory document: `Theme.bg` inside a 1-point
// `Theme.borderSoft` line along a rounded rectangle of radius 11, clipped to it. A click
// anywhere on it outside its child controls calls `onClick`.
class MemoryRowCard : public QWidget {
    Q_OBJECT
public:
    explicit MemoryRowCard(std::function<void()> onClick, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onClick;
    bool m_pressed = false;
};
