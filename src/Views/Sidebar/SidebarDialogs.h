#pragma once

#include "Models/Agents/Agent.h"
#include "Models/Agents/Project.h"
#include "Views/Widgets/AlertBox.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class AgentListViewModel;
class QMessageBox;
class QWidget;
class SidebarPromptDialog;

// The sidebar's rename, delete and add-teammate flows and its two error notices. Each
// flow opens its dialog over the sidebar, keeps what it acts on in its state, and on
// confirmation calls the directory's operation; the notices follow the directory's
// project and agent action errors, and dismissing one clears its error.
class SidebarDialogs : public QObject {
    Q_OBJECT
public:
    // What the delete confirmation deletes: a model chat (archived) or an employee.
    enum class DeleteTargetKind { Chat, Agent };

    // The dialogs' state. A pending action is known by its target (an id or slug); the
    // show flags only present the dialogs. Confirming clears the target first, so one
    // dialog can not fire twice.
    struct DialogState {
        std::optional<QString> renameTargetId;
        QString renameText;
        bool showRename = false;
        std::optional<QString> deleteTargetId;
        QString deleteTargetName;
        DeleteTargetKind deleteTargetKind = DeleteTargetKind::Chat;
        bool showDelete = false;
        std::optional<QString> projectRenameSlug;
        QString projectRenameText;
        bool showProjectRename = false;
        std::optional<QString> projectDeleteSlug;
        QString projectDeleteName;
        bool showProjectDelete = false;
        std::optional<QString> addMemberTeamSlug;
        QString addMemberTeamLabel;
        QString addMemberBrief;
        bool showAddMember = false;
        std::optional<QString> memberRenameId;
        QString memberRenameSlug;
        QString memberRenameDraft;
        bool showMemberRename = false;
    };

    // Dialogs open over `owner`.
    SidebarDialogs(AgentListViewModel& vm, QWidget* owner);

    const DialogState& state() const { return m_dialog; }

    // Openers: fill the fields, set the show flag, present the dialog.
    void openRename(const Agent& agent);
    void openDeleteChat(const Agent& agent);
    void openDeleteAgent(const QString& id, const QString& shownName);
    void openProjectRename(const Project& project);
    void openProjectDelete(const Project& project);
    void openAddMember(const QString& slug, const QString& label);
    void openMemberRename(const Agent& member, const QString& teamSlug);

    // The dialog on screen (text entry or confirmation), and the two error notices.
    QDialog* openDialog() const { return m_openDialog; }
    AlertBox* projectErrorBox() const { return m_projectErrorBox; }
    AlertBox* agentErrorBox() const { return m_agentErrorBox; }

private:
    void openDelete(DeleteTargetKind kind, const QString& id, const QString& shownName, const QString& message,
                    const QString& destructive);
    void presentDialog(QDialog* dialog);
    // Ties a dialog to its state: the draft follows the text, confirming runs `commit`,
    // cancelling drops the target; either way the show flag goes down.
    void presentPrompt(SidebarPromptDialog* dialog, QString& draft, bool& shown, std::optional<QString>& target,
                       void (SidebarDialogs::*commit)());
    void presentConfirmation(QMessageBox* box, bool& shown, std::optional<QString>& target,
                             void (SidebarDialogs::*commit)());
    void syncErrorBoxes();

    // The confirming actions.
    void commitRename();
    void commitDelete();
    void commitProjectRename();
    void commitProjectDelete();
    void commitMemberRename();
    void commitAddMember();

    AgentListViewModel& m_vm;
    QWidget* m_owner;
    DialogState m_dialog;
    QPointer<QDialog> m_openDialog;
    QPointer<AlertBox> m_projectErrorBox;
    QPointer<AlertBox> m_agentErrorBox;
};
