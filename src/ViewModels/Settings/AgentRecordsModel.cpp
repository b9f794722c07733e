/*
 * Runs one read at a time for a list that a subclass fetches, stores and clears. load() decides
 * whether a read is needed, and reload() performs it under a LatestWins ticket that is checked
 * again after the wait.
 */
#include "ViewModels/Settings/AgentRecordsModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"

AgentRecordsModel::AgentRecordsModel(QString what, QObject* parent)
    : QObject(parent)
    , m_fetch(std::move(what))
{
}

AgentRecordsModel::~AgentRecordsModel()
{
    m_fetch.cancel();
}

QCoro::Task<void> AgentRecordsModel::load(const Agent& agent)
{
    if (m_fetchingAgentId == agent.id)
        co_return;
    if (!m_fetchingAgentId && m_loadedAgentId == agent.id)
        co_return;
    co_await reload(agent.id);
}

QCoro::Task<void> AgentRecordsModel::reload(QString agentId)
{
    // Taken before anything else, so the read before it no longer counts when its reply arrives.
    const LatestWins::Ticket ticket = m_fetch.begin();
    m_fetchingAgentId = agentId;
    if (m_listAgentId != agentId) {
        // Another employee's entries never show under this one's name, not even while it loads.
        m_listAgentId = agentId;
        m_loadedAgentId.reset();
        if (!listIsEmpty()) {
            clearList();
            Q_EMIT listChanged();
        }
    }
    setError(std::nullopt);
    setLoading(true);
    Outcome<Store> reply = co_await attempt(fetch(agentId, ticket.token()));
    // The newer read, or cancel(), has already set the fetching id and the loading flag; clearing
    // them here would undo that.
    if (!ticket.isCurrent())
        co_return;
    m_fetchingAgentId.reset();
    // Storing comes before the signal, so listeners find the new list and its id. A cancelled read
    // takes neither branch and only clears the loading flag.
    if (reply) {
        (*reply)();
        m_loadedAgentId = agentId;
        Q_EMIT listChanged();
    } else if (reply.failed()) {
        setError(ErrorText::message(reply.failure));
    }
    setLoading(false);
}

void AgentRecordsModel::cancel()
{
    m_fetch.cancel();
    // The ended read returns without tidying up, so its id and flag are reset here.
    m_fetchingAgentId.reset();
    setLoading(false);
}

void AgentRecordsModel::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT loadingChanged();
}

void AgentRecordsModel::setError(std::optional<QString> error)
{
    if (m_error == error)
        return;
    m_error = std::move(error);
    Q_EMIT errorChanged();
}
