#include "Models/Knowledge/ProjectTableCell.h"

#include "Models/Json/LooseNumber.h"

#include <QRegularExpression>

#include <cmath>

namespace ProjectTableCell {

namespace {

// Decimal notation only: the number parser would also take "inf", "nan" and hexadecimal,
// which either cannot be written as JSON numbers or were not meant as numbers.
const QRegularExpression& decimalNumber()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\A[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?\z)"));
    return pattern;
}

std::optional<JSONValue> number(const QString& text)
{
    if (!decimalNumber().match(text).hasMatch())
        return std::nullopt;
    const bool whole = !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))
        && !text.contains(QLatin1Char('E'));
    if (whole) {
        if (const auto exact = LooseNumber::intFromText(text))
            return JSONValue(*exact);
    }
    const auto value = LooseNumber::doubleFromText(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt; // "1e999" overflows: kept as text
    return JSONValue(*value);
}

} // namespace

JSONValue payload(const QString& raw, const std::optional<QString>& type)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return JSONValue();
    if (type && *type == QLatin1String("number")) {
        if (auto value = number(text))
            return *value;
    }
    return JSONValue(text);
}

} // namespace ProjectTableCell
