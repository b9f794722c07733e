#include "ViewModels/Goals/GoalWorkPlanModel.h"

#include "Net/Http/APIError.h"
#include "Net/Http/Outcome.h"
#include "ViewModels/Foundation/ClearSentDraft.h"

GoalWorkPlanModel::GoalWorkPlanModel(QString slug, QString goalId, DecidedHandler onDecided, APIClient& api,
                                     std::shared_ptr<ProjectGoalsDrafts> drafts, QObject* parent)
    : GoalWorkPlanModel(slug, goalId, std::move(onDecided), api,
                        [service = GoalWorkPlanService(api), slug](const QString& goal, CancellationToken cancel) {
                            return service.state(slug, goal, std::move(cancel));
                        },
                        std::move(drafts), parent)
{
}

GoalWorkPlanModel::GoalWorkPlanModel(QString slug, QString goalId, DecidedHandler onDecided, APIClient& api,
                                     Reader reader, std::shared_ptr<ProjectGoalsDrafts> drafts, QObject* parent)
    : QObject(parent)
    , m_service(api)
    , m_slug(std::move(slug))
    , m_goalId(std::move(goalId))
    , m_onDecided(std::move(onDecided))
    , m_reader(std::move(reader))
    , m_drafts(drafts ? std::move(drafts) : std::make_shared<ProjectGoalsDrafts>())
{
    // An answer given from a card of this goal gone since has ended.
    connect(m_drafts.get(), &ProjectGoalsDrafts::changed, this, &GoalWorkPlanModel::changed);
    // ... and went through: the plan this model read before may be answered, and offers
    // nothing until the state has been read again. The choice may have come from another card
    // of the goal (staffing, a failed step): a plan read back unchanged keeps what was typed
    // over it, as a card's first read does.
    connect(m_drafts.get(), &ProjectGoalsDrafts::goalChanged, this, [this](const QString& goal) {
        if (goal != m_goalId)
            return;
        m_load.cancel();
        m_state.reset();
        m_readOnce = false;
        Q_EMIT changed();
        auto loading = load(); // runs on by itself
    });
}

GoalWorkPlanModel::~GoalWorkPlanModel()
{
    m_lifetime.end();
    m_load.cancel();
}

void GoalWorkPlanModel::setGoalId(QString goalId)
{
    if (goalId == m_goalId)
        return;
    m_goalId = std::move(goalId);
    m_load.cancel();
    m_state.reset();
    m_readOnce = false;
    Q_EMIT changed();
    auto loading = load(); // runs on by itself
}

GoalWorkPlanModel::Display GoalWorkPlanModel::display() const
{
    if (!m_state)
        return Display::Nothing;
    // A proposal the owner can answer wins over the pause after a plan was sent back.
    if (m_state->plan && m_state->plan->isOpenProposal())
        return Display::Plan;
    return m_state->cooling ? Display::Cooling : Display::Nothing;
}

const GoalWorkPlan* GoalWorkPlanModel::shownPlan() const
{
    return display() == Display::Plan ? &*m_state->plan : nullptr;
}

QString GoalWorkPlanModel::editAt(qsizetype position) const
{
    const QStringList& edits = form().edits;
    return position >= 0 && position < edits.size() ? edits.at(position) : QString();
}

void GoalWorkPlanModel::setEdit(qsizetype position, const QString& text)
{
    QStringList& edits = form().edits;
    if (position < 0 || position >= edits.size() || edits.at(position) == text)
        return;
    edits[position] = text;
    Q_EMIT changed();
}

void GoalWorkPlanModel::openDismissForm()
{
    if (isBusy() || form().dismissOpen)
        return;
    form().dismissOpen = true;
    Q_EMIT changed();
}

void GoalWorkPlanModel::closeDismissForm()
{
    form().dismissOpen = false;
    form().feedback.clear();
    Q_EMIT changed();
}

void GoalWorkPlanModel::setFeedback(const QString& text)
{
    if (text == form().feedback)
        return;
    form().feedback = text;
    Q_EMIT changed();
}

