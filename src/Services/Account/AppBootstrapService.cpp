#include "Services/Account/AppBootstrapService.h"

#include "Core/Foundation/Outcome.h"

AppBootstrapService::AppBootstrapService(AuthService auth, AgentService agents)
    : m_loadUser([auth](CancellationToken cancel) { return auth.me(std::move(cancel)); })
    , m_loadAgents([agents](CancellationToken cancel) { return agents.list(std::move(cancel)); })
{
}

AppBootstrapService::AppBootstrapService(AuthService auth)
    : AppBootstrapService(auth, AgentService(auth.api()))
{
}

AppBootstrapService::AppBootstrapService(UserLoader loadUser, AgentsLoader loadAgents)
    : m_loadUser(std::move(loadUser)), m_loadAgents(std::move(loadAgents))
{
}

void AppBootstrapService::setTrace(TraceBegin begin, TraceEnd end)
{
    m_traceBegin = std::move(begin);
    m_traceEnd = std::move(end);
}

QCoro::Task<AppBootstrapResult> AppBootstrapService::load(CancellationToken cancel) const
{
    // Everything taken from the service before the first wait: the holder may go away.
    const TraceEnd traceEnd = m_traceEnd;
    const quint64 interval = m_traceBegin ? m_traceBegin(traceName) : 0;

    // Both start now (tasks run eagerly up to their first wait) and run side by side; a
    // loader that fails gives nothing, and no error leaves here.
    auto user = attempt(m_loadUser(cancel));
    auto agents = attempt(m_loadAgents(cancel));
    std::optional<User> me = (co_await user).value;
    std::optional<AgentsListResponse> list = (co_await agents).value;

    AppBootstrapResult result = me ? AppBootstrapResult::loggedIn(std::move(*me), std::move(list))
                                   : AppBootstrapResult::loggedOut();
    if (traceEnd)
        traceEnd(traceName, interval);
    co_return result;
}
