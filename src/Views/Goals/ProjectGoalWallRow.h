#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class CardButton;
class SymbolLabel;
class ThemedLabel;

// What stopped a goal, in its card: one warning line, a hint on what the owner can do,
// and at most one button — the door that unblocks the goal. The card decides every text
// and performs the door; the button stands disabled while an action on the goal runs.
class ProjectGoalWallRow : public QWidget {
    Q_OBJECT
public:
    ProjectGoalWallRow(const QString& line, const QString& hint, const std::optional<QString>& doorLabel, bool busy,
                       std::function<void()> action, QWidget* parent = nullptr);

    SymbolLabel* lineLabel() const { return m_line; }
    // Null for an empty hint.
    ThemedLabel* hintLabel() const { return m_hint; }
    // Null without a door label.
    CardButton* doorButton() const { return m_door; }

private:
    SymbolLabel* m_line = nullptr;
    ThemedLabel* m_hint = nullptr;
    CardButton* m_door = nullptr;
};
