/*
 * Holds the listed agents and the id chosen among them, which is also kept in a stored choice.
 * reload() gives m_agents the function that fetches and filters the list; agentsRead() announces
 * the result and has settleChoice() fit the selection to it. setSelectedId() updates the member
 * and the stored choice together.
 */
#include "ViewModels/Settings/SettingsAgentContext.h"

#include "Core/Foundation/Outcome.h"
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

const QList<Agent>& SettingsAgentContext::agents() const
{
    // Returning a reference needs a list that outlives the call when none has been read.
    static const QList<Agent> none;
    return m_agents.value() ? *m_agents.value() : none;
}

bool SettingsAgentContext::needsLogin() const
{
    return !m_agents.loading() && m_agents.failed() && ProjectFailure::isUnauthorized(m_agents.failureCause());
}

std::optional<QString> SettingsAgentContext::error() const
{
    // A refused login is left to needsLogin(), so the two never report the same failure.
    if (m_agents.loading() || !m_agents.failed() || needsLogin())
        return std::nullopt;
    return m_agents.failure();
}

std::optional<Agent> SettingsAgentContext::selected() const
{
    const QList<Agent>& listed = agents();
    if (listed.isEmpty())
        return std::nullopt;
    if (m_selectedId) {
        const auto found = std::find_if(listed.begin(), listed.end(),
                                        [this](const Agent& agent) { return agent.id == *m_selectedId; });
        if (found != listed.end())
            return *found;
    }
    // A chosen id missing from the list falls back to the first agent without changing
    // m_selectedId.
    return listed.first();
}

QCoro::Task<void> SettingsAgentContext::load()
{
    if (isLoaded() || isLoading())
        co_return;
    co_await reload();
}

QCoro::Task<QList<Agent>> SettingsAgentContext::read(QCoro::Task<AgentsListResponse> listing)
{
    const AgentsListResponse reply = co_await std::move(listing);
    QList<Agent> agents;
    for (const Agent& agent : reply.agents)
        if (agent.agentType() != teamType)
            agents << agent;
    co_return agents;
}

QCoro::Task<void> SettingsAgentContext::reload()
{
    // Superseded by a newer load, which says what happened, or cancelled: nothing changes.
    co_await m_agents.load(
        [this](CancellationToken cancel) { return SettingsAgentContext::read(m_service.list(std::move(cancel))); });
}

void SettingsAgentContext::agentsRead()
{
    // The section tells of a list taken only when it neither loads nor failed.
    if (m_agents.value() && !m_agents.loading() && !m_agents.failed()) {
        // Sent before the choice is settled, so listeners hear of the new list before any change
        // of selection.
        Q_EMIT agentsChanged();
        settleChoice();
    }
    Q_EMIT loadingChanged();
    Q_EMIT needsLoginChanged();
    Q_EMIT errorChanged();
}

// Tries the current id, then the stored one, then the first listed. With nothing selected and "b"
// stored, the list a, b, c selects b; the list a, c selects a, which also replaces the stored "b".
// With an empty list and nothing selected, setSelectedId() returns early and the stored id stays.
void SettingsAgentContext::settleChoice()
{
    std::optional<QString> wanted = m_selectedId;
    if (!wanted) {
        const QString stored = storedChoice().value();
        if (!stored.isEmpty())
            wanted = stored;
    }
    const QList<Agent>& listed = agents();
    const bool found = wanted && std::any_of(listed.begin(), listed.end(),
                                             [&wanted](const Agent& agent) { return agent.id == *wanted; });
    if (found)
        setSelectedId(wanted);
    else if (!listed.isEmpty())
        setSelectedId(listed.first().id);
    else
        setSelectedId(std::nullopt);
}
