#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

// The busy emblem of the creation wizard: a ring in the raised surface colour with an
// accent arc on it, and small stars in its centre. The arc turns once every 0.95 s and the
// stars pulse between 0.9 and 1.12 of their size and half and full opacity, once a second
// each way; with reduced motion (MotionPreference) everything stands still.
class GeneratingLoader : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 56;
    static constexpr double turnSeconds = 0.95;

    explicit GeneratingLoader(QWidget* parent = nullptr);

    bool isAnimating() const { return m_timer.isActive(); }
    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
};
