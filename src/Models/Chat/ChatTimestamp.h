#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The time labels of chat messages and cards, from the raw timestamp the service sends
// with a message ("created_at"). Read are, in this order, the first that reads the text
// as it stands (nothing is trimmed):
//   - an internet date-time with fractional seconds: 2025-03-07T09:30:00.250Z
//   - the same without them: 2025-03-07T09:30:00+02:00
//   - the database form, a blank between date and time and a numeric offset:
//     2025-03-07 09:30:00+0000 (the offset may also carry a colon: +00:00)
// Anything else (no zone, a date alone, blanks) gives no label.
//
// Labels are asked for on every drawing of every row, so each raw text is read and
// formatted once and then served from a bounded memo keyed by the raw text. A text that
// cannot be read is not remembered: the next call reads it again. Labels already made
// keep their text when the time zone or locale changes while the application runs.
// Safe to call from any thread.
namespace ChatTimestamp {

inline constexpr qsizetype cacheCountLimit = 2000;
inline constexpr qint64 cacheCostLimit = 262144;

// "HH:mm", 24-hour clock, in the system time zone, whatever the locale.
std::optional<QString> label(const std::optional<QString>& raw);
// Medium date and short time in the user's locale and the system time zone.
std::optional<QString> fullLabel(const std::optional<QString>& raw);

// The instant the text names, or nothing.
std::optional<QDateTime> parse(const QString& raw);

// What an entry costs in its memo: twice the UTF-8 bytes of the raw text and the label, at least 1.
qint64 entryCost(const QString& raw, const QString& label);

// Tests: the memos' sizes, and emptying them.
qsizetype cachedLabelCount();
qsizetype cachedFullLabelCount();
void clearCaches();

} // namespace ChatTimestamp
