#pragma once

#include "Models/Agents/AgentsListResponse.h"
#include "Models/Account/User.h"

#include <optional>

// The outcome of one start-up load: signed in with the user (and the employee list, or
// none when that request failed), or signed out.
class AppBootstrapResult {
public:
    static AppBootstrapResult loggedIn(User user, std::optional<AgentsListResponse> agents)
    {
        AppBootstrapResult r;
        r.m_user = std::move(user);
        r.m_agents = std::move(agents);
        return r;
    }
    static AppBootstrapResult loggedOut() { return {}; }

    bool isLoggedIn() const { return m_user.has_value(); }
    // Present exactly when signed in.
    const std::optional<User>& user() const { return m_user; }
    // Absent when signed out or when the list request failed.
    const std::optional<AgentsListResponse>& agents() const { return m_agents; }

private:
    AppBootstrapResult() = default;
    std::optional<User> m_user;
    std::optional<AgentsListResponse> m_agents;
};
