#pragma once

#include <QString>

#include <chrono>
#include <optional>

// What the generating step shows while a draft is generated, estimated from the elapsed time
// alone: the job's own status is never read. Five stages end at 10, 30, 65 and 110 s (the
// last never ends); the percentage follows 1 − e^(−t/85), rounded, and stops at 96; the
// readout is minutes and seconds, the minutes never wrapped into hours.
namespace GenerationEstimate {

inline constexpr int stageCount = 5;
inline constexpr double stageEnds[] = {10, 30, 65, 110};
inline constexpr double timeConstantSeconds = 85;
inline constexpr int percentCap = 96;
// The step is drawn again this often.
inline constexpr std::chrono::milliseconds redrawInterval{500};

// Seconds from `startedAt` to `now`; 0 without a start or when the start lies ahead.
double elapsedSeconds(std::optional<std::chrono::steady_clock::time_point> startedAt,
                      std::chrono::steady_clock::time_point now);
// 0 to 4: how many stage ends the elapsed time has reached.
int currentStage(double elapsed);
int percent(double elapsed);
// "0:07", "12:30", "60:00".
QString readout(double elapsed);

} // namespace GenerationEstimate
