/*
 * Builds the card of one fact from its own copy of the item: a header with the emoji, two pills
 * and the "forget" button, then the text, then the origin line. The item is read once, in the
 * constructor, and has no setter, so a changed fact needs a new card.
 */
#include "Views/Memory/MemoryEntryCard.h"

#include "Views/Memory/MemoryBadgePill.h"
#include "Views/Memory/MemoryPillButton.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

MemoryEntryCard::MemoryEntryCard(MemoryEntryItem item, std::function<void(const MemoryEntryItem&)> onForget,
                                 QWidget* parent)
    : MemoryCardFrame(Theme::bg, 11, {}, parent), m_item(std::move(item))
{
    setObjectName(QStringLiteral("memoryCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(5);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    QFont emoji = font();
    emoji.setPointSizeF(13);
    header->addWidget(new ThemedLabel(m_item.icon, emoji, Theme::textPrimary));
    // A shared fact's second pill takes the shared colours too.
    const bool shared = m_item.drawnShared();
    m_scope = new MemoryBadgePill(m_item.scopeLabel, shared);
    header->addWidget(m_scope);
    m_badge = new MemoryBadgePill(m_item.badge, shared);
    header->addWidget(m_badge);
    // The stretch pushes "forget" to the right edge; the fixed space after it still parts the
    // button from the pills when the stretch has shrunk to nothing.
    header->addStretch(1);
    header->addSpacing(6);
    auto* forget = new MemoryPillButton(QStringLiteral("forget"), MemoryPillButton::Look::outline);
    forget->setObjectName(QStringLiteral("memoryForget"));
    // The callback moves into the handler, so the parameter is empty from here on. With the card
    // as the context object, the connection ends when the card is destroyed.
    connect(forget, &QAbstractButton::clicked, this, [this, onForget = std::move(onForget)] {
        // A copy: the confirmation may outlive the card (a load redraws the tab meanwhile).
        const MemoryEntryItem entry = m_item;
        // Calling an empty std::function throws, so a card made without a callback lets the click
        // pass.
        if (onForget)
            onForget(entry);
    });
    m_forget = forget;
    header->addWidget(forget);
    column->addLayout(header);

    m_text = new ThemedLabel(m_item.text, AppFonts::inter(11.5), Theme::textPrimary);
    m_text->setObjectName(QStringLiteral("memoryText"));
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(m_text);

    m_when = new ThemedLabel(m_item.when, AppFonts::mono(9), Theme::textFaint);
    // The line keeps its height when there is nothing to say.
    m_when->setMinimumHeight(QFontMetrics(m_when->font()).height());
    column->addWidget(m_when);
}
