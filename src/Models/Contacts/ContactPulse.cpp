/*
 * Chooses the line for a contact by testing the states of its outreach in order of precedence: no
 * activity, a reply that waits, a message written, any other touch. Dates come from shortDate and
 * ages from daysSince; a time that cannot be read makes a state fall through to a later one or
 * lose part of its text. The caller passes `now`, so the clock is not read here.
 */
#include "Models/Contacts/ContactPulse.h"

#include "Models/Foundation/ISOTimestamp.h"
#include "Models/Foundation/LocalDay.h"

#include <QLocale>

std::optional<QString> ContactPulse::shortDate(const std::optional<QString>& timestamp,
                                               const std::optional<QTimeZone>& zone)
{
    if (!timestamp)
        return std::nullopt;
    const std::optional<QDateTime> at = ISOTimestamp::parse(*timestamp);
    if (!at)
        return std::nullopt;
    if (zone)
        return LocalDay::dayAndMonth(*at, QLocale(), *zone);
    return LocalDay::dayAndMonth(*at, QLocale());
}

std::optional<qint64> ContactPulse::daysSince(const std::optional<QString>& timestamp, const QDateTime& now)
{
    if (!timestamp)
        return std::nullopt;
    const std::optional<QDateTime> at = ISOTimestamp::parse(*timestamp);
    if (!at)
        return std::nullopt;
    const qint64 seconds = at->secsTo(now);
    if (seconds < 0)
        return 0;
    // The division drops a day that has only begun, and a day is 86400 seconds, not a calendar
    // date: 604799 seconds give 6, 604800 give 7.
    return seconds / 86400;
}

std::optional<ContactPulse> ContactPulse::of(const std::optional<ProjectContactOutreach>& outreach,
                                             const QDateTime& now, const std::optional<QTimeZone>& zone)
{
    if (!outreach)
        return std::nullopt;
    const ProjectContactOutreach& o = *outreach;
    // All six counters must be zero; a single bounced message is enough to go on to the dated
    // lines.
    if (o.sent == 0 && o.replies == 0 && o.calls == 0 && o.bounced == 0 && o.complained == 0 && o.blocked == 0)
        return ContactPulse{QStringLiteral("Not contacted"), false};
    const std::optional<QString> replied = shortDate(o.lastReplyAt, zone);
    // A waiting reply whose time cannot be read is not announced; the record then falls through to
    // the lines below.
    if (o.waitingReply && replied)
        return ContactPulse{QStringLiteral("They replied ") + *replied + QStringLiteral(" \u2014 your move"), false};
    if (const std::optional<QString> wrote = shortDate(o.lastSentAt, zone)) {
        const QString head = QStringLiteral("Wrote ") + *wrote;
        // Any reply ends the count of silence, so this line is never overdue, even when the date
        // of the reply is unreadable and left out.
        if (o.replies != 0)
            return ContactPulse{replied ? head + QStringLiteral(" \u00B7 last reply ") + *replied : head, false};
        const std::optional<qint64> days = daysSince(o.lastSentAt, now);
        if (!days)
            return ContactPulse{head, false};
        return ContactPulse{head + QStringLiteral(" \u00B7 silent for ") + QString::number(*days) + QStringLiteral(" d"),
                            *days > 6};
    }
    // Reached only when the last sent time is absent or unreadable.
    if (const std::optional<QString> touched = shortDate(o.lastAt, zone))
        return ContactPulse{QStringLiteral("Last touch ") + *touched, false};
    return std::nullopt;
}
