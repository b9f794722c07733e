/*
 * Converts dollars to tokens and writes them with the diamond sign, in a fixed US English format.
 */
#include "Models/Billing/TokenFormat.h"

#include <QLocale>

#include <cmath>

namespace TokenFormat {

QString diamonds(double usd)
{
    static const QString sign = QStringLiteral("\u25C6 ");
    const double tokens = std::round(usd * tokensPerDollar);
    // Checked before the cast, which is undefined for a double outside the range. A value that is
    // not a number fails both comparisons and gets the dash as well.
    if (!(tokens >= -9223372036854775808.0 && tokens < 9223372036854775808.0))
        return sign + QStringLiteral("\u2014");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return sign + english.toString(qint64(tokens));
}

} // namespace TokenFormat
