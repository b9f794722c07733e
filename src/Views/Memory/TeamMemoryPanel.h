#pragma once

#include "ViewModels/Memory/TeamMemorySwitcher.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

// The memory of a team's members, one at a time: a row of member chips (avatar and
// "@handle") that scrolls sideways without a scroll bar, over the memory panel of the member
// shown. Choosing another member replaces that panel with a new one made for the member,
// which loads afresh; nothing of the earlier member's panel is kept, and going back makes a
// new panel again. A member panel that goes lets the edits it started run to their end.
class TeamMemoryPanel : public QWidget {
    Q_OBJECT
public:
    // Makes the memory panel of one member (its employee identifier and the name to show).
    using MemberPanelMaker = std::function<QWidget*(const QString& agentId, const QString& agentName)>;

    TeamMemoryPanel(QList<TeamMemorySwitcher::Entry> entries, MemberPanelMaker makePanel, QWidget* parent = nullptr);

    TeamMemorySwitcher& switcher() { return m_switcher; }
    QList<QAbstractButton*> chips() const { return m_chips; }
    // The member panel shown; null with none.
    QWidget* memberPanel() const { return m_panel; }
    QScrollArea* switcherArea() const { return m_area; }

private:
    void rebuildChips();
    void sync();

    TeamMemorySwitcher m_switcher;
    MemberPanelMaker m_makePanel;
    QScrollArea* m_area = nullptr;
    QHBoxLayout* m_chipRow = nullptr;
    QVBoxLayout* m_column = nullptr;
    QList<QAbstractButton*> m_chips;
    QList<TeamMemorySwitcher::Entry> m_chipEntries;
    QPointer<QWidget> m_panel;
    std::optional<QString> m_panelId;
};
