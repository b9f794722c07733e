#pragma once

#include "Models/Transcript/ScrollMetrics.h"

#include <QObject>

// The transcript's scroll position as the tick bar, the near-bottom tracking and the tail
// scrolling read it: the scrolled fraction, the visible fraction, whether the content
// scrolls at all (more than 24 points taller than the viewport) and how far the content's
// bottom lies below the viewport. It is fed on every scroll frame, so fractions change
// only by more than 0.001 and `scrollable` only on a real change: sub-pixel noise wakes
// no observer.
class ScrollBarModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(double thumb READ thumb NOTIFY thumbChanged)
    Q_PROPERTY(bool scrollable READ scrollable NOTIFY scrollableChanged)
    Q_PROPERTY(double bottomGap READ bottomGap NOTIFY bottomGapChanged)
public:
    static constexpr double scrollableExcess = 24;
    static constexpr double threshold = 0.001;
    static constexpr double minimumThumb = 0.06;

    using QObject::QObject;

    double progress() const { return m_progress; }
    double thumb() const { return m_thumb; }
    bool scrollable() const { return m_scrollable; }
    double bottomGap() const { return m_bottomGap; }

    // A new measurement with the viewport's height.
    void apply(const ScrollMetrics& metrics, double viewportHeight);
    void setBottomGap(double gap);

Q_SIGNALS:
    void progressChanged();
    void thumbChanged();
    void scrollableChanged();
    void bottomGapChanged();

private:
    double m_progress = 1;
    double m_thumb = 1;
    bool m_scrollable = false;
    double m_bottomGap = 0;
};
