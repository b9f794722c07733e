#include "ViewModels/Goals/GoalWorkPlanModel.h"

#include "Net/Http/APIError.h"
#include "Net/Http/Outcome.h"

GoalWorkPlanModel::GoalWorkPlanModel(QString slug, QString goalId, DecidedHandler onDecided, APIClient& api,
                                     QObject* parent)
    : GoalWorkPlanModel(slug, goalId, std::move(onDecided), api,
                        [service = GoalWorkPlanService(api), slug](const QString& goal, CancellationToken cancel) {
                            return service.state(slug, goal, std::move(cancel));
                        },
                        parent)
{
}

GoalWorkPlanModel::GoalWorkPlanModel(QString slug, QString goalId, DecidedHandler onDecided, APIClient& api,
                                     Reader reader, QObject* parent)
    : QObject(parent)
    , m_service(api)
    , m_slug(std::move(slug))
    , m_goalId(std::move(goalId))
    , m_onDecided(std::move(onDecided))
    , m_reader(std::move(reader))
{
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
    m_edits.clear();
    m_showDismiss = false;
    m_feedback.clear();
    m_errorText.clear();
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
    return position >= 0 && position < m_edits.size() ? m_edits.at(position) : QString();
}

void GoalWorkPlanModel::setEdit(qsizetype position, const QString& text)
{
    if (position < 0 || position >= m_edits.size() || m_edits.at(position) == text)
        return;
    m_edits[position] = text;
    Q_EMIT changed();
}

void GoalWorkPlanModel::openDismissForm()
{
    if (isBusy() || m_showDismiss)
        return;
    m_showDismiss = true;
    Q_EMIT changed();
}

void GoalWorkPlanModel::closeDismissForm()
{
    m_showDismiss = false;
    m_feedback.clear();
    Q_EMIT changed();
}

void GoalWorkPlanModel::setFeedback(const QString& text)
{
    if (text == m_feedback)
        return;
    m_feedback = text;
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
    // A new state starts from the proposed wording: what was typed before is discarded.
    const qsizetype steps = m_state->plan ? m_state->plan->items.size() : 0;
    m_edits = QStringList(steps, QString());
    Q_EMIT changed();
}

bool GoalWorkPlanModel::begin(Action action)
{
    if (isBusy())
        return false;
    m_busy = action;
    m_errorText.clear();
    Q_EMIT changed();
    return true;
}

QCoro::Task<void> GoalWorkPlanModel::answer(Action action, Send send, QString fallback)
{
    if (!begin(action))
        co_return;
    // What the answer needs once the card may be gone: the request is not tied to this
    // model, so the card going away does not cancel it.
    const Lifetime::Watch watch = m_lifetime.watch();
    const GoalWorkPlanService service = m_service;
    const DecidedHandler onDecided = m_onDecided;
    const QString goal = m_goalId;
    const Outcome<void> sent = co_await attempt(send(service));
    // What the answer changes belongs to its goal; another goal shown meanwhile keeps its own.
    const bool sameGoal = watch && m_goalId == goal;
    if (!sent) {
        if (!watch)
            co_return;
        if (const std::optional<QString> text = userFacingMessage(sent.failure, fallback); text && sameGoal)
            m_errorText = *text;
        m_busy = Action::None;
        Q_EMIT changed();
        co_return;
    }
    if (sameGoal) {
        // The service took the answer: a state read before it is stale.
        m_load.cancel();
        if (action == Action::Dismiss) {
            m_showDismiss = false;
            m_feedback.clear();
            Q_EMIT changed();
            co_await load();
        } else {
            m_state.reset();
            m_edits.clear();
            Q_EMIT changed();
        }
    }
    if (onDecided)
        co_await onDecided();
    if (!watch)
        co_return;
    m_busy = Action::None;
    Q_EMIT changed();
}

QCoro::Task<void> GoalWorkPlanModel::accept()
{
    return answer(Action::Accept,
                  [slug = m_slug, goal = m_goalId, edits = m_edits](const GoalWorkPlanService& service) {
                      return service.accept(slug, goal, edits);
                  },
                  acceptFailedText);
}

QCoro::Task<void> GoalWorkPlanModel::dismiss()
{
    return answer(Action::Dismiss,
                  [slug = m_slug, goal = m_goalId, note = m_feedback](const GoalWorkPlanService& service) {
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
