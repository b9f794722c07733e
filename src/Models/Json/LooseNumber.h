#pragma once

#include <QJsonObject>
#include <QStringView>

#include <optional>

// Lenient reading of one numeric member of a record. The service sends counts, amounts
// and shares as JSON numbers with or without a fraction, and now and then as numeric
// text. These readers never throw: whatever does not read as a number gives no value,
// so one odd member never makes its record unreadable. The caller picks the fallback.
namespace LooseNumber {

// A whole number: an exact JSON integer; a JSON number in the 64-bit range, rounded
// toward zero; or text holding a decimal integer ("+42", "-7") or, failing that, a
// number as C's strtod reads it in the C locale ("4.2e1", "0x10"), rounded toward
// zero. Text must be consumed whole and may not begin with white space. Values that
// are not finite or lie outside the 64-bit signed range give no value; a decimal integer
// is read exactly, and a number in another form must lie strictly inside the range once
// read as a double (near a bound one double stands for many numbers, some outside).
std::optional<qint64> toInt(const QJsonObject& object, QStringView key);

// A floating-point number: any JSON number, or text read as strtod reads it in the C
// locale and consumed whole ("3.5", "1e3", "inf"; not "3,5" nor " 3.5").
std::optional<double> toDouble(const QJsonObject& object, QStringView key);

// The text readers on their own (the last steps of the two readers above).
std::optional<qint64> intFromText(QStringView text);
std::optional<double> doubleFromText(QStringView text);

} // namespace LooseNumber
