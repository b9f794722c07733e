#pragma once

#include <QAbstractButton>

#include <initializer_list>

// A button drawn by the widgets inside it: its layout gives its size (its height follows its
// width, so wrapped text inside it keeps every line), a click anywhere on it counts, the labels
// inside keep their own colours, and the pointer turns into a hand over it. A subclass adds its
// children to its layout, lets their clicks through (passClicks) and paints what lies under them.
class LaidOutButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit LaidOutButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    // Clicks on these children reach the button (null entries are skipped).
    static void passClicks(std::initializer_list<QWidget*> children);
    // Nothing of its own: the children draw the button.
    void paintEvent(QPaintEvent* event) override;
};
