#pragma once

#include <QString>

// Whether the user asked for reduced motion. Qt reports no such desktop setting, so the
// application keeps its own under "qx-reduce-motion" (false unless set); with it on,
// busy emblems and pulses stand still.
namespace MotionPreference {

inline const QString reduceMotionKey = QStringLiteral("qx-reduce-motion");

bool reduceMotion();
void setReduceMotion(bool reduce);

} // namespace MotionPreference
