/*
 * Keeps the reduced-motion choice in QSettings, read anew at each call and false until stored.
 */
#include "ViewModels/Shell/MotionPreference.h"

#include <QSettings>

namespace MotionPreference {

bool reduceMotion()
{
    return QSettings().value(reduceMotionKey, false).toBool();
}

void setReduceMotion(bool reduce)
{
    QSettings().setValue(reduceMotionKey, reduce);
}

} // namespace MotionPreference
