// The loose number readers. A decimal integer reads as exactly its value when that lies
// in the 64-bit range, and as nothing otherwise; any other text reads as a whole number
// only when strtod's reading of it lies strictly inside the range, rounded toward zero.
// A member that is text reads as the text does.
#include "FuzzInput.h"
#include "Models/Json/LooseNumber.h"

#include <QJsonObject>

#include <cmath>

using FuzzInput::require;

namespace {

// The digits of a decimal integer without its sign and leading zeros ("0" for zero),
// and its sign; absent when the text is not one.
std::optional<std::pair<bool, QString>> decimal(const QString& text)
{
    qsizetype i = 0;
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        i = 1;
    if (i == text.size())
        return std::nullopt;
    for (qsizetype j = i; j < text.size(); ++j)
        if (text[j] < u'0' || text[j] > u'9')
            return std::nullopt;
    while (i + 1 < text.size() && text[i] == u'0')
        ++i;
    return std::pair{negative, text.sliced(i)};
}

// Whether digits (no leading zeros) name a magnitude of at most `bound` (digits too).
bool atMost(const QString& digits, QLatin1String bound)
{
    return digits.size() < bound.size() || (digits.size() == bound.size() && digits <= bound);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    const std::optional<qint64> whole = LooseNumber::intFromText(text);
    const std::optional<double> real = LooseNumber::doubleFromText(text);

    if (const auto number = decimal(text)) {
        const auto& [negative, digits] = *number;
        const bool inRange = atMost(digits, negative ? QLatin1String("9223372036854775808")
                                                     : QLatin1String("9223372036854775807"));
        require(whole.has_value() == inRange);
        if (whole)
            require(QString::number(*whole) == (negative && digits != u"0" ? u'-' + digits : digits));
    } else if (whole) {
        // Any other form goes through strtod.
        require(real.has_value() && std::isfinite(*real));
        require(*real > -9223372036854775808.0 && *real < 9223372036854775808.0);
        require(*whole == qint64(std::trunc(*real)));
    } else if (real && std::isfinite(*real)) {
        require(!(*real > -9223372036854775808.0 && *real < 9223372036854775808.0));
    }

    // Text in a record reads as the text does.
    const QJsonObject record{{QStringLiteral("v"), text}};
    require(LooseNumber::toInt(record, u"v") == whole);
    const auto member = LooseNumber::toDouble(record, u"v");
    require(member.has_value() == real.has_value());
    require(!member || std::isnan(*member) || *member == *real);
    return 0;
}
