#pragma once

#include <QAbstractButton>

// An on/off switch: a 34 × 20 track, `green` when on and `border` when off, with a white knob
// at the end the position names. Checkable; a click or Space (it takes focus by Tab and
// click, drawn with an accent ring) flips it and emits toggled() and clicked(). A holder that
// keeps the state elsewhere sets it back with setChecked() after a flip it did not take.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int trackWidth = 34;
    static constexpr int trackHeight = 20;

    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
