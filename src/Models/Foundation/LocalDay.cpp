#include "Models/Foundation/LocalDay.h"

#include "Models/Foundation/ISOTimestamp.h"

#include <QLocale>

namespace LocalDay {

QDate of(const QDateTime& instant)
{
    return instant.toLocalTime().date();
}

QDate of(const QDateTime& instant, const QTimeZone& zone)
{
    return instant.toTimeZone(zone).date();
}

QString key(const QDate& day)
{
    return QLocale::c().toString(day, QStringLiteral("yyyy-MM-dd"));
}

QString key(const QDateTime& instant)
{
    return key(of(instant));
}

QString key(const QDateTime& instant, const QTimeZone& zone)
{
    return key(of(instant, zone));
}

QString heading(const QDate& day, int offset)
{
    if (offset == 0)
        return QStringLiteral("Today");
    if (offset == 1)
        return QStringLiteral("Tomorrow");
    return QLocale().toString(day, QStringLiteral("dddd, d MMM"));
}

QString clockOrDay(QStringView timestamp, const QDateTime& now, const QLocale& locale, const QTimeZone& zone)
{
    const std::optional<QDateTime> moment = ISOTimestamp::parse(timestamp);
    if (!moment)
        return {};
    const QDateTime local = moment->toTimeZone(zone);
    const bool today = local.date() == now.toTimeZone(zone).date();
    return locale.toString(local, today ? QStringLiteral("HH:mm") : QStringLiteral("d MMM"));
}

} // namespace LocalDay

QString LocalDay::timeOfDay(const QDateTime& instant)
{
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return locale.toString(instant.toLocalTime().time(), QStringLiteral("HH:mm"));
    return locale.toString(instant.toLocalTime().time(), QLocale::ShortFormat);
}

QString LocalDay::dayAndMonth(const QDateTime& instant, const QLocale& locale)
{
    return locale.toString(instant.toLocalTime(), QStringLiteral("d MMM"));
}

QString LocalDay::dayAndMonth(const QDateTime& instant, const QLocale& locale, const QTimeZone& zone)
{
    return locale.toString(instant.toTimeZone(zone), QStringLiteral("d MMM"));
}
