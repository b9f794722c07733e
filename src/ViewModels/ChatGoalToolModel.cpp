/*
 * Lists a chat's goals through a replaceable lister and holds the state of a goal being set up.
 * The constructors all end in the one that takes a lister. refresh() raises a generation and
 * renews the load token, so of several overlapping refreshes only the newest may write the rows or
 * the error.
 */
#include "ViewModels/ChatGoalToolModel.h"

#include "Models/ErrorText.h"
#include "Net/APIClient.h"
#include "Net/APIError.h"

ChatGoalToolModel::ChatGoalToolModel(GoalScope scope, QObject* parent)
    : ChatGoalToolModel(std::move(scope), APIClient::shared(), parent)
{
}

ChatGoalToolModel::ChatGoalToolModel(GoalScope scope, APIClient& api, QObject* parent)
    : ChatGoalToolModel(
          std::move(scope),
          [goals = GoalService(api)](GoalScope scope, int limit, CancellationToken cancel) mutable {
              return goals.list(std::move(scope), limit, std::move(cancel));
          },
          parent)
{
}

ChatGoalToolModel::ChatGoalToolModel(GoalScope scope, Lister lister, QObject* parent)
    : QObject(parent)
    , m_scope(std::move(scope))
    , m_lister(std::move(lister))
{
}

ChatGoalToolModel::~ChatGoalToolModel()
{
    *m_alive = false;
    m_load.cancel();
    m_life.cancel();
}

void ChatGoalToolModel::setObjectiveDraft(QString text)
{
    if (m_objectiveDraft == text)
        return;
    m_objectiveDraft = std::move(text);
    Q_EMIT changed();
}

QCoro::Task<void> ChatGoalToolModel::refresh()
{
    // Shares the flag the destructor clears; after the await it is read before any member, as the
    // model may be gone.
    const auto alive = m_alive;
    const quint64 generation = ++m_generation;
    const CancellationToken token = m_load.reset();
    // The copy keeps the callable and what it captured alive in this frame while the request is
    // awaited.
    const Lister lister = m_lister;
    std::optional<QList<GoalListItem>> listed;
    std::exception_ptr failure;
    try {
        auto request = lister(m_scope, listLimit, token);
        listed = co_await request;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive || generation != m_generation)
        co_return;
    if (!failure) {
        m_rows = GoalToolRow::fromGoals(*listed);
        m_loaded = true;
        m_error.reset();
    } else if (isCancellation(failure)) {
        // cancelRefresh() leaves the generation alone, so its cancelled request gets this far and
        // must end silently here.
        co_return;
    } else {
        m_error = ErrorText::message(failure);
    }
    Q_EMIT changed();
}

void ChatGoalToolModel::cancelRefresh()
{
    m_load.cancel();
}

void ChatGoalToolModel::startCreate(std::optional<QString> prefill)
{
    m_mode = Mode::Create;
    m_notice.reset();
    m_error.reset();
    if (prefill && !prefill->isEmpty())
        m_objectiveDraft = *prefill;
    Q_EMIT changed();
}
