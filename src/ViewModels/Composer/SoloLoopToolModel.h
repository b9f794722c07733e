#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Teams/LoopToolConfig.h"
#include "Services/Agents/AgentService.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>


// The loop settings of one employee, kept in its "capabilities" map. Main thread only.
//
// Nothing counts as loaded until a load succeeded: a failed load is tried again on the
// next loadIfNeeded(), and a save is refused until then, because the employee's whole
// capabilities map goes with every save and must be the one the service holds. A save
// sends that loaded map with the six loop keys set from the new settings, so the
// employee's other capabilities stay as they are.
class SoloLoopToolModel : public QObject {
    Q_OBJECT
public:
    static inline const QString notLoadedText =
        QStringLiteral("Could not save: the loop settings have not loaded yet.");

    // Where the employee's loop settings are read and saved.
    struct Services {
        AgentService agents;
    };

    SoloLoopToolModel(QString agentId, Services services, QObject* parent = nullptr);
    ~SoloLoopToolModel() override;

    const QString& agentId() const { return m_agentId; }
    const LoopToolConfig& config() const { return m_config; }
    bool isLoaded() const { return m_loaded; }
    bool isLoading() const { return m_loading; }
    bool busy() const { return m_busy; }
    const std::optional<QString>& notice() const { return m_notice; }
    const std::optional<QString>& error() const { return m_error; }
    // The capabilities map as last loaded or saved.
    const JSONObject& capabilities() const { return m_capabilities; }

    // Loads the settings unless they are loaded or a load runs. A failure sets `error`;
    // a success leaves an earlier failure's text in place until the next save.
    QCoro::Task<void> loadIfNeeded();
    // Shows the settings at once and saves them; puts the previous ones back when the
    // save fails. Never throws.
    QCoro::Task<void> save(LoopToolConfig config);

Q_SIGNALS:
    // Any field changed.
    void changed();

private:
    void writeConfig(const LoopToolConfig& config);

    const QString m_agentId;
    AgentService m_agents;
    LoopToolConfig m_config;
    JSONObject m_capabilities;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_busy = false;
    std::optional<QString> m_notice;
    std::optional<QString> m_error;
    quint64 m_configWrites = 0;
    Lifetime m_lifetime;
};
