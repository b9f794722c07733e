#include "Models/Text/DecimalNumber.h"

#include "Models/Json/LooseNumber.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace DecimalNumber {

namespace {

// Decimal notation only: the number parser would also take "inf", "nan" and hexadecimal,
// which either cannot be written as JSON numbers or were not meant as numbers.
const QRegularExpression& decimalNotation()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\A[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?\z)"));
    return pattern;
}

// Exactly representable whole doubles inside the 64-bit range.
std::optional<qint64> wholeWithin64Bits(double value)
{
    if (!std::isfinite(value) || value != std::trunc(value))
        return std::nullopt;
    // 2^63 is exact as a double; everything below it that is whole converts exactly.
    if (value < -9223372036854775808.0 || value >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(value);
}

} // namespace

std::optional<JSONValue> read(const QString& text)
{
    if (!decimalNotation().match(text).hasMatch())
        return std::nullopt;
    const bool whole = !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))
        && !text.contains(QLatin1Char('E'));
    if (whole) {
        if (const auto exact = LooseNumber::intFromText(text))
            return JSONValue(*exact);
    }
    const auto value = LooseNumber::doubleFromText(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return JSONValue(*value);
}

QString text(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    if (const auto whole = wholeWithin64Bits(value))
        return QString::number(*whole);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString text(const JSONValue& number)
{
    if (const std::optional<qint64> whole = number.integerValue())
        return QString::number(*whole);
    if (const std::optional<double> value = number.numberValue())
        return text(*value);
    return {};
}

} // namespace DecimalNumber
