/*
 * Turns raw timestamp texts into local-time labels, a short one and a full one. Both go through
 * cachedLabel(), which looks up the raw text, and on a miss parses, converts to local time,
 * formats and stores. Parsing tries the ISO form first and the database form second.
 */
#include "Models/Chat/ChatTimestamp.h"

#include "Models/Foundation/BoundedCache.h"
#include "Models/Foundation/ISOTimestamp.h"

#include <QLocale>
#include <QRegularExpression>

namespace ChatTimestamp {

namespace {

using LabelCache = BoundedCache<QString, QString>;

LabelCache& shortCache()
{
    static LabelCache cache(cacheCountLimit, cacheCostLimit);
    return cache;
}

LabelCache& fullCache()
{
    // Kept apart from the short cache because both use the raw text as key, and one would return
    // the other's labels.
    static LabelCache cache(cacheCountLimit, cacheCostLimit);
    return cache;
}

// "yyyy-MM-dd HH:mm:ss" and an offset "+hhmm" / "+hh:mm".
std::optional<QDateTime> parseDatabaseForm(const QString& raw)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2})([+-])(\d{2}):?(\d{2})$)"));
    const QRegularExpressionMatch m = re.match(raw);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    const int offsetHours = m.captured(8).toInt();
    const int offsetMinutes = m.captured(9).toInt();
    // The pattern checks only digit counts, so a month of 13 or an hour of 25 gets this far and is
    // refused here.
    if (!date.isValid() || !time.isValid() || offsetHours > 23 || offsetMinutes > 59)
        return std::nullopt;
    const int sign = m.captured(7) == QLatin1String("-") ? -1 : 1;
    // The offset is in seconds east of UTC: "2024-03-01 01:30:00+02:00" has 7200 and becomes 23:30
    // on 29 February in UTC.
    const QDateTime at(date, time, Qt::OffsetFromUTC, sign * (offsetHours * 3600 + offsetMinutes * 60));
    return at.toUTC();
}

// The locale's medium date: its long date without the weekday, months abbreviated.
QString mediumDatePattern(const QLocale& locale)
{
    QString pattern = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral(R"(dddd[,.]?\s*)"));
    // For example "dddd, MMMM d, yyyy" loses its weekday and comma here and ends as "MMM d, yyyy".
    pattern.remove(weekday);
    pattern.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return pattern.trimmed();
}

template <class Format>
std::optional<QString> cachedLabel(LabelCache& cache, const std::optional<QString>& raw, Format format)
{
    if (!raw || raw->isEmpty())
        return std::nullopt;
    if (std::optional<QString> hit = cache.find(*raw))
        return hit;
    const std::optional<QDateTime> at = parse(*raw);
    // A failed parse is not cached, so the same unreadable text is parsed again on each call.
    if (!at)
        return std::nullopt;
    // The label is fixed in the time zone of this moment; a later change of zone shows only once
    // the entry has left the cache.
    const QString text = format(at->toLocalTime());
    cache.insert(*raw, text, entryCost(*raw, text));
    return text;
}

} // namespace

std::optional<QDateTime> parse(const QString& raw)
{
    if (std::optional<QDateTime> iso = ISOTimestamp::parse(raw))
        return iso;
    return parseDatabaseForm(raw);
}

qint64 entryCost(const QString& raw, const QString& label)
{
    // The floor of 1 keeps an entry from being free. A raw text of 20 ASCII characters with the
    // label "14:05" costs 2 * (20 + 5) = 50.
    return qMax<qint64>(1, 2 * (raw.toUtf8().size() + label.toUtf8().size()));
}

std::optional<QString> label(const std::optional<QString>& raw)
{
    return cachedLabel(shortCache(), raw, [](const QDateTime& local) {
        return QLocale::c().toString(local, QStringLiteral("HH:mm"));
    });
}

std::optional<QString> fullLabel(const std::optional<QString>& raw)
{
    return cachedLabel(fullCache(), raw, [](const QDateTime& local) {
        const QLocale locale;
        return locale.toString(local.date(), mediumDatePattern(locale)) + QStringLiteral(", ")
               + locale.toString(local.time(), QLocale::ShortFormat);
    });
}

qsizetype cachedLabelCount()
{
    return shortCache().count();
}

qsizetype cachedFullLabelCount()
{
    return fullCache().count();
}

void clearCaches()
{
    shortCache().clear();
    fullCache().clear();
}

} // namespace ChatTimestamp
