#include "Models/Foundation/SettingsDate.h"

#include "Models/Foundation/ISOTimestamp.h"

#include <QLocale>

namespace SettingsDate {
namespace {

QString format(const std::optional<QString>& text, const std::optional<QTimeZone>& zone)
{
    if (!text || text->isEmpty())
        return QStringLiteral("\u2014");
    const auto instant = ISOTimestamp::parse(*text);
    if (!instant)
        return *text;
    const QDateTime shown = zone ? instant->toTimeZone(*zone) : instant->toLocalTime();
    return QLocale().toString(shown, QStringLiteral("d MMM, HH:mm"));
}

} // namespace

QString shortText(const std::optional<QString>& text)
{
    return format(text, std::nullopt);
}

QString shortText(const std::optional<QString>& text, const QTimeZone& zone)
{
    return format(text, zone);
}

} // namespace SettingsDate
