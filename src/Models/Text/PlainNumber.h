#pragma once

#include <QString>

// Numbers written for sentences: plain ASCII digits with "." as the decimal point and a
// leading "-" when negative, no grouping, the same under every locale.
namespace PlainNumber {

// The value cut toward zero: 12.9 gives "12", -2.5 gives "-2". A whole value beyond the
// 64-bit range is written with all its digits; infinity and not-a-number read "inf",
// "-inf" and "nan".
QString whole(double value);

// The value with exactly `decimals` digits after the point, correctly rounded from its
// exact binary value, as printf's "%.Nf" writes it in the C locale: 3.14159 gives "3.14",
// 0.5 gives "0.50".
QString fixed(double value, int decimals);

} // namespace PlainNumber
