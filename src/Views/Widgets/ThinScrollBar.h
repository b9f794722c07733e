#pragma once

#include <QScrollBar>

// The application's own scroll bar for text that scrolls inside a field or a panel: a thin
// rounded handle over a clear track, without arrow buttons, 8 points across. The handle is
// `textFaint` at half strength, full strength while pressed or hovered; it follows the
// appearance.
class ThinScrollBar : public QScrollBar {
    Q_OBJECT
public:
    static constexpr int thickness = 8;

    explicit ThinScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();
};
