#pragma once

#include <QAbstractButton>

// The round "arrow.down" button over the transcript's bottom centre that brings the newest
// message back into view: 32 points across, filled with the raised surface, a 1-point
// border and a soft shadow.
class JumpToLatestButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int side = 32;
    static constexpr int shadowMargin = 8;

    explicit JumpToLatestButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
