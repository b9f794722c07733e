#include "Models/Billing/TokenDisplay.h"

#include <QLocale>

#include <cmath>

namespace TokenDisplay {

QString format(double tokens)
{
    double rounded = std::round(tokens);
    // Not ">= 0" covers the negatives and not-a-number; -0 becomes 0 so no sign shows.
    if (!(rounded >= 0) || rounded == 0)
        rounded = 0;
    QString digits;
    if (std::isinf(rounded))
        digits = QStringLiteral("\u221E");
    else
        digits = QLocale().toString(rounded, 'f', 0);
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    return QStringLiteral("\u25C6 ") + digits;
}

} // namespace TokenDisplay
