#pragma once

#include <QString>

// The two number formats of a project's metrics and finances, in the user's locale (the
// application's default QLocale): plain figures and amounts of money. Both round half to even.
namespace ProjectMetricFormat {

// Grouped digits with the locale's marks: no fraction for a whole value, else at most two
// digits, no trailing zeros ("12.5", "1,234.57" in English). The shortest plain text of the
// number when the locale's formatter gives nothing.
QString decimal(double value);

// The amount in the locale's currency style with the ISO code's own symbol: no fraction for a
// whole amount ("$1,200"), else the currency's own digits ("$1,200.50", "¥1,200"). An empty
// code is "USD". `decimal` of the value when the formatter gives nothing (an unknown code).
QString money(double value, const QString& currencyCode);

} // namespace ProjectMetricFormat
