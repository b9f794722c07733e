/*
 * Stacks a number over a name in a card frame that is given an empty click action, so the tile
 * does not react to clicks.
 */
#include "Views/Memory/MemoryCounterTile.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QVBoxLayout>

MemoryCounterTile::MemoryCounterTile(const QString& value, const QString& name, int inset, QWidget* parent)
    : MemoryCardFrame(Theme::surface, 11, {}, parent)
{
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(4, inset, 4, inset);
    lines->setSpacing(2);
    auto* number = new ThemedLabel(value, AppFonts::inter(15, QFont::Bold), Theme::textPrimary);
    number->setAlignment(Qt::AlignCenter);
    // Only this label is kept: the number can change in place through valueLabel().
    m_value = number;
    lines->addWidget(number);
    auto* label = new ThemedLabel(name, AppFonts::mono(9), Theme::textFaint);
    label->setAlignment(Qt::AlignCenter);
    lines->addWidget(label);
}
