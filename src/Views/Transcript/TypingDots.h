#pragma once

#include "Views/Widgets/OnScreenTimer.h"
#include "Views/Widgets/AnimationClock.h"

#include <QWidget>

// The indicator of a reply being written: three 7-point dots in the typing-dot colour that
// stretch upright (to 2.3 times their height) and shrink back (to 0.7) one after another.
// Its height stays fixed, so the pulsing never moves the layout around it. It moves only
// while on screen (OnScreenTimer), not while scrolled out of sight.
class TypingDots : public QWidget {
    Q_OBJECT
public:
    static constexpr int dotCount = 3;
    static constexpr qreal dotSide = 7.0;
    static constexpr qreal spacing = 5.0;
    static constexpr qreal restScale = 0.7;
    static constexpr qreal stretchScale = 2.3;
    static constexpr qreal halfPeriod = 0.5;  // seconds, one way
    static constexpr qreal stagger = 0.2;     // seconds between dots

    explicit TypingDots(QWidget* parent = nullptr);

    // The vertical scale of dot `index` `seconds` after the indicator came on screen.
    static qreal dotScale(int index, qreal seconds);

    bool isAnimating() const { return m_timer.isActive(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    OnScreenTimer m_timer;
    AnimationClock m_clock;
    bool m_started = false;
};
