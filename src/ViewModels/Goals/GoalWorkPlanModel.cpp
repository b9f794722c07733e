#include "ViewModels/Goals/GoalWorkPlanModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/FeatureLogging.h"
#include "ViewModels/Foundation/ClearSentDraft.h"

GoalWorkPlanModel::GoalWorkPlanModel(QString slug, QString goalId, DecidedHandler onDecided,
                                     GoalWorkPlanService service, QObject* parent)
    : GoalWorkPlanModel(slug, goalId, std::move(onDecided), service,
                        [service, slug](const QString& goal, CancellationToken cancel) {
                            return service.state(slug, goal, std::move(cancel));
                        },
                        parent)
{
}

GoalWorkPlanModel::GoalWorkPlanModel(QString slug, QString goalId, DecidedHandler onDecided,
                                     GoalWorkPlanService service, Reader reader, QObject* parent)
    : QObject(parent)
    , m_service(std::move(service))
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
    // The same plan read again (the card drawn again, the tab shown again) keeps what was typed
    // over it; another plan starts from its own proposed wording.
    Form& draft = form();
    if (draft.plan != m_state->plan) {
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
    const Lifetime::Watch watch = m_lifetime.watch();
    const GoalWorkPlanService service = m_service;
    const QString goal = m_goalId;
    const QString feedback = this->feedback();
    const Outcome<void> sent = co_await attempt(send(service));
    if (!FeatureLogging::stillThere(watch, sent, orvaneGoals(), u"a goal's work plan answer"))
        co_return; // the model went with its project's screen
    // What the answer changes belongs to its goal; another goal shown meanwhile keeps its own.
    Form& draft = m_forms[goal];
    const auto end = [&] {
        draft.busy = Action::None;
        Q_EMIT changed();
    };
    if (!sent) {
        if (const std::optional<QString> text = userFacingMessage(sent.failure, fallback))
            draft.error = *text;
        end();
        co_return;
    }
    if (action == Action::Dismiss) {
        // A note typed on while the answer ran was never sent: the form stays open on it.
        if (clearSentDraft(draft.feedback, feedback))
            draft.dismissOpen = false;
    } else {
        // The plan was answered: the wording typed over it is done with.
        draft.plan.reset();
        draft.edits.clear();
    }
    if (m_goalId == goal) {
        // The service took the answer: a state read before it is stale.
        m_load.cancel();
        if (action == Action::Dismiss) {
            Q_EMIT changed();
            co_await load();
            if (!watch)
                co_return;
        } else {
            m_state.reset();
            Q_EMIT changed();
        }
    }
    // A copy: the host's reload may outlast this model.
    if (const DecidedHandler onDecided = m_onDecided)
        co_await onDecided();
    if (!watch)
        co_return;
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
