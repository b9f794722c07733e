#pragma once

#include <QAbstractButton>

// The round "arrow.down" button over the transcript's bottom centre that brings the newest
// message back into view: 32 points across, filled with the raised surface, a 1-point
// border and a soft shadow. It comes and goes with a fade while sliding in from the bottom
// edge (`shownAmount` runs from 0, gone, to 1, in place; whoever places it moves it by that).
class JumpToLatestButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int side = 32;
    static constexpr int shadowMargin = 8;

    static constexpr int motionMs = 200;

    explicit JumpToLatestButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Shows or hides it in motion; hidden once the motion ends.
    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    qreal shownAmount() const { return m_amount; }

Q_SIGNALS:
    void shownAmountChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_shown = false;
    qreal m_amount = 0;
    class QVariantAnimation* m_motion = nullptr;
};
