/*
 * Turns elapsed seconds into the stage, percentage and clock text, each a pure function of its
 * arguments.
 */
#include "ViewModels/Creation/GenerationEstimate.h"

#include "ViewModels/Voice/VoiceInputModel.h"

#include <algorithm>
#include <cmath>

namespace GenerationEstimate {

double elapsedSeconds(std::optional<std::chrono::steady_clock::time_point> startedAt,
                      std::chrono::steady_clock::time_point now)
{
    if (!startedAt)
        return 0;
    const double seconds = std::chrono::duration<double>(now - *startedAt).count();
    return std::max(0.0, seconds);
}

int currentStage(double elapsed)
{
    // An end counts once reached: 9.9 s gives 0, 10 s gives 1, and 110 s or more gives 4.
    return int(std::count_if(std::begin(stageEnds), std::end(stageEnds), [elapsed](double end) { return end <= elapsed; }));
}

int percent(double elapsed)
{
    // At 85 s this is 63.2, shown as 63; a negative time counts as 0.
    const double raw = (1 - std::exp(-std::max(0.0, elapsed) / timeConstantSeconds)) * 100;
    return std::min(percentCap, int(std::lround(raw)));
}

QString readout(double elapsed)
{
    return VoiceInputModel::clockText(elapsed);
}

} // namespace GenerationEstimate
