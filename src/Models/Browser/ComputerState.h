#pragma once

#include "Models/Browser/AgentBrowserSession.h"
#include "Models/Browser/BrowserHandoffSite.h"
#include "Models/Browser/ComputerProvider.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// What the service reports about an employee's cloud computer: its state, the browser
// engine in use ("selfhosted" is the one online sign-in needs) and the engines to choose
// from, the running session, proxy settings, the employees' live sessions and the sites
// signed in by hand-over. Decoded strictly through every nested record: one session
// without "agent_id", one site without "hostname" or one engine without "configured"
// fails the whole state, and so does a state without "providers". Times stay the
// service's text.
struct ComputerState {
    QString status;
    QString provider;
    std::optional<bool> hasProfile;
    std::optional<bool> sessionActive;
    std::optional<bool> byok;
    QList<ComputerProvider> providers;
    std::optional<QString> liveViewUrl;
    std::optional<QString> sessionExpiresAt;
    std::optional<QString> sessionId;
    std::optional<QString> targetId;
    std::optional<QString> busyBy;
    std::optional<QString> lastLoginAt;
    std::optional<bool> useProxy;
    std::optional<QString> proxyCountry;
    std::optional<QString> residentialProxySlug;
    std::optional<QList<AgentBrowserSession>> agentSessions;
    std::optional<QList<BrowserHandoffSite>> handoffSites;

    static ComputerState fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
};
