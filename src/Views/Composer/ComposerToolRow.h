#pragma once

#include "Models/Agents/ChatBackend.h"
#include "ViewModels/Composer/ComposerToolRowModel.h"

#include <QWidget>

#include <QPointer>

#include <optional>

class ChatViewModel;
class GoalToolButton;
class MoreToolsButton;
class QHBoxLayout;
class TeamMenuViewModel;
class WorkerBuilderSheet;
class WorkflowToolButton;

// The chat tools under the composer's text field: "Workflow", "Goal" and, in a team chat
// or the chat of an ordinary employee, the "…" menu. In a chat's screen the row's model is
// the chat screen model's, kept with the chat (and with it the chat's goal, loop and
// launcher models); a row shown alone makes its own. The buttons stay clickable while the
// chat sends or waits.
class ComposerToolRow : public QWidget {
    Q_OBJECT
public:
    // On a model of its own on `services`, made again on them when the team menu comes.
    ComposerToolRow(const ChatBackend& backend, TeamMenuViewModel* teamMenu, ComposerToolRowModel::Services services,
                    QWidget* parent = nullptr);
    // On a model made elsewhere (the chat's screen model, tests, the gallery); does not take it.
    explicit ComposerToolRow(ComposerToolRowModel& model, QWidget* parent = nullptr);

    ComposerToolRowModel& model() const { return *m_model; }
    // Builds the row again for a team chat's settings model (or none).
    void setTeamMenu(TeamMenuViewModel* teamMenu);
    // The chat the launcher's runs report into (kept across a rebuild).
    void setChat(ChatViewModel* chat);
    // The pills' icon-only form, for a composer too narrow for the full one.
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }
    // The row's width in either form, its pills at their own widths.
    int widthFor(bool compact) const;

    WorkflowToolButton* workflowButton() const { return m_workflow; }
    GoalToolButton* goalButton() const { return m_goal; }
    // None when the chat has no more-tools menu.
    MoreToolsButton* moreButton() const { return m_more; }
    // The worker builder's sheet over the window, modal to it: a new worker, or the one
    // with this id to edit. While it is open, it is the one shown.
    void openWorkerBuilder(std::optional<QString> editingId);
    WorkerBuilderSheet* workerBuilderSheet() const;

Q_SIGNALS:
    // The launcher asked for the worker builder: a new worker, or the one with this
    // identifier.
    void workerBuilderRequested(std::optional<QString> editingId);

private:
    void build();

    ChatBackend m_backend;
    ComposerToolRowModel* m_model = nullptr;
    ChatViewModel* m_chat = nullptr;
    std::optional<ComposerToolRowModel::Services> m_services;
    bool m_ownsModel = false;
    bool m_compact = false;
    QHBoxLayout* m_layout = nullptr;
    WorkflowToolButton* m_workflow = nullptr;
    GoalToolButton* m_goal = nullptr;
    MoreToolsButton* m_more = nullptr;
    QPointer<WorkerBuilderSheet> m_builderSheet;
};
