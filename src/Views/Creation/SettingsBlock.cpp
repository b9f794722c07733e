/*
 * Stacks an optional caption over a rounded, outlined card and lays the caller's widget out inside
 * that card, so the content becomes a child of the card and not of the block itself.
 */
#include "Views/Creation/SettingsBlock.h"

#include "Views/Cards/ChatCardFrame.h"
#include "Views/Creation/ContractRowView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QVBoxLayout>

SettingsBlock::SettingsBlock(const QString& caption, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_caption(caption)
    , m_content(content)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);
    if (!caption.isEmpty()) {
        // Upper-casing affects the drawn label alone; caption() still returns the text as it was
        // passed in.
        auto* label = new ThemedLabel(caption.toUpper(), ContractRowView::captionFont(9.5, 0.7), Theme::textFaint);
        label->setContentsMargins(4, 0, 0, 0);
        column->addWidget(label);
    }
    auto* card = new ChatCardFrame;
    card->setShape(12);
    card->setFill(Theme::bg);
    card->setOutline(Theme::border);
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(content);
    column->addWidget(card);
}
