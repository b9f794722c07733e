/*
 * Words the control by fold state, putting the count only in the folded label.
 */
#include "Models/Text/FoldToggle.h"

namespace FoldToggle {

QString label(qsizetype count, bool expanded)
{
    if (expanded)
        return QStringLiteral("Show less");
    return QStringLiteral("Show more \u00B7 %1 chars").arg(count);
}

} // namespace FoldToggle
