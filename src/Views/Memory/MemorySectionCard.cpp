/*
 * Stacks a header, with a title and a pill, over content made by the caller. Adding the content to
 * the layout makes it a child of the card, which then owns it; `setPill` changes the pill's text
 * later.
 */
#include "Views/Memory/MemorySectionCard.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PillLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

MemorySectionCard::MemorySectionCard(const QString& title, const QString& pill, QWidget* content, QWidget* parent)
    : MemoryCardFrame(Theme::surface, 14, {}, parent), m_content(content)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    m_title = new ThemedLabel(title, AppFonts::inter(13, QFont::Bold), Theme::textPrimary);
    m_title->setObjectName(QStringLiteral("memorySectionTitle"));
    header->addWidget(m_title);
    header->addStretch(1);
    // The pill's capsule on the raised surface.
    m_pill = new PillLabel(pill, AppFonts::mono(9), Theme::accent, Theme::surfaceHi, QMargins(7, 2, 7, 2));
    // Fixed keeps the capsule at the size of its text, instead of stretching with the header's
    // height.
    m_pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pill->setObjectName(QStringLiteral("memorySectionPill"));
    header->addWidget(m_pill);
    column->addLayout(header);
    column->addWidget(content);
}

void MemorySectionCard::setPill(const QString& text)
{
    m_pill->setText(text);
}
