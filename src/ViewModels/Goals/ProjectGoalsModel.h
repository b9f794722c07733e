#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Goals/ProjectGoal.h"
#include "Models/Goals/ProjectGoalTree.h"
#include "Models/Goals/ProjectGoalsSummary.h"
#include "Services/Goals/GoalAutoStartService.h"
#include "Services/Goals/GoalFailuresService.h"
#include "Services/Goals/GoalPlanOutlineService.h"
#include "Services/Goals/GoalRunsService.h"
#include "Services/Goals/GoalStaffingService.h"
#include "Services/Goals/GoalWorkPlanService.h"
#include "Services/Goals/ProjectGoalService.h"
#include "ViewModels/Foundation/WorkInFlight.h"
#include "ViewModels/Goals/GoalReviewDraft.h"
#include "ViewModels/Goals/ProjectGoalCreateModel.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class GoalAutoStartModel;
class GoalFailuresModel;
class GoalPlanOutlineModel;
class GoalRunsModel;
class GoalStaffingModel;
class GoalWorkPlanModel;

// The goals tab of a project: the goals the workspace hands in, sorted into a tree and
// three sections, and what the owner does to them. The workspace fetches the goals; the
// tab never does, it awaits `onChanged` after every change it made and is handed the
// reloaded list.
//
// One goal action runs at a time in the whole tab (`busyId`): an action pressed while
// another runs, on any goal, does nothing and shows nothing; `busyId` empties only after
// the reload finished, so the tab stays busy until the new goals are in. Each action ends
// on one line under its goal's card, an error or a notice (never both, in the whole tab);
// a cancelled request shows no line and changes nothing.
//
// The project's screen keeps this model, and with it what the owner types and opens in the tab
// (the creation form, the revision form and its note, the review cards, the open subgoals, and
// the models of the cards inside the goal cards), so the tab comes back as it was left and a
// change runs to its end here whatever is shown meanwhile.
//
// Main thread only. Work still running when the model goes ends without touching it.
class ProjectGoalsModel : public QObject {
    Q_OBJECT
public:
    struct Callbacks {
        // Reloads the project's goals and counts and hands them in (setGoals, setSummary).
        std::function<QCoro::Task<void>()> onChanged;
        std::function<void(const ProjectGoal&)> onOpenOwnerChat;
        std::function<void()> onOpenBilling;
        std::function<void()> onOpenMetrics;
    };
    using Clock = std::function<QDateTime()>;
    // What the tab and the models it makes (the creation form, "Start with AI", the cards inside
    // the goal cards) run on.
    struct Services {
        ProjectGoalService goals;
        ProjectGoalCreateModel::AddGoal addGoal;
        GoalAutoStartService autoStart;
        GoalWorkPlanService workPlans;
        GoalStaffingService staffing;
        GoalFailuresService failures;
        GoalRunsService runs;
        GoalPlanOutlineService planOutlines;
    };

    static inline const QString noLongerAwaitingText = QStringLiteral("This result is no longer awaiting review.");
    static inline const QString describeChangeText =
        QStringLiteral("Describe what should be changed before requesting a revision.");
    static inline const QString decisionFailedText = QStringLiteral("Could not apply this decision.");

    ProjectGoalsModel(QString slug, Callbacks callbacks, Services services, QObject* parent = nullptr);
    ~ProjectGoalsModel() override;

    const QString& slug() const { return m_slug; }
    // The work of the screen that keeps the tab: what the cards inside the goal cards and the
    // creation form send holds it while it runs (see each model's `setWork`).
    void setWork(WorkInFlight* work);

    // The models of the cards inside a goal's card (its work plan, staffing, failures and runs),
    // made the first time the card shows them and kept here by goal: a card drawn again, or the
    // tab shown again, shows them as they were left, and what they send runs to its end under
    // this model. Their changes end in the goals reload (`changeHandler`).
    GoalWorkPlanModel& workPlan(const QString& goalId);
    GoalStaffingModel& staffing(const QString& goalId);
    GoalFailuresModel& failures(const QString& goalId);
    GoalRunsModel& runs(const QString& goalId);
    // The goal's plan outline for "Change the path", over its stages now; kept here until the
    // path of the goal is changed again, so a save outlives its sheet.
    GoalPlanOutlineModel& planOutline(const ProjectGoal& goal);

    // How many goals the tree is built from on the main thread; the tree of a longer list is
    // built apart, on the thread pool.
    static constexpr qsizetype builtAtOnce = 2000;

