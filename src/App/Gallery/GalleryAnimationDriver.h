#pragma once

#include <QAnimationDriver>

// The clock of Qt's animations (QPropertyAnimation, QVariantAnimation and the like) while the
// gallery runs: it stands still until the gallery moves it on, so every animation is at the
// same point of its course in every run when the picture is taken.
class GalleryAnimationDriver : public QAnimationDriver {
public:
    using QAnimationDriver::QAnimationDriver;

    // Moves the animations' time on by `ms` in frames of 16 ms, handling the events each
    // frame posts, so animations that start others on finishing run on as well.
    void runFor(int ms);

    qint64 elapsed() const override { return m_elapsed; }

private:
    qint64 m_elapsed = 0;
};
