/*
 * Builds the card's column once: optional intro, teaching row, placeholder, facts. The placeholder
 * and the facts column are both in the layout from the start, and the pill reads "0 memories"
 * until setCount replaces it.
 */
#include "Views/Memory/MemoryBrowserCard.h"

#include "Views/Memory/MemoryPlaceholder.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QVBoxLayout>

MemoryBrowserCard::MemoryBrowserCard(Look look, WindowedColumn::Source facts, QWidget* parent)
    : MemorySectionCard(QStringLiteral("Memory browser"), countText(0), new QWidget, parent)
{
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (!look.intro.isEmpty()) {
        auto* intro = new ThemedLabel(look.intro, AppFonts::inter(10.5), Theme::textSecondary);
        intro->setWordWrap(true);
        column->addWidget(intro);
    }
    // Only the teach part of `look` is moved out, so its emptyText is still intact for the
    // placeholder below.
    m_teach = new MemoryInputRow(std::move(look.teach));
    column->addLayout(m_teach);
    m_empty = new MemoryPlaceholder(look.emptyText);
    column->addWidget(m_empty);
    m_facts = new WindowedColumn(std::move(facts), 6);
    column->addWidget(m_facts);
}

QString MemoryBrowserCard::countText(qsizetype count)
{
    return QString::number(count) + QStringLiteral(" memories");
}

void MemoryBrowserCard::setCount(qsizetype count)
{
    setPill(countText(count));
}
