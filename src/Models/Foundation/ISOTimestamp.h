#pragma once

#include <QDateTime>
#include <QStringView>

#include <optional>

// The service's instants: ISO 8601 internet date-times (RFC 3339), as
//   2025-03-07T09:30:00Z, 2025-03-07T09:30:00.250+02:00, 2025-03-07T09:30:00-05:00
namespace ISOTimestamp {

// The instant named by the text, in UTC; nothing for any other text.
//
// Read are exactly: a four-digit year, two-digit month and day joined by "-", "T",
// two-digit hours, minutes and seconds joined by ":", an optional fraction ("." and one
// or more digits, kept to the millisecond, further digits dropped), and "Z" or an
// offset "+hh:mm" / "-hh:mm". Nothing is trimmed; a date alone, a missing zone, a blank
// for the "T", lower-case "t" or "z" and an offset without its colon give nothing.
// A leap second (":60") reads as the first instant of the next minute.
std::optional<QDateTime> parse(QStringView text);

} // namespace ISOTimestamp
