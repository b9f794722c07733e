/*
 * Maps the shared flag to a pair of theme colours for the general constructor, which upper-cases
 * the text and fixes the pill at its size hint.
 */
#include "Views/Memory/MemoryBadgePill.h"

#include "Views/Widgets/AppFonts.h"


namespace {

QFont badgeFont()
{
    QFont font = AppFonts::mono(8.5);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return font;
}

} // namespace

MemoryBadgePill::MemoryBadgePill(const QString& text, bool shared, QWidget* parent)
    : MemoryBadgePill(text, shared ? Theme::success : Theme::accent, shared ? Theme::successSurface : Theme::surfaceHi,
                      parent)
{
    // The constructor delegated to has just stored false, so the flag can only be set here.
    m_shared = shared;
}

MemoryBadgePill::MemoryBadgePill(const QString& text, const ThemeColor& color, const ThemeColor& fill, QWidget* parent)
    : PillLabel(text.toUpper(), badgeFont(), color, fill, QMargins(5, 1, 5, 1), parent), m_shared(false)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}
