#pragma once

#include "ViewModels/Goals/GoalFailuresDraft.h"
#include "ViewModels/Goals/GoalReviewDraft.h"
#include "ViewModels/Goals/GoalStaffingDraft.h"
#include "ViewModels/Goals/GoalWorkPlanDraft.h"
#include "ViewModels/Goals/ProjectGoalDraft.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <map>
#include <memory>

// What the owner left in the forms of a project's goals tab: the creation form, the one
// revision form with its note, the goals whose subgoals show, the owner's wording of each
// suggested goal (by proposal), and, by goal, what the goal's review, staffing, work plan and
// failures cards hold. The project's screen keeps it, so the tab's views and view models, made anew
// each time the tab is chosen, come back as they were left. A change begun in a form runs
// to its end in these drafts even when its view model has gone meanwhile, and marks itself
// here, so a view model made meanwhile sends it no second time. Main thread only.
class ProjectGoalsDrafts : public QObject {
    Q_OBJECT
public:
    // The revision form: the goal whose form is open (empty: none), its note, whether a note
    // is on its way, and the refusal of the last note sent from this form, which a tab made
    // after it ended shows too (empty: none; the next note sent, or the form closed, clears it).
    struct Revision {
        QString goalId;
        QString note;
        bool sending = false;
        QString error;
    };

    const std::shared_ptr<ProjectGoalDraft>& creation() const { return m_creation; }
    Revision& revision() { return m_revision; }
    QSet<QString>& expanded() { return m_expanded; }
    // The owner's wording of a suggested goal's objective, by proposal (absent: the service's).
    QHash<QString, QString>& proposals() { return m_proposals; }
    // A goal's drafts; references stay valid while these drafts live.
    GoalReviewDraft& review(const QString& goalId) { return m_reviews[goalId]; }
    GoalStaffingDraft& staffing(const QString& goalId) { return m_staffing[goalId]; }
    GoalWorkPlanDraft& workPlan(const QString& goalId) { return m_workPlans[goalId]; }
    GoalFailuresDraft& failures(const QString& goalId) { return m_failures[goalId]; }

    // A change whose view model went while it ran has ended: the view models over these
    // drafts now draw their views again.
    void ended() { Q_EMIT changed(); }
    // A change of one goal whose view model went while it ran has ended. When it went through,
    // what the view models of that goal read of it before is stale, so they read it again;
    // then as `ended()`.
    void ended(const QString& goalId, bool wentThrough)
    {
        if (wentThrough)
            Q_EMIT goalChanged(goalId);
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();
    void goalChanged(const QString& goalId);

private:
    const std::shared_ptr<ProjectGoalDraft> m_creation = std::make_shared<ProjectGoalDraft>();
    Revision m_revision;
    QSet<QString> m_expanded;
    QHash<QString, QString> m_proposals;
    std::map<QString, GoalReviewDraft> m_reviews;
    std::map<QString, GoalStaffingDraft> m_staffing;
    std::map<QString, GoalWorkPlanDraft> m_workPlans;
    std::map<QString, GoalFailuresDraft> m_failures;
};