QCoro::Task<void> GoalWorkPlanModel::load()
{
    const LatestWins::Ticket ticket = m_load.begin();
    const Outcome<GoalWorkPlanState> read =
        co_await attempt(m_reader(m_goalId, ticket.token()));
    if (!ticket.isCurrent() || !read)
        co_return;
    m_state = *read;
    // A new state starts from the proposed wording: what was typed before is discarded. Only
    // the first state the card reads for its goal takes up what was typed over the same plan
    // by a card before it (the goals tab chosen again).
    GoalWorkPlanDraft& draft = form();
    const bool resumes = !m_readOnce && draft.plan == m_state->plan;
    m_readOnce = true;
    if (!resumes) {
        draft.plan = m_state->plan;
        const qsizetype steps = m_state->plan ? m_state->plan->items.size() : 0;
        draft.edits = QStringList(steps, QString());
    }
    Q_EMIT changed();
}

bool GoalWorkPlanModel::begin(Action action)
{
    if (isBusy())
        return false;
    form().busy = action;
    form().error.clear();
    Q_EMIT changed();
    return true;
}

QCoro::Task<void> GoalWorkPlanModel::answer(Action action, Send send, QString fallback)
{
    if (!begin(action))
        co_return;
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    // What the answer needs once the card may be gone: the request is not tied to this
    // model, so the card going away does not cancel it, and it ends in the goal's draft.
    const Lifetime::Watch watch = m_lifetime.watch();
    const GoalWorkPlanService service = m_service;
    const DecidedHandler onDecided = m_onDecided;
    const std::shared_ptr<ProjectGoalsDrafts> drafts = m_drafts;
    const QString goal = m_goalId;
    const QString feedback = this->feedback();
    const Outcome<void> sent = co_await attempt(send(service));
    // What the answer changes belongs to its goal; another goal shown meanwhile keeps its own.
    const bool sameGoal = watch && m_goalId == goal;
    const auto end = [&] {
        drafts->workPlan(goal).busy = Action::None;
        if (watch)
            Q_EMIT changed();
        else
            drafts->ended(goal, bool(sent));
    };
    if (!sent) {
        if (const std::optional<QString> text = userFacingMessage(sent.failure, fallback))
            drafts->workPlan(goal).error = *text;
        end();
        co_return;
    }
    GoalWorkPlanDraft& draft = drafts->workPlan(goal);
    if (action == Action::Dismiss) {
        // A note typed on while the answer ran was never sent: the form stays open on it.
        if (clearSentDraft(draft.feedback, feedback))
            draft.dismissOpen = false;
    } else {
        // The plan was answered: the wording typed over it is done with.
        draft.plan.reset();
        draft.edits.clear();
    }
    if (sameGoal) {
        // The service took the answer: a state read before it is stale.
        m_load.cancel();
        if (action == Action::Dismiss) {
            Q_EMIT changed();
            co_await load();
        } else {
            m_state.reset();
            Q_EMIT changed();
        }
    }
    if (onDecided)
        co_await onDecided();
    end();
}

QCoro::Task<void> GoalWorkPlanModel::accept()
{
    return answer(Action::Accept,
                  [slug = m_slug, goal = m_goalId, edits = edits()](const GoalWorkPlanService& service) {
                      return service.accept(slug, goal, edits);
                  },
                  acceptFailedText);
}

QCoro::Task<void> GoalWorkPlanModel::dismiss()
{
    return answer(Action::Dismiss,
                  [slug = m_slug, goal = m_goalId, note = feedback()](const GoalWorkPlanService& service) {
                      return service.dismiss(slug, goal, note);
                  },
                  dismissFailedText);
}

QCoro::Task<void> GoalWorkPlanModel::letThemDecide()
{
    return answer(Action::LetThemDecide,
                  [slug = m_slug, goal = m_goalId](const GoalWorkPlanService& service) {
                      return service.letThemDecide(slug, goal);
                  },
                  letFailedText);
}
