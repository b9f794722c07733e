#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Core/Foundation/Preference.h"
#include "Models/Agents/Agent.h"
#include "Services/Agents/AgentService.h"
#include "ViewModels/Foundation/RemoteSection.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// Which employee the settings window's employee pages act on: the account's employees (teams
// left out), the one chosen, and how loading the list went. The window holds one for its life,
// so an employee picked on one page stays picked on the others; the choice is kept across
// launches under "qx-settings-agent-id".
//
// The first load() asks the directory; it is not asked again once a load succeeded or while
// the last load was told that nobody is signed in. A failed load keeps the list and the choice
// it had, shows the failure and lets the next load() try again; a cancelled one records
// nothing. Main thread.
class SettingsAgentContext : public QObject {
    Q_OBJECT
public:
    static inline const QString teamType = QStringLiteral("team");

    // The stored choice ("qx-settings-agent-id"; empty: none).
    static Preference<QString> storedChoice() { return {QStringLiteral("qx-settings-agent-id"), QString()}; }

    struct Services {
        AgentService agents;
    };

    explicit SettingsAgentContext(Services services, QObject* parent = nullptr);
    ~SettingsAgentContext() override;

    const QList<Agent>& agents() const;
    const std::optional<QString>& selectedId() const { return m_selectedId; }
    // Stores a change (or forgets the stored choice for none); the value it holds changes nothing.
    void setSelectedId(std::optional<QString> id);
    // The chosen employee; the first one when nothing or an unknown id is chosen; none for an
    // empty list.
    std::optional<Agent> selected() const;

    bool isLoading() const { return m_agents.loading(); }
    // The last load was refused: nobody is signed in.
    bool needsLogin() const;
    // The last load's failure; none while a load runs or for a sign-in.
    std::optional<QString> error() const;
    // A load succeeded, or the service said nobody is signed in.
    bool isLoaded() const { return m_agents.loaded() || needsLogin(); }

    // Loads unless loaded or loading. Never throws.
    QCoro::Task<void> load();
    // Asks the directory again. Never throws.
    QCoro::Task<void> reload();

Q_SIGNALS:
    void agentsChanged();
    void selectedIdChanged();
    void loadingChanged();
    void needsLoginChanged();
    void errorChanged();

private:
    // The directory without the teams.
    static QCoro::Task<QList<Agent>> read(QCoro::Task<AgentsListResponse> listing);
    // A list was taken: the views hear of it, then of the choice it keeps (the one held or
    // stored when listed, else the first).
    void settleChoice();
    void agentsRead();

    std::optional<QString> m_selectedId;
    AgentService m_service;
    RemoteSection<QList<Agent>> m_agents{QStringLiteral("settings employees"), [this] { agentsRead(); }};
    Lifetime m_lifetime;
};
