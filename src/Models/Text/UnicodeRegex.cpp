/*
 * Compiles patterns with Unicode properties and searches texts with them.
 */
#include "Models/Text/UnicodeRegex.h"

namespace UnicodeRegex {

QRegularExpression compile(const QString& pattern, bool ignoreCase)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (ignoreCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression re(pattern, options);
    // Prepares the pattern now, so that the first match does not pay for it.
    re.optimize();
    return re;
}

bool found(const QRegularExpression& re, const QString& text)
{
    // Tested first because Qt warns when an invalid expression is matched.
    return re.isValid() && re.match(text).hasMatch();
}

} // namespace UnicodeRegex
