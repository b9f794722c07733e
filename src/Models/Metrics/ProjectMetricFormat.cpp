#include "Models/Metrics/ProjectMetricFormat.h"

#include <QLocale>

#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <cmath>

namespace {

using icu::number::NumberFormatter;
using icu::number::Precision;

bool isWhole(double value)
{
    return std::isfinite(value) && value == std::trunc(value);
}

// The user's locale in ICU's terms; Qt's neutral "C" locale is ICU's neutral root (ICU would
// otherwise read "C" as POSIX, which groups no digits).
icu::Locale userLocale()
{
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return icu::Locale::getRoot();
    return icu::Locale(locale.name().toLatin1().constData());
}

QString shown(const icu::number::LocalizedNumberFormatter& formatter, double value)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::FormattedNumber formatted = formatter.formatDouble(value, status);
    if (U_FAILURE(status))
        return {};
    const icu::UnicodeString text = formatted.toString(status);
    if (U_FAILURE(status))
        return {};
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace

namespace ProjectMetricFormat {

QString decimal(double value)
{
    const auto formatter = NumberFormatter::withLocale(userLocale()).roundingMode(UNUM_ROUND_HALFEVEN);
    QString text;
    if (isWhole(value))
        text = shown(formatter.precision(Precision::integer()), value);
    else
        text = shown(formatter.precision(Precision::maxFraction(2)), value);
    if (!text.isEmpty())
        return text;
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString money(double value, const QString& currencyCode)
{
    const QString code = currencyCode.isEmpty() ? QStringLiteral("USD") : currencyCode;
    if (code.size() != 3)
        return decimal(value);
    UErrorCode status = U_ZERO_ERROR;
    const icu::CurrencyUnit unit(reinterpret_cast<const char16_t*>(code.utf16()), status);
    if (U_FAILURE(status))
        return decimal(value);
    const auto formatter = NumberFormatter::withLocale(userLocale()).unit(unit).roundingMode(UNUM_ROUND_HALFEVEN);
    QString text;
    if (isWhole(value))
        text = shown(formatter.precision(Precision::integer()), value);
    else
        text = shown(formatter.precision(Precision::currency(UCURR_USAGE_STANDARD)), value);
    return text.isEmpty() ? decimal(value) : text;
}

} // namespace ProjectMetricFormat
