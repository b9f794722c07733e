/*
 * Runs each sidebar dialog over the shared state in m_dialog: an opener stores the target and any
 * draft, presentPrompt or presentConfirmation wires the dialog's signals to those fields, and the
 * matching commit method reads them and calls the directory. An empty target means that nothing is
 * pending, so a commit without one does nothing. presentDialog tracks one such dialog at a time
 * and closes the one before it. The two error boxes run apart from this, driven by the directory's
 * error signals through syncErrorBoxes.
 */
#include "Views/Sidebar/SidebarDialogs.h"

#include "Models/Text/OutsideName.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "ViewModels/Sidebar/SidebarRules.h"
#include "Views/Widgets/SidebarPromptDialog.h"

#include <QCoroTask>
#include <QAbstractButton>
#include <QMessageBox>

SidebarDialogs::SidebarDialogs(AgentListViewModel& vm, QWidget* owner)
    : QObject(owner)
    , m_vm(vm)
    , m_owner(owner)
{
    connect(&vm.directory(), &AgentDirectory::projectActionErrorChanged, this, &SidebarDialogs::syncErrorBoxes);
    connect(&vm.directory(), &AgentDirectory::agentActionErrorChanged, this, &SidebarDialogs::syncErrorBoxes);
    // Picks up errors that were already set before the signals were connected.
    syncErrorBoxes();
}

void SidebarDialogs::presentDialog(QDialog* dialog)
{
    // The previous dialog is closed while m_openDialog still names it, so its finished handler can
    // clear the pointer before the new dialog takes its place.
    if (m_openDialog)
        m_openDialog->close();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_openDialog = dialog;
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        // A finished signal from a dialog that has since been replaced must not clear the pointer
        // to its successor.
        if (m_openDialog == dialog)
            m_openDialog = nullptr;
    });
    dialog->open();
}

void SidebarDialogs::presentPrompt(SidebarPromptDialog* dialog, QString& draft, bool& shown,
                                     std::optional<QString>& target, void (SidebarDialogs::*commit)())
{
    // The lambdas hold references, so draft, shown and target must be fields of m_dialog and not a
    // caller's locals. With this object as context, the connections end when it is destroyed.
    connect(dialog, &SidebarPromptDialog::textEdited, this, [&draft](const QString& t) { draft = t; });
    connect(dialog, &SidebarPromptDialog::confirmed, this, [this, &shown, commit] {
        // commit takes no arguments: it finds the target and the latest draft in m_dialog, so the
        // target must still be set at this point.
        shown = false;
        (this->*commit)();
    });
    connect(dialog, &SidebarPromptDialog::cancelled, this, [&shown, &target] {
        shown = false;
        target.reset();
    });
    presentDialog(dialog);
}

void SidebarDialogs::presentConfirmation(QMessageBox* box, bool& shown, std::optional<QString>& target,
                                           void (SidebarDialogs::*commit)())
{
    connect(box, &QMessageBox::buttonClicked, this, [this, box, &shown, &target, commit](QAbstractButton* button) {
        shown = false;
        // Only a button with the destructive role commits; another one, such as Cancel, drops the
        // target so that nothing stays pending.
        if (box->buttonRole(button) == QMessageBox::DestructiveRole)
            (this->*commit)();
        else
            target.reset();
    });
    presentDialog(box);
}

void SidebarDialogs::openRename(const Agent& agent)
{
    // The draft is seeded with the current name, so confirming without an edit submits that name.
    // The values are copied, so agent need not outlive this call.
    m_dialog.renameText = agent.name;
    m_dialog.renameTargetId = agent.id;
    m_dialog.showRename = true;
    auto* dialog = new SidebarPromptDialog(QStringLiteral("Rename chat"), {}, QStringLiteral("Chat name"),
                                           m_dialog.renameText, QStringLiteral("Rename"), false, m_owner);
    presentPrompt(dialog, m_dialog.renameText, m_dialog.showRename, m_dialog.renameTargetId,
                  &SidebarDialogs::commitRename);
}

