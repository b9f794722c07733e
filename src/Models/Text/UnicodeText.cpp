/*
 * Compares texts by their canonical decompositions, after a cheap test that spares identical ones
 * the normalizing.
 */
#include "Models/Text/UnicodeText.h"

namespace UnicodeText {

bool equivalent(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    return a.normalized(QString::NormalizationForm_D) == b.normalized(QString::NormalizationForm_D);
}

bool equivalent(const std::optional<QString>& a, const std::optional<QString>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    // Presence is equal here, so an absent a means both are absent.
    return !a || equivalent(*a, *b);
}

} // namespace UnicodeText
