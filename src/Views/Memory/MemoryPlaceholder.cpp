/*
 * Centres wrapped text between margins of 20, so the label's own height includes the gap.
 */
#include "Views/Memory/MemoryPlaceholder.h"

#include "Views/Widgets/AppFonts.h"

MemoryPlaceholder::MemoryPlaceholder(const QString& text, QWidget* parent)
    : ThemedLabel(text, AppFonts::inter(11.5), Theme::textSecondary, parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setContentsMargins(0, 20, 0, 20);
}
