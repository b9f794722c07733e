#pragma once

#include "Models/Memory/MemoryEntryItem.h"
#include "Views/Memory/MemoryCardFrame.h"

#include <functional>

class MemoryBadgePill;
class QAbstractButton;
class QLabel;

// The card of one remembered fact: its emoji, where it lives and its category as two
// pills (in the shared colours for a fact of the workspace's shared memory), the "forget"
// control, the fact in full (plain text the user can select and copy, never shortened) and
// where it comes from (the line stands when that is empty). "forget" only asks: the card
// hands its fact to `onForget`.
class MemoryEntryCard : public MemoryCardFrame {
    Q_OBJECT
public:
    MemoryEntryCard(MemoryEntryItem item, std::function<void(const MemoryEntryItem&)> onForget,
                    QWidget* parent = nullptr);

    const MemoryEntryItem& item() const { return m_item; }
    QAbstractButton* forgetButton() const { return m_forget; }
    QLabel* textLabel() const { return m_text; }
    QLabel* whenLabel() const { return m_when; }
    MemoryBadgePill* scopePill() const { return m_scope; }
    MemoryBadgePill* badgePill() const { return m_badge; }

private:
    MemoryEntryItem m_item;
    QAbstractButton* m_forget = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_when = nullptr;
    MemoryBadgePill* m_scope = nullptr;
    MemoryBadgePill* m_badge = nullptr;
};
