#include "ViewModels/Settings/SettingsAgentContext.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "ViewModels/Projects/ProjectFailure.h"

#include <algorithm>

SettingsAgentContext::SettingsAgentContext(Services services, QObject* parent)
    : QObject(parent)
    , m_service(services.agents)
{
}

SettingsAgentContext::~SettingsAgentContext()
{
    m_lifetime.end();
}

void SettingsAgentContext::setSelectedId(std::optional<QString> id)
{
    if (id == m_selectedId)
        return;
    m_selectedId = std::move(id);
    if (m_selectedId)
        storedChoice().set(*m_selectedId);
    else
        storedChoice().reset();
    Q_EMIT selectedIdChanged();
}

std::optional<Agent> SettingsAgentContext::selected() const
{
    if (m_agents.isEmpty())
        return std::nullopt;
    if (m_selectedId) {
        const auto found = std::find_if(m_agents.begin(), m_agents.end(),
                                        [this](const Agent& agent) { return agent.id == *m_selectedId; });
        if (found != m_agents.end())
            return *found;
    }
    return m_agents.first();
}

QCoro::Task<void> SettingsAgentContext::load()
{
    if (m_loaded || m_isLoading)
        co_return;
    co_await reload();
}

QCoro::Task<void> SettingsAgentContext::reload()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const LatestWins::Ticket ticket = m_load.begin();
    setLoading(true);
    setError(std::nullopt);
    setNeedsLogin(false);
    const Outcome<AgentsListResponse> reply = co_await attempt(m_service.list(ticket.token()));
    // Gone, or superseded by a newer load, which says what happened.
    if (!watch || !ticket.isCurrent())
        co_return;
    if (reply) {
        QList<Agent> agents;
        for (const Agent& agent : reply->agents)
            if (agent.agentType() != teamType)
                agents << agent;
        std::optional<QString> wanted = m_selectedId;
        if (!wanted) {
            const QString stored = storedChoice().value();
            if (!stored.isEmpty())
                wanted = stored;
        }
        const bool listed = wanted && std::any_of(agents.begin(), agents.end(),
                                                  [&wanted](const Agent& agent) { return agent.id == *wanted; });
        m_agents = std::move(agents);
        Q_EMIT agentsChanged();
        if (listed)
            setSelectedId(wanted);
        else if (!m_agents.isEmpty())
            setSelectedId(m_agents.first().id);
        else
            setSelectedId(std::nullopt);
        m_loaded = true;
    } else if (ProjectFailure::isUnauthorized(reply.failure)) {
        setNeedsLogin(true);
        m_loaded = true;
    } else if (reply.failed()) {
        setError(ErrorText::message(reply.failure));
    }
    setLoading(false);
}

void SettingsAgentContext::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT loadingChanged();
}

void SettingsAgentContext::setNeedsLogin(bool needsLogin)
{
    if (m_needsLogin == needsLogin)
        return;
    m_needsLogin = needsLogin;
    Q_EMIT needsLoginChanged();
}

void SettingsAgentContext::setError(std::optional<QString> error)
{
    if (m_error == error)
        return;
    m_error = std::move(error);
    Q_EMIT errorChanged();
}