    // What the workspace hands in. New goals redraw the tree; the tab's own state (open
    // subgoals, an open form and its note, the feedback line) stays. Up to `builtAtOnce`
    // goals show at once; a longer list shows once its tree, built apart, is in, and until
    // then the goals shown before stay with their tree (goals() and tree() always agree).
    // One tree is built apart at a time: goals handed in meanwhile are built once it ended,
    // and only the newest goals handed in ever show.
    void setGoals(QList<ProjectGoal> goals);
    const QList<ProjectGoal>& goals() const { return m_goals; }
    void setSummary(std::optional<ProjectGoalsSummary> summary);
    const std::optional<ProjectGoalsSummary>& summary() const { return m_summary; }
    void setArchived(bool archived);
    bool isArchived() const { return m_archived; }
    // Whether the goals have been read, and why their read failed while they never were: the
    // tab then shows the failure, with Retry, where the goals would be, never "No goals yet",
    // and its count reads "—".
    void setLoadState(bool read, QString failure);
    bool goalsRead() const { return m_goalsRead; }
    const QString& loadFailure() const { return m_loadFailure; }
    // Reads the goals again (onChanged), after their read failed.
    QCoro::Task<void> retryLoad();
    // What decides whether a review window has passed (tests pin it).
    void setClock(Clock clock);
    QDateTime now() const;

    // The header's creation form, on the same client; its goals reload through `onChanged`.
    ProjectGoalCreateModel& creation() const { return *m_creation; }
    // A new auto-start dialogue for the header's "Start with AI" (the caller owns it); a goal
    // it starts reloads the goals through `onChanged`; its writes hold the screen's work.
    GoalAutoStartModel* startWithAI() const;

    // The tree over the current goals, built again only when the goals change its shape (or
    // the clock changes): the tab's own state (open subgoals, forms, busy marks, lines) redraws
    // the cards over the tree as it stands.
    const ProjectGoalTree& tree() const { return m_tree; }
    // How many trees were built, at once or apart, since the model was made (tests).
    qint64 treeBuilds() const { return m_treeBuilds; }
    bool needsOwner(const ProjectGoal& goal) const;
    bool needsReview(const ProjectGoal& goal) const;

    // The goals whose subgoals are shown (a form left open in a subgoal's card shows again with
    // it).
    bool isExpanded(const QString& goalId) const { return m_expanded.contains(goalId); }
    void toggle(const QString& goalId);

    const QString& busyId() const { return m_busyId; }
    bool isBusy(const QString& goalId) const { return !m_busyId.isEmpty() && m_busyId == goalId; }
    const QString& errorId() const { return m_errorId; }
    const QString& errorText() const { return m_errorText; }
    const QString& noticeId() const { return m_noticeId; }
    const QString& noticeText() const { return m_noticeText; }
    // The error line under the card; absent for a goal under review, whose review card shows it.
    std::optional<QString> errorLine(const ProjectGoal& goal) const;
    // The error the review card of a goal under review shows.
    std::optional<QString> reviewError(const ProjectGoal& goal) const;
    std::optional<QString> noticeLine(const ProjectGoal& goal) const;

    // The revision form: one open in the whole tab, with one note.
    const QString& reviseId() const { return m_revision.goalId; }
    const QString& reviseText() const { return m_revision.note; }
    // A note is on its way.
    bool isSendingNote() const { return m_revision.sending; }
    void setReviseText(QString text);
    // The card's revision button: opens this goal's form (closing any other) or closes it,
    // empties the note and clears the feedback line.
    void toggleRevision(const QString& goalId);
    // The form's send button may be pressed: no note is being sent and this one is not blank.
    bool canSendNote(const QString& goalId) const;

    // The ceiling dialog, opened by the goal's door and closed by its buttons.
    const QString& confirmRaiseId() const { return m_confirmRaiseId; }
    void dismissRaise();

    // The stop question of a top-level goal, opened by its "Stop" and closed by its buttons.
    const QString& confirmStopId() const { return m_confirmStopId; }
    void askStop(const QString& goalId);
    void dismissStop();

    // The plan outline sheet, opened by "Change the path"; every way out of it closes it.
    const QString& editingStagesGoalId() const { return m_editingStagesGoalId; }
    void editStages(const QString& goalId);
    void closeStages();

    // What a card inside a goal's card awaits after a change it made: the screen's reload of
    // the goals, which the screen holds.
    std::function<QCoro::Task<void>()> changeHandler();

    // The feedback line.
    void fail(const QString& goalId, const QString& text);
    void notify(const QString& goalId, const QString& text);
    void clearFeedback();
    // The text of a failed action: for a coded refusal the resume text of its code (a
    // resume) or the service's message, "Could not apply this decision." when it has
    // none; for any other failure its own description.
    static QString message(const std::exception_ptr& error, bool resume);

