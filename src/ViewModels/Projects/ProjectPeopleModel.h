#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Goals/ProjectGoal.h"
#include "Models/Agents/ProjectMember.h"
#include "Models/Projects/ProjectMembersMutationResponse.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class AgentDirectory;
class ProjectAddMemberSheetModel;
class ProjectDetailModel;

// Who works in a project (the People tab): each participant opens its chat or is taken out
// of the project after the owner confirms it; and the add-member sheet, built for this
// project. A change of the roster, from here or from the sheet, replaces the screen's
// participants with the service's, shows the notes that came with it, and tells the
// sidebar's directory at once, which then reads its projects again; the activity feed
// reloads.
//
// One removal per participant runs at a time; asking again while it runs sends nothing.
// Removals and adds are not cancelled with the screen ("Open chat" leaves it): the roster
// still reaches the directory, and nothing touches the screen that is gone. A reply that
// cannot be read (the change was made) keeps the roster shown, says so, and reads the
// participants again. Main thread only.
class ProjectPeopleModel : public QObject {
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("In this project");
    static inline const QString emptyText = QStringLiteral(
        "Nobody works here yet. Add an employee or team you already have, hire one from the marketplace, or create a "
        "new one for this project — everyone here reads its memory and materials.");
    static inline const QString removalMessage = QStringLiteral(
        "Their work, notes and files stay in the project. They keep their own memory and go back to your employees "
        "list.");
    static inline const QString removeFailedText = QStringLiteral("Could not remove the member.");

    explicit ProjectPeopleModel(ProjectDetailModel& screen, QObject* parent = nullptr);
    ~ProjectPeopleModel() override;

    const QList<ProjectMember>& members() const;
    // The notes that came with the last roster change; loading leaves them.
    const QStringList& warnings() const { return m_warnings; }

    // ---- Removal --------------------------------------------------------------------------

    // The participant whose removal waits for the owner's answer.
    const std::optional<ProjectMember>& pendingRemoval() const { return m_pendingRemoval; }
    void askToRemove(const ProjectMember& member);
    // Any answer but "Remove".
    void dismissRemoval();
    // "Remove <title> from <project>?"; empty with nothing pending.
    QString removalTitle() const;
    // "Remove": starts the pending removal and closes the question at once.
    void confirmRemoval();
    bool isRemoving(const QString& memberId) const { return m_removing.contains(memberId); }
    QCoro::Task<void> remove(ProjectMember member);

    // The service's roster after a change: the screen's participants and notes, the
    // directory, and then the feed.
    QCoro::Task<void> applyRosterMutation(ProjectMembersMutationResponse reply);

    // ---- Leaving for a chat ---------------------------------------------------------------

    // Whether the participant has a chat to open.
    static bool hasChat(const ProjectMember& member);
    // Takes the main window off the project and selects the participant's chat.
    void openChat(const ProjectMember& member);
    // The same for a goal's owner: a team by its slug, else by the owner's identifier.
    void openOwnerChat(const ProjectGoal& goal);

    // ---- The add-member sheet -------------------------------------------------------------

    // The sheet is asked for (by the project's add action) and shows while this is set.
    bool addExistingVisible() const { return m_addExistingVisible; }
    void setAddExistingVisible(bool visible);
    // The sheet's model for this project now: its name, its participant count and the
    // directory's candidates for it. What the sheet adds comes back through
    // applyRosterMutation while the screen lasts, and to the directory in any case.
    std::unique_ptr<ProjectAddMemberSheetModel> makeAddMemberSheet();

Q_SIGNALS:
    void changed();
    void addExistingVisibleChanged();

private:
    // Tells the directory the roster, then has it read its projects again; the directory may
    // outlive the screen or go before it.
    static QCoro::Task<void> tellDirectory(QPointer<AgentDirectory> directory, QString slug,
                                           QList<ProjectMember> members);
    // After a change whose answer could not be read: the participants from the service.
    QCoro::Task<void> reread(QString text);

    ProjectDetailModel& m_screen;
    QStringList m_warnings;
    std::optional<ProjectMember> m_pendingRemoval;
    QSet<QString> m_removing;
    bool m_addExistingVisible = false;
    Lifetime m_lifetime;
};
