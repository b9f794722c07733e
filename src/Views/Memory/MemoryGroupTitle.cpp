/*
 * Upper-cases the title before the label gets it, so the label holds capitals, and turns the
 * first-group flag into a top margin.
 */
#include "Views/Memory/MemoryGroupTitle.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"

namespace {

QFont titleFont()
{
    QFont font = AppFonts::mono(9.5);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    return font;
}

} // namespace

MemoryGroupTitle::MemoryGroupTitle(const QString& title, bool firstGroup, QWidget* parent)
    : ThemedLabel(title.toUpper(), titleFont(), Theme::textFaint, parent)
{
    setContentsMargins(0, firstGroup ? 0 : 4, 0, 0);
}
