#include "Services/Voice/VoiceCapabilityCache.h"

#include <QSettings>
#include <QVariant>

std::optional<bool> VoiceCapabilityCache::lastKnown()
{
    const QVariant stored = QSettings().value(settingsKey);
    if (!stored.isValid())
        return std::nullopt;
    // The INI and native formats give a Boolean back as text.
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    const QString text = stored.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

void VoiceCapabilityCache::store(bool available)
{
    QSettings().setValue(settingsKey, available);
}
