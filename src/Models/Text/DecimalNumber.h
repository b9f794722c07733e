#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QString>

#include <optional>

// Numbers typed as decimal text and numbers written back as text, alike wherever a field
// holds one (a table cell, a money limit).
namespace DecimalNumber {

// The text as a number when it is wholly decimal notation: an optional sign, digits with an
// optional fraction ("5", "5.", ".5") and an optional exponent ("1e3"); nothing before or
// after it. Hexadecimal, "inf", "nan", group separators ("1,000") and a value that overflows
// ("1e999") read as nothing. A whole number without point or exponent that fits 64 bits
// keeps every digit; any other is a double.
std::optional<JSONValue> read(const QString& text);

// A number as text: a whole value within 64 bits as its digits ("3" for 3.0, "0" for -0.0);
// any other in the shortest form that reads back as the same double ("250.75", "1e+19");
// "inf", "-inf" and "nan" for what is not finite.
QString text(double value);
// The same for a JSON number, whose whole values keep every digit; "" for anything else.
QString text(const JSONValue& number);

} // namespace DecimalNumber
