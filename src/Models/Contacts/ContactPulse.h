#pragma once

#include "Models/Contacts/ProjectContactOutreach.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

// The one-line summary of where a project contact's outreach stands: "Not contacted",
// "They replied 7 Mar — your move", "Wrote 3 Mar · silent for 9 d", "Last touch 2 Mar" …
// Overdue (drawn in the danger colour) when the last message went out more than six whole
// days ago and nobody has replied.
struct ContactPulse {
    QString text;
    bool isOverdue = false;

    // The pulse of an outreach record at `now`; none without a record or any readable time.
    // `zone` names the time zone of the dates shown (the user's when absent).
    static std::optional<ContactPulse> of(const std::optional<ProjectContactOutreach>& outreach, const QDateTime& now,
                                          const std::optional<QTimeZone>& zone = std::nullopt);
    // Whole days from the timestamp to `now`, 0 for a time in the future; none when the text
    // is absent or not a timestamp.
    static std::optional<qint64> daysSince(const std::optional<QString>& timestamp, const QDateTime& now);
    // The timestamp's day as "d MMM" in the user's locale ("7 Mar"), in the user's time zone
    // or `zone`; none when absent or not a timestamp.
    static std::optional<QString> shortDate(const std::optional<QString>& timestamp,
                                            const std::optional<QTimeZone>& zone = std::nullopt);

    bool operator==(const ContactPulse&) const = default;
};
