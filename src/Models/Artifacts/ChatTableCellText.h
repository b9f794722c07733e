#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QLocale>
#include <QString>

#include <optional>

// The text of one table cell: an em dash for a missing value or null, a string as it
// stands, a number in the locale's decimal format, "Yes" / "No", "Structured value" for an
// object, and the strings of an array joined by ", " (other members left out).
namespace ChatTableCellText {
QString display(const std::optional<JSONValue>& value, const QLocale& locale = QLocale());
} // namespace ChatTableCellText