namespace {

QMessageBox* confirmation(const QString& title, const QString& message, const QString& destructive, QWidget* parent)
{
    // The parent owns the box, and presentDialog later marks it to delete itself on close.
    auto* box = new AlertBox(QMessageBox::Warning, title, message, parent);
    box->addAction(destructive, QMessageBox::DestructiveRole);
    box->addAction(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    return box;
}

QString deleteTitle(const QString& shownName)
{
    return QStringLiteral("Delete \u201C") + OutsideName::inText(shownName) + QStringLiteral("\u201D?");
}

} // namespace

void SidebarDialogs::openDelete(DeleteTargetKind kind, const QString& id, const QString& shownName,
                                  const QString& message, const QString& destructive)
{
    // Chats and agents share one set of fields; the kind stored here decides in commitDelete
    // whether deleteChat or deleteAgent gets the id.
    m_dialog.deleteTargetKind = kind;
    m_dialog.deleteTargetName = shownName;
    m_dialog.deleteTargetId = id;
    m_dialog.showDelete = true;
    auto* box = confirmation(deleteTitle(shownName), message, destructive, m_owner);
    presentConfirmation(box, m_dialog.showDelete, m_dialog.deleteTargetId, &SidebarDialogs::commitDelete);
}

void SidebarDialogs::openDeleteChat(const Agent& agent)
{
    openDelete(DeleteTargetKind::Chat, agent.id, agent.name, QStringLiteral("This removes the chat from your list."),
               QStringLiteral("Delete chat"));
}

void SidebarDialogs::openDeleteAgent(const QString& id, const QString& shownName)
{
    openDelete(DeleteTargetKind::Agent, id, shownName,
               QStringLiteral("Chat history, memory, goals and tasks are permanently deleted. The agent "
                              "is also removed from any team or project. This cannot be undone."),
               QStringLiteral("Delete agent"));
}

void SidebarDialogs::openProjectRename(const Project& project)
{
    // The slug identifies the project in the later directory call; the label is just the text
    // being edited.
    m_dialog.projectRenameSlug = project.slug;
    m_dialog.projectRenameText = project.label;
    m_dialog.showProjectRename = true;
    auto* dialog = new SidebarPromptDialog(QStringLiteral("Rename project"), {}, QStringLiteral("Project name"),
                                           m_dialog.projectRenameText, QStringLiteral("Rename"), true, m_owner);
    presentPrompt(dialog, m_dialog.projectRenameText, m_dialog.showProjectRename, m_dialog.projectRenameSlug,
                  &SidebarDialogs::commitProjectRename);
}

void SidebarDialogs::openProjectDelete(const Project& project)
{
    m_dialog.projectDeleteSlug = project.slug;
    m_dialog.projectDeleteName = project.label;
    m_dialog.showProjectDelete = true;
    auto* box = confirmation(deleteTitle(project.label),
                             QStringLiteral("Shared memory, materials and the feed are erased. Your employees and "
                                            "teams stay in the account."),
                             QStringLiteral("Delete project"), m_owner);
    presentConfirmation(box, m_dialog.showProjectDelete, m_dialog.projectDeleteSlug,
                        &SidebarDialogs::commitProjectDelete);
}

void SidebarDialogs::openAddMember(const QString& slug, const QString& label)
{
    m_dialog.addMemberTeamSlug = slug;
    m_dialog.addMemberTeamLabel = label;
    // The dialog starts with an empty field, so the draft must start empty too. Otherwise
    // confirming without typing would submit the brief left from an earlier use.
    m_dialog.addMemberBrief.clear();
    m_dialog.showAddMember = true;
    auto* dialog = new SidebarPromptDialog(
        QStringLiteral("New teammate \u2014 ") + label,
        QStringLiteral("AI will generate the employee and add them to the team (takes about a minute)."),
        QStringLiteral("Describe the teammate\u2026"), QString(), QStringLiteral("Create"), false, m_owner);
    presentPrompt(dialog, m_dialog.addMemberBrief, m_dialog.showAddMember, m_dialog.addMemberTeamSlug,
                  &SidebarDialogs::commitAddMember);
}

void SidebarDialogs::openMemberRename(const Agent& member, const QString& teamSlug)
{
    // renameTeamMember needs both the member id and the team slug, but only the id marks the
    // action as pending. The draft starts from what memberDisplayName returns for this team, not
    // from member.name directly.
    m_dialog.memberRenameId = member.id;
    m_dialog.memberRenameSlug = teamSlug;
    m_dialog.memberRenameDraft = SidebarRules::memberDisplayName(member.name, teamSlug);
    m_dialog.showMemberRename = true;
    auto* dialog = new SidebarPromptDialog(QStringLiteral("Rename teammate"), {}, QStringLiteral("Handle"),
                                           m_dialog.memberRenameDraft, QStringLiteral("Rename"), false, m_owner);
    presentPrompt(dialog, m_dialog.memberRenameDraft, m_dialog.showMemberRename, m_dialog.memberRenameId,
                  &SidebarDialogs::commitMemberRename);
}

// Brings both boxes in line with the current errors, whichever signal fired. For each one, no
// error closes an open box, an error with a box open replaces its text, and an error without a box
// opens one. Two project errors in a row therefore reuse a single box.
void SidebarDialogs::syncErrorBoxes()
{
    auto sync = [this](QPointer<AlertBox>& box, const std::optional<QString>& error, const QString& title,
                       std::function<void()> clear) {
        if (!error) {
            if (box)
                box->close();
            return;
        }
        if (box) {
            box->setMessage(*error);
            return;
        }
        // Only nullopt means that there is no error; an empty string still opens a box, with a
        // generic text in place of the message.
        auto* message = new AlertBox(QMessageBox::Warning, title,
                                     error->isEmpty() ? QStringLiteral("Please try again.") : *error, m_owner);
        message->addAction(QStringLiteral("OK"), QMessageBox::RejectRole);
        message->setAttribute(Qt::WA_DeleteOnClose);
        // Any dismissal clears the error.
        connect(message, &QMessageBox::finished, this, [&box, clear] {
            // `box` refers to the member pointer passed to sync, so it is still valid after
            // syncErrorBoxes has returned. It is nulled before clear runs, because clearing the
            // error can signal a change and re-enter syncErrorBoxes, which must then find no box
            // to close.
            box = nullptr;
            clear();
        });
        box = message;
        message->open();
    };
    sync(m_projectErrorBox, m_vm.directory().projectActionError(), QStringLiteral("Project action failed"),
         [vm = QPointer<AgentListViewModel>(&m_vm)] {
             // The QPointer turns null when the view model is destroyed, so a box dismissed after
             // that skips the clearing.
             if (vm)
                 vm->directory().setProjectActionError(std::nullopt);
         });
    sync(m_agentErrorBox, m_vm.directory().agentActionError(), QStringLiteral("Couldn\u2019t delete agent"),
         [vm = QPointer<AgentListViewModel>(&m_vm)] {
             if (vm)
                 vm->directory().setAgentActionError(std::nullopt);
         });
}

// ---- Confirming actions --------------------------------------------------------------------

void SidebarDialogs::commitRename()
{
    if (!m_dialog.renameTargetId)
        return;
    // Copied out before the reset below, which destroys the string held in the optional.
    const QString id = *m_dialog.renameTargetId;
    // Goes to the directory as typed, as the project name does in commitProjectRename; the member
    // handle and the teammate brief are trimmed first.
    const QString text = m_dialog.renameText;
    m_dialog.renameTargetId.reset();
    // The task is not awaited, so the method returns without waiting for the outcome.
    auto task = m_vm.directory().rename(id, text);
}

void SidebarDialogs::commitDelete()
{
    if (!m_dialog.deleteTargetId)
        return;
    const QString id = *m_dialog.deleteTargetId;
    // Read together with the id, so both describe the same pending deletion when the directory is
    // called.
    const DeleteTargetKind kind = m_dialog.deleteTargetKind;
    m_dialog.deleteTargetId.reset();
    if (kind == DeleteTargetKind::Chat) {
        auto task = m_vm.directory().deleteChat(id);
    } else {
        auto task = m_vm.directory().deleteAgent(id);
    }
}

void SidebarDialogs::commitProjectRename()
{
    if (!m_dialog.projectRenameSlug)
        return;
    const QString slug = *m_dialog.projectRenameSlug;
    const QString text = m_dialog.projectRenameText;
    m_dialog.projectRenameSlug.reset();
    auto task = m_vm.directory().renameProject(slug, text);
}

void SidebarDialogs::commitProjectDelete()
{
    if (!m_dialog.projectDeleteSlug)
        return;
    const QString slug = *m_dialog.projectDeleteSlug;
    m_dialog.projectDeleteSlug.reset();
    auto task = m_vm.directory().deleteProject(slug);
}

void SidebarDialogs::commitMemberRename()
{
    if (!m_dialog.memberRenameId)
        return;
    const QString id = *m_dialog.memberRenameId;
    const QString slug = m_dialog.memberRenameSlug;
    const QString handle = m_dialog.memberRenameDraft.trimmed();
    // Cleared before the blank check, so a handle of spaces only, which trims to empty, ends the
    // flow without a call and leaves nothing pending. A handle typed as " ada " is sent as "ada".
    m_dialog.memberRenameId.reset();
    if (handle.isEmpty())
        return;
    auto task = m_vm.directory().renameTeamMember(slug, id, handle);
}

void SidebarDialogs::commitAddMember()
{
    if (!m_dialog.addMemberTeamSlug)
        return;
    const QString slug = *m_dialog.addMemberTeamSlug;
    m_dialog.addMemberTeamSlug.reset();
    const QString brief = m_dialog.addMemberBrief.trimmed();
    // A blank brief ends the flow quietly: the target is already gone, so another try has to go
    // through openAddMember again.
    if (brief.isEmpty())
        return;
    auto task = m_vm.directory().addTeamMember(slug, brief);
}
