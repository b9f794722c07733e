#pragma once

#include "Net/Http/JSONValue.h"

#include <QString>

#include <optional>

// What the row editor of a knowledge table stores for the text typed into one cell.
namespace ProjectTableCell {

// The text is trimmed of white space and line breaks; nothing left is JSON null. In a
// column of type exactly "number", text that is wholly a decimal number (optional sign,
// fraction and exponent: "42", "-0.5", "1e3") becomes that JSON number; everything else,
// in any column, is stored as the trimmed text ("4 2", "12 kg", "inf", "0x10"). A whole
// number that fits 64 bits keeps every digit.
JSONValue payload(const QString& raw, const std::optional<QString>& type);

} // namespace ProjectTableCell
