#pragma once

#include "Models/Agents/ProjectMember.h"

#include <QWidget>

class CardButton;
class ClampedLabel;
class ProjectPeopleModel;
class SymbolButton;
class SymbolView;
class ThemedLabel;

// One participant of the People tab: what it is (employee or team), its title and second
// line, "Open chat" when it has a chat, and the button that asks to take it out of the
// project (disabled while its removal is on its way).
class ProjectMemberRow : public QWidget {
    Q_OBJECT
public:
    ProjectMemberRow(ProjectMember member, ProjectPeopleModel& people, QWidget* parent = nullptr);

    const ProjectMember& member() const { return m_member; }
    SymbolView* kindSymbol() const { return m_symbol; }
    ThemedLabel* titleLabel() const { return m_title; }
    ClampedLabel* subtitleLabel() const { return m_subtitle; }
    // Null for a participant without a chat.
    CardButton* openChatButton() const { return m_openChat; }
    SymbolButton* removeButton() const { return m_remove; }
    // Whether the participant's removal was on its way when the row was drawn.
    bool drawnRemoving() const { return m_removing; }

private:
    ProjectMember m_member;
    bool m_removing = false;
    SymbolView* m_symbol = nullptr;
    ThemedLabel* m_title = nullptr;
    ClampedLabel* m_subtitle = nullptr;
    CardButton* m_openChat = nullptr;
    SymbolButton* m_remove = nullptr;
};
