#pragma once

#include <QString>
#include <QTimeZone>

#include <optional>

// Service timestamps in short form for settings rows (audit, recordings, plans, charges).
namespace SettingsDate {

// "5 Jan, 14:03": day without a leading zero, abbreviated month, 24-hour time, in the
// user's locale and local time. A missing or empty text gives "—"; text that is not an
// internet date-time (with or without a fraction of a second) comes back unchanged.
QString shortText(const std::optional<QString>& text);
// The same in the given time zone instead of local time.
QString shortText(const std::optional<QString>& text, const QTimeZone& zone);

} // namespace SettingsDate
