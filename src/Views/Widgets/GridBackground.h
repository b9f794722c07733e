#pragma once

#include <QWidget>

// The backdrop of the main window: the page colour (Theme::bg) over the whole area, following
// the appearance. Despite the name it draws no grid.
class GridBackground : public QWidget {
    Q_OBJECT
public:
    explicit GridBackground(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
