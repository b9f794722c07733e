#pragma once

#include <QAbstractButton>

class QHBoxLayout;

// The selectable, hoverable shell of every sidebar row: the content the sidebar puts into
// `contentLayout()`, padded 8 points left and right and 6 top and bottom, on a rounded
// background (radius 11) in the surfaceHi colour while selected, at half strength while
// the pointer is over it, and clear otherwise. The whole padded rectangle is the click
// target; a click emits clicked(). Menus and buttons inside the content take their own
// clicks; texts and pictures let them through to the row.
class SidebarRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit SidebarRow(QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool hover() const { return m_hover; }

    // The row's content, a horizontal row; the caller sets its spacing and extra margins.
    QHBoxLayout* contentLayout() const { return m_content; }

    // The background fill for the state: surfaceHi when selected, surfaceHi at 0.5 when
    // hovered, nothing (transparent) otherwise.
    QColor fill() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHover(bool hover);

    QHBoxLayout* m_content;
    bool m_selected = false;
    bool m_hover = false;
};
