#pragma once

#include <QColor>
#include "Views/Widgets/OnScreenTimer.h"
#include "Views/Widgets/AnimationClock.h"

#include <QFont>
#include <QRegion>
#include <QWidget>

#include <functional>

// The launch screen while the session settles: the brand orb growing in and pulsing with a
// glow, the word "VARNEL" and a thin indeterminate bar fading in below it, on the page colour.
class SplashView : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb defaultBrandPurple = 0x9A6BFF;
    static constexpr qreal orbSize = 96.0;

    explicit SplashView(QColor brandPurple = QColor::fromRgb(defaultBrandPurple), QWidget* parent = nullptr);

    // Seconds since the splash was first shown; the animations are drawn from it.
    using Clock = std::function<qreal()>;
    void setClock(Clock clock);

    // Everything that moves, at one moment.
    struct Frame {
        qreal orbScale;    // 0.78 → 1 (a spring)
        qreal orbOpacity;  // 0 → 1 with the same spring
        qreal glowOpacity; // 0.18 ↔ 0.55
        qreal glowRadius;  // 12 ↔ 28
        qreal wordOpacity; // 0 → 1 after 0.35 s
        qreal wordOffset;  // 6 → 0 points downwards
        qreal barX;        // the bar pill's offset
    };
    static Frame frameAt(qreal seconds);

    bool isAnimating() const { return m_timer.isActive(); }
    // What the animation changes: the orb with its glow and shadow, and the word and the bar
    // below it. Each frame repaints this alone, not the whole window.
    QRegion animatedArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Layout {
        QFont font;
        QRectF orbBox;
        QRectF word;
        QPointF wordOrigin;
        QRectF track;
    };
    Layout layout() const;
    qreal now() const;

    QColor m_brandPurple;
    Clock m_clock;
    AnimationClock m_elapsed;
    OnScreenTimer m_timer;
};
