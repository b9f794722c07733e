#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Models/Memory/ProjectKnowledgeTable.h"

#include <QString>

#include <optional>

// The cells of a knowledge table's rows: how a cell is found, shown and edited, and what the
// row editor stores for the text typed into one.
namespace ProjectTableCell {

// How a column's cells are edited, by its type compared exactly: "checkbox", "number", and
// text for any other type or none.
enum class Kind { text, number, checkbox };
Kind kindOf(const std::optional<QString>& type);

// The value of the column in a row: under the column's id ("" for a column without one),
// else under its name; nothing when neither key is there.
std::optional<JSONValue> lookup(const JSONObject& data, const ProjectKnowledgeTable::Column& column);

// A value as text: a string as it stands; a whole number within 64 bits as its digits ("3"
// for 3.0, "0" for -0.0), any other number in the shortest form that reads back as the same
// double; "true" or "false"; an object or array as compact JSON; "" for null and for what
// cannot be written as JSON.
QString text(const JSONValue& value);

// The text is trimmed of white space and line breaks; nothing left is JSON null. In a
// column of type exactly "number", text that is wholly a decimal number (optional sign,
// fraction and exponent: "42", "-0.5", "1e3") becomes that JSON number; everything else,
// in any column, is stored as the trimmed text ("4 2", "12 kg", "inf", "0x10"). A whole
// number that fits 64 bits keeps every digit.
JSONValue payload(const QString& raw, const std::optional<QString>& type);

} // namespace ProjectTableCell
