/*
 * Builds the heading font and creates labels that use it.
 */
#include "Views/Widgets/OrvLabel.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"

namespace OrvLabel {

QFont font()
{
    QFont f = AppFonts::mono(10, QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    // Changes only how the text is drawn: the string itself keeps its case.
    f.setCapitalization(QFont::AllUppercase);
    return f;
}

ThemedLabel* make(const QString& text, QWidget* parent)
{
    return new ThemedLabel(text, font(), color, parent);
}

} // namespace OrvLabel
