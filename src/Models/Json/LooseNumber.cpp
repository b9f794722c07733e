#include "Models/Json/LooseNumber.h"

#include "Models/Json/JsonDecode.h"

#include <QByteArray>
#include <QJsonValue>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace LooseNumber {
namespace {

constexpr double lowestInt64 = -9223372036854775808.0; // -2^63, exact in a double
constexpr double int64Bound = 9223372036854775808.0;   // 2^63, the first value out of range

// A value read as a floating-point number, rounded toward zero when it is finite and
// fits the 64-bit signed range.
std::optional<qint64> truncated(double value)
{
    if (!std::isfinite(value) || value < lowestInt64 || value >= int64Bound)
        return std::nullopt;
    return qint64(std::trunc(value));
}

// As truncated(), for a number that strtod read from text. Near either bound one double
// stands for numbers up to 1,024 apart: -2^63 is also what "-9223372036854775809.0" reads
// as, just as 2^63 is what "9223372036854775807.0" reads as. Only values strictly inside
// the range are known to be in it, so both bounds give no value.
std::optional<qint64> truncatedFromText(double value)
{
    if (value <= lowestInt64)
        return std::nullopt;
    return truncated(value);
}

// The white space that strtod would skip in the C locale.
bool isCSpace(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
        return true;
    default:
        return false;
    }
}

// The C locale, whatever locale the application switched the process to (Qt sets
// the user's locale at start, which would make strtod read "3,5" in some of them).
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

// strtod in the C locale; the whole text must be consumed.
std::optional<double> strtodWhole(QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    char* stop = nullptr;
    const double value = strtod_l(begin, &stop, cLocale());
    // A NUL inside the text stops strtod early, so it cannot reach the end either.
    if (stop != end || stop == begin)
        return std::nullopt;
    return value;
}

// Whether a text is a decimal integer: an optional single sign, then one or more ASCII
// digits, and nothing else.
bool isDecimalInteger(QStringView text)
{
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-'))
        text = text.sliced(1);
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The value of a decimal integer (isDecimalInteger), when it is in range.
std::optional<qint64> decimalInteger(QStringView text)
{
    const bool negative = text.front() == u'-';
    if (text.front() == u'+' || negative)
        text = text.sliced(1);
    // Accumulate as a negative number so that the lowest value fits.
    qint64 value = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (const QChar c : text) {
        const int digit = c.unicode() - u'0';
        if (value < (lowest + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    if (value == lowest)
        return std::nullopt;
    return -value;
}

} // namespace

std::optional<qint64> intFromText(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    // A decimal integer is read exactly, and one out of range gives no value: strtod
    // would round "-9223372036854775809" into the range.
    if (isDecimalInteger(text))
        return decimalInteger(text);
    if (isCSpace(text.front()))
        return std::nullopt;
    if (auto value = strtodWhole(text))
        return truncatedFromText(*value);
    return std::nullopt;
}

std::optional<double> doubleFromText(QStringView text)
{
    if (text.isEmpty() || isCSpace(text.front()))
        return std::nullopt;
    return strtodWhole(text);
}

std::optional<qint64> toInt(const QJsonObject& object, QStringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isDouble()) {
        if (auto exact = Json::toInteger(value))
            return exact;
        return truncated(value.toDouble());
    }
    if (value.isString())
        return intFromText(value.toString());
    return std::nullopt;
}

std::optional<double> toDouble(const QJsonObject& object, QStringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isDouble())
        return value.toDouble();
    if (value.isString())
        return doubleFromText(value.toString());
    return std::nullopt;
}

} // namespace LooseNumber
