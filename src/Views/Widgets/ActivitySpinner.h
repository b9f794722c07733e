#pragma once

#include <QColor>
#include "Views/Widgets/OnScreenTimer.h"
#include "Views/Widgets/AnimationClock.h"

#include <QWidget>

#include <optional>

// A small indeterminate spinner: twelve spokes turning, the leading one darkest. Drawn in the
// widget's text colour unless a colour is set. It turns only while on screen (OnScreenTimer).
class ActivitySpinner : public QWidget {
    Q_OBJECT
public:
    explicit ActivitySpinner(qreal side = 16, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QSize sizeHint() const override;
    bool isSpinning() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_side;
    std::optional<QColor> m_color;
    OnScreenTimer m_timer;
    AnimationClock m_clock;
};
