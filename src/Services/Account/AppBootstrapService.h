#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Account/User.h"
#include "Models/Agents/AgentsListResponse.h"
#include "Services/Account/AppBootstrapResult.h"
#include "Services/Account/AuthService.h"
#include "Services/Agents/AgentService.h"

#include <QCoroTask>

#include <functional>

// The start-up load: asks who is signed in and, in the same wait, fetches the employee
// directory, so the main window can show its sidebar without a second wait.
//
// Both requests start at once and both are always awaited. A failed user request of
// any kind (401, no network, an unreadable reply, a cancellation) means no session and
// the list is dropped; a failed list request with a valid session signs in with no list.
class AppBootstrapService {
public:
    using UserLoader = std::function<QCoro::Task<User>(CancellationToken)>;
    using AgentsLoader = std::function<QCoro::Task<AgentsListResponse>(CancellationToken)>;
    // The "AppBootstrap" performance interval; no-ops until the application sets them.
    using TraceBegin = std::function<quint64(const char* name)>;
    using TraceEnd = std::function<void(const char* name, quint64 state)>;

    static constexpr const char* traceName = "AppBootstrap";

    // GET "api/v2/auth/me" (a bare User) through the account service's client and GET
    // "api/v2/custom-agents" with the one query item include_activity=1 through the
    // agent service's client.
    AppBootstrapService(AuthService auth, AgentService agents);
    // Both through the account service's client.
    explicit AppBootstrapService(AuthService auth);
    AppBootstrapService(UserLoader loadUser, AgentsLoader loadAgents);

    void setTrace(TraceBegin begin, TraceEnd end);

    // Never throws. Cancelling the token cancels both requests; the result is then loggedOut.
    QCoro::Task<AppBootstrapResult> load(CancellationToken cancel = {}) const;

private:
    UserLoader m_loadUser;
    AgentsLoader m_loadAgents;
    TraceBegin m_traceBegin;
    TraceEnd m_traceEnd;
};
