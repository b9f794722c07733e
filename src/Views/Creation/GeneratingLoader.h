#pragma once

#include "Views/Widgets/OnScreenTimer.h"
#include "Views/Widgets/AnimationClock.h"

#include <QWidget>

// The busy emblem of the creation wizard: a 58-point ring in the raised surface colour with
// an accent arc on the first 30 % of it, fading in along its length, and small stars in its
// centre. From the moment it comes on screen the arc turns once every 0.95 s and the stars
// grow from 0.9 to 1.12 of their size and from half to full opacity over a second, then
// back, without end, redrawn only while on screen (OnScreenTimer); shown again, it starts
// afresh. With reduced motion (MotionPreference)
// it shows a still progress indicator in the accent colour instead and runs nothing.
class GeneratingLoader : public QWidget {
    Q_OBJECT
public:
    static constexpr int ringDiameter = 58;
    static constexpr int lineWidth = 3;
    static constexpr double arcFraction = 0.3;
    static constexpr double turnSeconds = 0.95;
    static constexpr double pulseSeconds = 1.0;

    explicit GeneratingLoader(QWidget* parent = nullptr);

    // Running: shown without reduced motion and on screen.
    bool isAnimating() const { return m_timer.isActive(); }
    // True when it came on screen with reduced motion: the still indicator stands in.
    bool showsStillIndicator() const { return m_still; }
    QSize sizeHint() const override { return {side(), side()}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static constexpr int side() { return ringDiameter + lineWidth; }
    void paintStillIndicator(QPainter& painter) const;

    OnScreenTimer m_timer;
    AnimationClock m_clock;
    bool m_still = false;
};
