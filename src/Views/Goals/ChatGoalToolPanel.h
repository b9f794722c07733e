#pragma once

#include "Models/Goals/GoalToolRow.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class ChatGoalToolModel;
class ChatToolPanel;
class GoalRevenueCard;
class QAbstractButton;
class QVBoxLayout;
class ToolStatusStrip;

// The goal popover of an employee or team chat: the chat's live goals with their
// status, a loading line before the first list, an empty box when there is none, and
// one header button that starts or resumes setting up a goal. In an employee chat each
// goal can unfold its money side (at most one at a time). It refreshes the list each
// time it is shown, and a refresh still running when it goes away is dropped;
// everything else lives in the model.
class ChatGoalToolPanel : public QWidget {
    Q_OBJECT
public:
    enum class Body { Loading, List, Empty };

    static inline const QString loadingText = QStringLiteral("Loading goals\u2026");
    static inline const QString emptyText = QStringLiteral("No active goals yet.");
    static inline const QString newGoalText = QStringLiteral("+ New goal");
    static inline const QString continueText = QStringLiteral("Continue setup \u2192");

    ChatGoalToolPanel(ChatGoalToolModel& model, std::function<void()> onCompose, QWidget* parent = nullptr);
    // Ends the refresh it started.
    ~ChatGoalToolPanel() override;

    Body body() const { return m_body; }
    ChatToolPanel* frame() const { return m_frame; }
    // The row of the goal whose money side is open; empty for none.
    const QString& openedGoalId() const;
    // The money toggles of the rows, in row order; empty in a team chat.
    QList<QAbstractButton*> moneyToggles() const { return m_toggles; }
    // The revenue cards shown now.
    QList<GoalRevenueCard*> revenueCards() const;
    ToolStatusStrip* statusStrip() const { return m_strip; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sync();
    void rebuildRows();
    QWidget* makeRow(const GoalToolRow& row, const QString& agentId);
    void toggle(const QString& goalId);
    // The employee whose goals these are, when the money side applies.
    QString soloAgentId() const;

    ChatGoalToolModel& m_model;
    ChatToolPanel* m_frame = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_empty = nullptr;
    ToolStatusStrip* m_strip = nullptr;
    QList<QAbstractButton*> m_toggles;
    // What the rows were last made from: a refresh that brings the same goals keeps them, and
    // with them the opened money side (what is typed there, an attestation on its way).
    struct Built {
        QList<GoalToolRow> rows;
        QString openedGoalId;
        QString agentId;
        bool operator==(const Built&) const = default;
    };
    std::optional<Built> m_built;
    Body m_body = Body::Loading;
    bool m_started = false;
};
