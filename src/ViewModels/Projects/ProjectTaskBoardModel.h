#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Agents/ProjectAssigneeOption.h"
#include "Models/Projects/ProjectTask.h"
#include "Models/Projects/ProjectTaskControls.h"
#include "ViewModels/Projects/ProjectTaskRowInputs.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class ProjectDetailModel;

// The task board of a project's screen: the owner writes a card, gives it to a participant,
// dispatches it and closes it. The cards are the screen's; every change goes to the service,
// the board it answers replaces the screen's cards, the screen's error line is cleared and
// the activity feed reloads. A failure leaves the cards as they are and puts the error's own
// text into the screen's error line; a cancelled change shows nothing.
//
// One change per card runs at a time, and one new card: a second click while its request
// runs sends nothing, so a double click never makes two cards. A reply that cannot be read
// (the change was made) keeps the cards shown, says so, and reads the board again.
// Main thread only.
class ProjectTaskBoardModel : public QObject {
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("Work everyone in the project can see");
    static inline const QString notice =
        QStringLiteral("A card starts only when it has an assignee — the project has no orchestrator to pick one for you.");
    static inline const QString archivedNotice =
        QStringLiteral("This project is archived. Reactivate it in Settings before adding or dispatching work.");
    static inline const QString emptyText = QStringLiteral("No work on the board yet.");
    static inline const QString unassignedText = QStringLiteral("Unassigned");

    explicit ProjectTaskBoardModel(ProjectDetailModel& screen, QObject* parent = nullptr);
    ~ProjectTaskBoardModel() override;

    const QList<ProjectTask>& tasks() const;
    // The project is loaded and archived; while it is not loaded the board acts as for an
    // active project.
    bool isArchived() const;
    // Who a card can go to: the screen's participants.
    QList<ProjectAssigneeOption> assigneeOptions() const;
    ProjectTaskControls controls(const ProjectTask& task) const;
    // What the card's row draws now.
    ProjectTaskRowInputs rowInputs(const ProjectTask& task) const;
    // "Nobody yet" for a card without an assignee, else the assignee's name.
    static QString assigneeLine(const ProjectTask& task);

    // The new card's text and assignee value (empty: "Unassigned"). The value is kept as
    // chosen, also when its participant leaves.
    const QString& draft() const { return m_draft; }
    void setDraft(const QString& text);
    const QString& assignee() const { return m_assignee; }
    void setAssignee(const QString& value);
    // The trimmed text is not empty and no new card is on its way.
    bool canAdd() const;
    bool isAdding() const { return m_adding; }
    // A change of this card is on its way.
    bool isChanging(const QString& taskId) const { return m_changing.contains(taskId); }

    // Each checks its conditions again and sends nothing when they fail (or while the same
    // change runs). Adding empties the text on success, unless the owner typed on meanwhile,
    // and keeps the assignee chosen.
    QCoro::Task<void> addTask();
    QCoro::Task<void> assignTask(ProjectTask task, QString value);
    QCoro::Task<void> dispatchTask(ProjectTask task);
    QCoro::Task<void> closeTask(ProjectTask task);

Q_SIGNALS:
    // The draft, the assignee or whether a new card is on its way.
    void changed();
    // A change of a card started or ended (the cards themselves change with the screen).
    void changingChanged();

private:
    QCoro::Task<void> change(QString taskId, QCoro::Task<Outcome<QList<ProjectTask>>> sending);
    // Takes a change's answer; whether it was the board after the change.
    QCoro::Task<bool> take(Outcome<QList<ProjectTask>> answer);

    ProjectDetailModel& m_screen;
    QString m_draft;
    QString m_assignee;
    bool m_adding = false;
    QSet<QString> m_changing;
    Lifetime m_lifetime;
};