    // The actions. Each returns at once when another action runs; none throws.
    QCoro::Task<void> transition(ProjectGoal goal, QString action);
    QCoro::Task<void> raiseBudget(ProjectGoal goal);
    QCoro::Task<void> cancelSubgoal(ProjectGoal goal);
    QCoro::Task<void> confirmAccess(ProjectGoal goal);
    QCoro::Task<void> confirmEffect(ProjectGoal goal);
    QCoro::Task<void> answerDecision(ProjectGoal goal, QString optionId, bool signedIn);
    // The review card of a goal's run under review as the owner left it (the open box, the
    // feedback), which the tab's cards, drawn again on every change, show again; what was left
    // over another run of the goal does not show over this one.
    GoalReviewDraft reviewDraft(const QString& goalId, const QString& runId) const;
    void setReviewDraft(const QString& goalId, GoalReviewDraft draft);
    // The owner's decision on a run waiting for review: "accept" or "needs_work" with the
    // feedback, sent as typed. A goal without a pending run, or a revision asked without
    // feedback, shows why and sends nothing (and leaves `busyId` alone). A decision the
    // service took closes the goal's review card draft, unless the feedback was typed on.
    QCoro::Task<void> decide(ProjectGoal goal, QString decision, QString feedback);
    // Sends the open form's note, trimmed; a blank note sends nothing.
    QCoro::Task<void> revise(ProjectGoal goal);
    // Opens what the goal's door leads to: the ceiling dialog, billing, metrics or the
    // owner's chat, or starts the confirmation; a door without a control does nothing.
    void runDoor(const ProjectGoal& goal);
    // "Open chat": the chat with the goal's owner.
    void openOwnerChat(const ProjectGoal& goal);

Q_SIGNALS:
    // The goals or the tab's state changed: the cards are drawn again.
    void changed();
    // Only the note being typed changed; the form stays as it is.
    void noteChanged();

private:
    // Takes the tab's one action slot for the goal; false while another action runs.
    bool begin(const QString& goalId);
    // After the request: on success the reload and then the notice, on failure the error
    // line (a cancellation shows nothing); frees the slot last.
    QCoro::Task<void> settle(QString goalId, std::exception_ptr failure, bool resume, QString notice);
    // A goal action that sends one request and ends like every action: busy while it runs,
    // then its line and the reload.
    using Send = std::function<QCoro::Task<std::optional<ProjectGoal>>(const QString& goalId, CancellationToken)>;
    QCoro::Task<void> sendAndSettle(ProjectGoal goal, Send send);
    QCoro::Task<void> reload();
    static QCoro::Task<void> reloadThrough(std::function<QCoro::Task<void>()> onChanged);
    // The tab's state changed: the cards are drawn again.
    void update();
    // Builds the tree of the goals handed in last (or of those shown) at once, or starts or
    // queues its build apart. True when it was built at once: the caller announces it; a
    // build apart announces itself when it lands, even when that is before it returns.
    bool buildTree();
    QCoro::Task<void> buildTreeApart();
    // The line under a goal's card or in its review card.
    std::optional<QString> errorOf(const ProjectGoal& goal) const;
    // The text of a refused note: the note's own text of a coded refusal, else as `message`.
    static QString reviseFailure(const std::exception_ptr& failure);

    const QString m_slug;
    const Callbacks m_callbacks;
    const Services m_services;
    // The revision form: the goal whose form is open (empty: none), its note, and whether a
    // note is on its way.
    struct Revision {
        QString goalId;
        QString note;
        bool sending = false;
    };
    Revision m_revision;
    QSet<QString> m_expanded;
    // The review card of each goal as the owner left it.
    std::map<QString, GoalReviewDraft> m_reviews;
    Clock m_clock;
    QList<ProjectGoal> m_goals;
    // Goals handed in whose tree is being built apart; they show once it is in.
    std::optional<QList<ProjectGoal>> m_arriving;
    // The tree's build apart; another change came while it ran.
    LatestWins m_treeBuild{QStringLiteral("goals tree")};
    bool m_treeWaiting = false;
    std::optional<ProjectGoalsSummary> m_summary;
    bool m_goalsRead = true;
    QString m_loadFailure;
    bool m_archived = false;
    ProjectGoalTree m_tree;
    qint64 m_treeBuilds = 0;

    QString m_busyId;
    QString m_errorId;
    QString m_errorText;
    QString m_noticeId;
    QString m_noticeText;
    QString m_confirmRaiseId;
    QString m_confirmStopId;
    QString m_editingStagesGoalId;
    ProjectGoalCreateModel* m_creation = nullptr;
    QHash<QString, GoalWorkPlanModel*> m_workPlans;
    QHash<QString, GoalStaffingModel*> m_staffing;
    QHash<QString, GoalFailuresModel*> m_failures;
    QHash<QString, GoalRunsModel*> m_runs;
    QHash<QString, GoalPlanOutlineModel*> m_planOutlines;
    QPointer<WorkInFlight> m_work;
    Lifetime m_lifetime;
};
