#include "Models/Text/PlainNumber.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace PlainNumber {

QString whole(double value)
{
    const double cut = std::trunc(value);
    if (cut >= -9223372036854775808.0 && cut < 9223372036854775808.0)
        return QString::number(qint64(cut));
    return fixed(cut, 0);
}

QString fixed(double value, int decimals)
{
    // The longest text: 309 digits before the point of the largest double, a sign, the
    // point and the decimals.
    char digits[400];
    const int places = decimals < 0 ? 0 : decimals > 60 ? 60 : decimals;
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, places);
    if (error != std::errc())
        return QStringLiteral("nan");
    return QString::fromLatin1(digits, end - digits);
}

} // namespace PlainNumber
