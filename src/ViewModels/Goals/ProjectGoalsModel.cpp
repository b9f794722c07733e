#include "ViewModels/Goals/ProjectGoalsModel.h"

#include "ViewModels/Foundation/KeyedListChange.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Foundation/FeatureLogging.h"
#include "Models/Goals/GoalCopy.h"
#include "Models/Goals/ProjectGoalState.h"
#include "Net/Http/Background.h"
#include "ViewModels/Foundation/ClearSentDraft.h"
#include "ViewModels/Goals/GoalAutoStartModel.h"
#include "ViewModels/Goals/GoalFailuresModel.h"
#include "ViewModels/Goals/GoalPlanOutlineModel.h"
#include "ViewModels/Goals/GoalRunsModel.h"
#include "ViewModels/Goals/GoalStaffingModel.h"
#include "ViewModels/Goals/GoalWorkPlanModel.h"

namespace {

// The coded refusal a failure carries, if it is one.
std::optional<APICodedError> codedError(const std::exception_ptr& error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const APICodedError& coded) {
        return coded;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

ProjectGoalsModel::ProjectGoalsModel(QString slug, Callbacks callbacks, Services services, QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_callbacks(std::move(callbacks))
    , m_services(std::move(services))
    , m_creation(new ProjectGoalCreateModel(m_slug, m_services.addGoal, m_callbacks.onChanged, this))
{
}

GoalAutoStartModel* ProjectGoalsModel::startWithAI() const
{
    auto* made = new GoalAutoStartModel(m_slug, m_callbacks.onChanged, m_services.autoStart);
    made->setWork(m_work);
    return made;
}

ProjectGoalsModel::~ProjectGoalsModel()
{
    m_lifetime.end();
}

void ProjectGoalsModel::update()
{
    // The tab's state changed (an open form, a busy mark, a line): the cards are drawn again
    // over the tree as it stands, which only the goals and the clock shape.
    Q_EMIT changed();
}

bool ProjectGoalsModel::buildTree()
{
    const QList<ProjectGoal>& newest = m_arriving ? *m_arriving : m_goals;
    if (newest.size() > builtAtOnce) {
        if (m_treeBuild.isRunning())
            m_treeWaiting = true;
        else
            auto building = buildTreeApart();
        return false;
    }
    // A build still running apart started from goals older than these.
    m_treeBuild.cancel();
    m_treeWaiting = false;
    if (m_arriving) {
        m_goals = std::move(*m_arriving);
        m_arriving.reset();
    }
    m_tree = ProjectGoalTree(m_goals, now());
    ++m_treeBuilds;
    return true;
}

QCoro::Task<void> ProjectGoalsModel::buildTreeApart()
{
    const LatestWins::Ticket ticket = m_treeBuild.begin();
    ++m_treeBuilds;
    const bool arriving = m_arriving.has_value();
    // Copies that share their data with the list handed in and the tree shown.
    auto building = runInBackground([goals = arriving ? *m_arriving : m_goals, now = now(), arriving,
                                     shown = m_tree]() -> std::optional<ProjectGoalTree> {
        ProjectGoalTree tree(goals, now);
        if (!arriving && tree == shown)
            return std::nullopt;
        return tree;
    });
    std::optional<ProjectGoalTree> tree = co_await std::move(building);
    // Built at once meanwhile, dropped, or the model went: this one touches nothing.
    if (!ticket.isCurrent())
        co_return;
    m_treeBuild.cancel();
    if (std::exchange(m_treeWaiting, false)) {
        // The goals or the tab changed while this one was built: the newer build replaces it.
        if (buildTree())
            Q_EMIT changed();
        co_return;
    }
    if (!tree)
        co_return; // the tree shown already: the cards stay as they are
    if (m_arriving) {
        m_goals = std::move(*m_arriving);
        m_arriving.reset();
    }
    m_tree = std::move(*tree);
    Q_EMIT changed();
}

void ProjectGoalsModel::setGoals(QList<ProjectGoal> goals)
{
    // Goals on their way already change nothing more.
    if (m_arriving && goals == *m_arriving)
        return;
    // A reply that equals what is shown changes nothing and tells nobody; goals still on their
    // way are dropped for it.
    if (goals == m_goals) {
        if (m_arriving) {
            m_arriving.reset();
            m_treeBuild.cancel();
            m_treeWaiting = false;
        }
        return;
    }
    // Goals replaced in their places that keep their parents and sections leave the tree as it
    // is, while no other tree is on its way.
    if (!m_arriving && !m_treeBuild.isRunning()) {
        const KeyedListChange change =
            KeyedListChange::between(m_goals, goals, [](const ProjectGoal& goal) -> const QString& { return goal.id; });
        if (!change.whole && m_tree.keepsShape(m_goals, goals, change.rows, now())) {
            change.apply(m_goals, goals);
            Q_EMIT changed();
            return;
        }
    }
    m_arriving = std::move(goals);
    // Built at once; else the cards are drawn again once the tree is in.
    if (buildTree())
        Q_EMIT changed();
}

void ProjectGoalsModel::setLoadState(bool read, QString failure)
{
    if (m_goalsRead == read && m_loadFailure == failure)
        return;
    m_goalsRead = read;
    m_loadFailure = std::move(failure);
    Q_EMIT changed();
}

QCoro::Task<void> ProjectGoalsModel::retryLoad()
{
    return reload();
}

void ProjectGoalsModel::setSummary(std::optional<ProjectGoalsSummary> summary)
{
    if (m_summary == summary)
        return;
    m_summary = std::move(summary);
    Q_EMIT changed();
}

void ProjectGoalsModel::setArchived(bool archived)
{
    if (m_archived == archived)
        return;
    m_archived = archived;
    Q_EMIT changed();
}

void ProjectGoalsModel::setClock(Clock clock)
{
    m_clock = std::move(clock);
    // Whether a review window has passed moves roots between sections: the tree is built
    // again (at once, else apart, announcing itself).
    if (buildTree() || m_treeBuild.isRunning() || m_treeWaiting)
        Q_EMIT changed();
}

QDateTime ProjectGoalsModel::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

bool ProjectGoalsModel::needsOwner(const ProjectGoal& goal) const
{
    return ProjectGoalState::needsOwner(goal, now());
}

bool ProjectGoalsModel::needsReview(const ProjectGoal& goal) const
{
    return goal.needsReview(now());
}

void ProjectGoalsModel::toggle(const QString& goalId)
{
    QSet<QString>& expanded = m_expanded;
    if (!expanded.remove(goalId))
        expanded.insert(goalId);
    update();
}

std::optional<QString> ProjectGoalsModel::errorOf(const ProjectGoal& goal) const
{
    if (m_errorId == goal.id && !m_errorText.isEmpty())
        return m_errorText;
    return std::nullopt;
}

std::optional<QString> ProjectGoalsModel::errorLine(const ProjectGoal& goal) const
{
    if (needsReview(goal))
        return std::nullopt;
    return errorOf(goal);
}

std::optional<QString> ProjectGoalsModel::reviewError(const ProjectGoal& goal) const
{
    return errorOf(goal);
}

std::optional<QString> ProjectGoalsModel::noticeLine(const ProjectGoal& goal) const
{
    if (m_noticeId != goal.id || m_noticeText.isEmpty())
        return std::nullopt;
    return m_noticeText;
}

void ProjectGoalsModel::setReviseText(QString text)
{
    QString& note = m_revision.note;
    if (note == text)
        return;
    note = std::move(text);
    Q_EMIT noteChanged();
}

void ProjectGoalsModel::toggleRevision(const QString& goalId)
{
    Revision& form = m_revision;
    form.goalId = form.goalId == goalId ? QString() : goalId;
    form.note.clear();
    m_errorId.clear();
    m_errorText.clear();
    m_noticeId.clear();
    m_noticeText.clear();
    update();
}

GoalReviewDraft ProjectGoalsModel::reviewDraft(const QString& goalId, const QString& runId) const
{
    const auto kept = m_reviews.find(goalId);
    return kept != m_reviews.end() && kept->second.runId == runId ? kept->second : GoalReviewDraft{runId};
}

void ProjectGoalsModel::setReviewDraft(const QString& goalId, GoalReviewDraft draft)
{
    // The card shows it already: nothing is drawn again.
    m_reviews[goalId] = std::move(draft);
}

bool ProjectGoalsModel::canSendNote(const QString& goalId) const
{
    return !isBusy(goalId) && !m_revision.sending && !m_revision.note.trimmed().isEmpty();
}

void ProjectGoalsModel::dismissRaise()
{
    if (m_confirmRaiseId.isEmpty())
        return;
    m_confirmRaiseId.clear();
    update();
}

void ProjectGoalsModel::askStop(const QString& goalId)
{
    if (m_confirmStopId == goalId)
        return;
    m_confirmStopId = goalId;
    update();
}

void ProjectGoalsModel::dismissStop()
{
    if (m_confirmStopId.isEmpty())
        return;
    m_confirmStopId.clear();
    update();
}

void ProjectGoalsModel::editStages(const QString& goalId)
{
    if (m_editingStagesGoalId == goalId)
        return;
    m_editingStagesGoalId = goalId;
    update();
}

void ProjectGoalsModel::closeStages()
{
    if (m_editingStagesGoalId.isEmpty())
        return;
    m_editingStagesGoalId.clear();
    update();
}

namespace {

// The model kept for `goalId`, made by `make` the first time and counted in `work`.
template <class Model, class Make>
Model& keptFor(QHash<QString, Model*>& kept, const QString& goalId, WorkInFlight* work, Make make)
{
    Model*& model = kept[goalId];
    if (!model) {
        model = make();
        model->setWork(work);
    }
    return *model;
}

template <class Model>
void countIn(const QHash<QString, Model*>& kept, WorkInFlight* work)
{
    for (Model* model : kept)
        if (model)
            model->setWork(work);
}

} // namespace

void ProjectGoalsModel::setWork(WorkInFlight* work)
{
    m_work = work;
    m_creation->setWork(work);
    countIn(m_workPlans, work);
    countIn(m_staffing, work);
    countIn(m_failures, work);
    countIn(m_planOutlines, work);
}

GoalWorkPlanModel& ProjectGoalsModel::workPlan(const QString& goalId)
{
    return keptFor(m_workPlans, goalId, m_work, [&] {
        return new GoalWorkPlanModel(m_slug, goalId, changeHandler(), m_services.workPlans, this);
    });
}

GoalStaffingModel& ProjectGoalsModel::staffing(const QString& goalId)
{
    return keptFor(m_staffing, goalId, m_work, [&] {
        return new GoalStaffingModel(m_slug, goalId, changeHandler(), m_services.staffing, this);
    });
}

GoalFailuresModel& ProjectGoalsModel::failures(const QString& goalId)
{
    return keptFor(m_failures, goalId, m_work, [&] {
        return new GoalFailuresModel(m_slug, goalId, changeHandler(), m_services.failures, this);
    });
}

GoalRunsModel& ProjectGoalsModel::runs(const QString& goalId)
{
    // Runs are only read: nothing of theirs is counted as work.
    GoalRunsModel*& model = m_runs[goalId];
    if (!model)
        model = new GoalRunsModel(m_slug, goalId, m_services.runs, this);
    return *model;
}

GoalPlanOutlineModel& ProjectGoalsModel::planOutline(const ProjectGoal& goal)
{
    GoalPlanOutlineModel*& model = m_planOutlines[goal.id];
    // A save still on its way keeps its model; the next change of the path starts anew.
    if (model && !model->busy()) {
        model->deleteLater();
        model = nullptr;
    }
    if (!model) {
        model = new GoalPlanOutlineModel(m_slug, goal.id, goal.planOutline.value_or(QList<GoalPlanStage>()),
                                         changeHandler(), m_services.planOutlines, this);
        model->setWork(m_work);
    }
    return *model;
}

std::function<QCoro::Task<void>()> ProjectGoalsModel::changeHandler()
{
    return [onChanged = m_callbacks.onChanged] { return reloadThrough(onChanged); };
}

void ProjectGoalsModel::fail(const QString& goalId, const QString& text)
{
    // The tab shows one line: a newer one takes its place.
    m_errorId = goalId;
    m_errorText = text;
    m_noticeId.clear();
    m_noticeText.clear();
    update();
}

void ProjectGoalsModel::notify(const QString& goalId, const QString& text)
{
    m_noticeId = goalId;
    m_noticeText = text;
    m_errorId.clear();
    m_errorText.clear();
    update();
}

void ProjectGoalsModel::clearFeedback()
{
    m_errorId.clear();
    m_errorText.clear();
    m_noticeId.clear();
    m_noticeText.clear();
    update();
}

QString ProjectGoalsModel::message(const std::exception_ptr& error, bool resume)
{
    if (const std::optional<APICodedError> coded = codedError(error)) {
        if (resume)
            return GoalCopy::resumeErrorText(coded->code, coded->message);
        return coded->message.isEmpty() ? decisionFailedText : coded->message;
    }
    return ErrorText::message(error);
}

bool ProjectGoalsModel::begin(const QString& goalId)
{
    if (!m_busyId.isEmpty())
        return false;
    m_busyId = goalId;
    clearFeedback();
    return true;
}

QCoro::Task<void> ProjectGoalsModel::reload()
{
    // A copy: the reload may hand in goals (and so rebuild the tab) while it runs.
    return reloadThrough(m_callbacks.onChanged);
}

QCoro::Task<void> ProjectGoalsModel::reloadThrough(std::function<QCoro::Task<void>()> onChanged)
{
    if (onChanged)
        co_await attempt(onChanged());
}

QCoro::Task<void> ProjectGoalsModel::settle(QString goalId, std::exception_ptr failure, bool resume, QString notice)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    if (!failure) {
        co_await reload();
        if (!watch)
            co_return;
        if (!notice.isEmpty())
            notify(goalId, notice);
    } else if (!isCancellation(failure)) {
        fail(goalId, message(failure, resume));
    }
    m_busyId.clear();
    update();
}

QCoro::Task<void> ProjectGoalsModel::transition(ProjectGoal goal, QString action)
{
    if (!begin(goal.id))
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    auto request = m_services.goals.transition(m_slug, goal.id, action, m_lifetime.token());
    const auto sent = co_await attempt(std::move(request));
    if (!FeatureLogging::stillThere(watch, sent, orvaneGoals(), u"a goal's pause, resume or stop"))
        co_return;
    co_await settle(goal.id, sent.failure, action == QLatin1String("resume"), QString());
}

QCoro::Task<void> ProjectGoalsModel::raiseBudget(ProjectGoal goal)
{
    if (!m_busyId.isEmpty())
        co_return;
    m_confirmRaiseId.clear();
    begin(goal.id);
    const Lifetime::Watch watch = m_lifetime.watch();
    auto request = m_services.goals.raiseBudget(m_slug, goal.id, m_lifetime.token());
    const Outcome<ProjectGoalBudgetRaise> raised = co_await attempt(std::move(request));
    if (!FeatureLogging::stillThere(watch, raised, orvaneGoals(), u"raising a goal's ceiling"))
        co_return;
    QString notice;
    if (raised) {
        const QString summary = raised->summary();
        notice = summary.isEmpty() ? QStringLiteral("Ceiling raised.") : QStringLiteral("Ceiling raised: ") + summary;
    }
    co_await settle(goal.id, raised.failure, false, notice);
}

QCoro::Task<void> ProjectGoalsModel::sendAndSettle(ProjectGoal goal, Send send)
{
    if (!begin(goal.id))
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    auto request = send(goal.id, m_lifetime.token());
    const auto sent = co_await attempt(std::move(request));
    if (!FeatureLogging::stillThere(watch, sent, orvaneGoals(), u"a goal's confirmation"))
        co_return;
    co_await settle(goal.id, sent.failure, false, QString());
}

QCoro::Task<void> ProjectGoalsModel::cancelSubgoal(ProjectGoal goal)
{
    return sendAndSettle(std::move(goal), [this](const QString& id, CancellationToken token) {
        return m_services.goals.cancelSubgoal(m_slug, id, std::move(token));
    });
}

QCoro::Task<void> ProjectGoalsModel::confirmAccess(ProjectGoal goal)
{
    return sendAndSettle(std::move(goal), [this](const QString& id, CancellationToken token) {
        return m_services.goals.confirmAccess(m_slug, id, std::move(token));
    });
}

QCoro::Task<void> ProjectGoalsModel::confirmEffect(ProjectGoal goal)
{
    return sendAndSettle(std::move(goal), [this](const QString& id, CancellationToken token) {
        return m_services.goals.confirmEffect(m_slug, id, std::move(token));
    });
}

QCoro::Task<void> ProjectGoalsModel::answerDecision(ProjectGoal goal, QString optionId, bool signedIn)
{
    return sendAndSettle(std::move(goal), [this, optionId, signedIn](const QString& id, CancellationToken token) {
        return m_services.goals.answerDecision(m_slug, id, optionId, signedIn, std::move(token));
    });
}

QCoro::Task<void> ProjectGoalsModel::decide(ProjectGoal goal, QString decision, QString feedback)
{
    if (!m_busyId.isEmpty())
        co_return;
    if (!goal.pendingReview || goal.pendingReview->runId.isEmpty()) {
        fail(goal.id, noLongerAwaitingText);
        co_return;
    }
    if (decision == QLatin1String("needs_work") && feedback.trimmed().isEmpty()) {
        fail(goal.id, describeChangeText);
        co_return;
    }
    begin(goal.id);
    const Lifetime::Watch watch = m_lifetime.watch();
    auto request = m_services.goals.reviewRun(m_slug, goal.id, goal.pendingReview->runId, decision, feedback,
                                       goal.version.value_or(0), m_lifetime.token());
    const auto sent = co_await attempt(std::move(request));
    if (!FeatureLogging::stillThere(watch, sent, orvaneGoals(), u"a decision on a goal's cycle"))
        co_return;
    if (!sent.failure) {
        // Feedback typed on while the decision ran was never sent: the box stays open on it.
        // A draft left over another run meanwhile was not this decision's.
        GoalReviewDraft& draft = m_reviews[goal.id];
        if (draft.runId == goal.pendingReview->runId
            && clearSentDraft(draft.feedback, decision == QLatin1String("needs_work") ? feedback : QString()))
            draft.box = GoalReviewDraft::Box::none;
    }
    co_await settle(goal.id, sent.failure, false, QString());
}

QCoro::Task<void> ProjectGoalsModel::revise(ProjectGoal goal)
{
    if (!m_busyId.isEmpty() || m_revision.sending)
        co_return;
    const QString typed = m_revision.note;
    const QString note = typed.trimmed();
    if (note.isEmpty())
        co_return;
    begin(goal.id);
    const Lifetime::Watch watch = m_lifetime.watch();
    m_revision.sending = true;
    // Not tied to this model: the service may already have taken the note when it goes.
    auto request = m_services.goals.revise(m_slug, goal.id, note);
    const Outcome<ProjectGoalRevision> taken = co_await attempt(std::move(request));
    if (!FeatureLogging::stillThere(watch, taken, orvaneGoals(), u"revising a goal"))
        co_return; // the model went with its project's screen
    Revision& form = m_revision;
    form.sending = false;
    // The form closes — unless the owner has meanwhile opened another goal's form, or typed
    // on in this one: that note is theirs to keep. From here the tab's one action slot holds
    // the tab until the reload has ended.
    const bool closed = taken && form.goalId == goal.id && clearSentDraft(form.note, typed);
    if (closed)
        form.goalId.clear();
    if (taken) {
        if (closed)
            update();
        co_await settle(goal.id, nullptr, false, taken->outcomeLine());
        co_return;
    }
    if (taken.failed()) {
        if (const QString refusal = reviseFailure(taken.failure); !refusal.isEmpty()) {
            fail(goal.id, refusal);
            m_busyId.clear();
            update();
            co_return;
        }
    }
    co_await settle(goal.id, taken.failure, false, QString());
}

QString ProjectGoalsModel::reviseFailure(const std::exception_ptr& failure)
{
    if (const std::optional<APICodedError> coded = codedError(failure))
        return GoalCopy::reviseErrorText(coded->code, coded->message);
    return message(failure, false);
}

void ProjectGoalsModel::runDoor(const ProjectGoal& goal)
{
    const std::optional<GoalCopy::DoorButton> door = ProjectGoalState::doorControl(goal);
    if (!door)
        return;
    switch (door->control) {
    case GoalCopy::DoorControl::raiseBudget:
        m_confirmRaiseId = goal.id;
        update();
        return;
    case GoalCopy::DoorControl::addFunds:
        if (m_callbacks.onOpenBilling)
            m_callbacks.onOpenBilling();
        return;
    case GoalCopy::DoorControl::confirmAccess: {
        auto confirming = confirmAccess(goal); // runs on by itself
        return;
    }
    case GoalCopy::DoorControl::confirmEffect: {
        auto confirming = confirmEffect(goal); // runs on by itself
        return;
    }
    case GoalCopy::DoorControl::recordMeasurement:
        if (m_callbacks.onOpenMetrics)
            m_callbacks.onOpenMetrics();
        return;
    case GoalCopy::DoorControl::openEmployee:
        openOwnerChat(goal);
        return;
    }
}

void ProjectGoalsModel::openOwnerChat(const ProjectGoal& goal)
{
    if (m_callbacks.onOpenOwnerChat)
        m_callbacks.onOpenOwnerChat(goal);
}
