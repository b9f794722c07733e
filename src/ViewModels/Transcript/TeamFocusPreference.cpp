#include "ViewModels/Transcript/TeamFocusPreference.h"

#include <QSettings>

TeamFocusPreference& TeamFocusPreference::shared()
{
    static TeamFocusPreference preference;
    return preference;
}

bool TeamFocusPreference::isOn() const
{
    return QSettings().value(key, false).toBool();
}

void TeamFocusPreference::setOn(bool on)
{
    if (isOn() == on)
        return;
    QSettings().setValue(key, on);
    Q_EMIT changed();
}
