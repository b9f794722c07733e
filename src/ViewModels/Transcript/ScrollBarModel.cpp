/*
 * Turns scroll measurements into clamped fractions, storing each new value before its change
 * signal goes out.
 */
#include "ViewModels/Transcript/ScrollBarModel.h"

#include <algorithm>
#include <cmath>

void ScrollBarModel::apply(const ScrollMetrics& metrics, double viewportHeight)
{
    const double excess = metrics.content - viewportHeight;
    const bool scrollable = excess > scrollableExcess;
    if (scrollable != m_scrollable) {
        m_scrollable = scrollable;
        Q_EMIT scrollableChanged();
    }
    // Content that fits keeps its last fractions; past this point excess is above 24, so dividing
    // by it is sound.
    if (!scrollable)
        return;
    const double progress = std::clamp(metrics.offset / excess, 0.0, 1.0);
    if (std::abs(progress - m_progress) > threshold) {
        m_progress = progress;
        Q_EMIT progressChanged();
    }
    // A 600-point viewport over 20000 points gives 0.03, raised to 0.06.
    const double thumb = std::clamp(viewportHeight / metrics.content, minimumThumb, 1.0);
    if (std::abs(thumb - m_thumb) > threshold) {
        m_thumb = thumb;
        Q_EMIT thumbChanged();
    }
}

void ScrollBarModel::setBottomGap(double gap)
{
    if (gap == m_bottomGap)
        return;
    m_bottomGap = gap;
    Q_EMIT bottomGapChanged();
}
