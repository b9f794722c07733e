#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Services/Agents/AgentService.h"
#include "Services/Workers/WorkerRunService.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class NotificationHub;

// The runs of one worker (an employee driven by a step pipeline): starts a run and
// follows it by polling the service's run list, so that a run button can show a spinner
// while a run is believed to be active. Main thread only; each field notifies only when
// it changes. Creating one sends nothing and starts no polling.
//
// A run counts as active while the service lists an unfinished run of this worker, or
// for 30 seconds after this controller started one (the service lists a new run only
// after a moment).
class WorkerRunViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
public:
    using Clock = std::function<QDateTime()>;

    static constexpr std::chrono::milliseconds defaultPollInterval{6000};
    static constexpr qint64 graceSeconds = 30;

    // What the controller starts, reads and cancels runs through (src/App/Shell/WorkersWiring),
    // and the hub a start is announced on (the shared hub when null).
    struct Services {
        AgentService agents;
        WorkerRunService runs;
        NotificationHub* hub = nullptr;
    };

    WorkerRunViewModel(QString agentId, Services services, QObject* parent = nullptr);
    ~WorkerRunViewModel() override;

    const QString& agentId() const { return m_agentId; }
    bool isRunning() const { return m_isRunning; }
    bool isBusy() const { return m_isBusy; }
    // The text of the last failed start or stop.
    const std::optional<QString>& error() const { return m_error; }
    void setError(std::optional<QString> text);
    const std::optional<QString>& activeRunId() const { return m_activeRunId; }
    bool isPolling() const { return m_polling; }

    // Tests: the wall clock and the time between two polls.
    void setClock(Clock clock);
    void setPollInterval(std::chrono::milliseconds interval) { m_pollInterval = interval; }

    // Starts a run unless one is being started or is active. Never fails: a failed
    // start ends in `error`.
    QCoro::Task<void> run();
    // Cancels the active run (reading the run list first to learn which one it is) and
    // reads the list again. Never fails: a refused cancel ends in `error`. Runs even
    // while busy; polling goes on until the run no longer shows as active.
    QCoro::Task<void> stop();
    // Reads the worker's runs and updates isRunning. Failures change nothing.
    QCoro::Task<void> refresh();
    // Starts the poll loop unless one runs; the loop ends by itself once no run is active.
    void startPolling();
    void stopPolling();

Q_SIGNALS:
    void isRunningChanged();
    void isBusyChanged();
    void errorChanged();
    void activeRunIdChanged();

private:
    QCoro::Task<void> pollLoop(CancellationToken cancel);
    bool recentStart() const;
    void setIsRunning(bool on);
    void setIsBusy(bool on);
    void setActiveRunId(std::optional<QString> id);
    QDateTime now() const;

    QString m_agentId;
    AgentService m_agents;
    WorkerRunService m_runs;
    NotificationHub* m_hub;
    Clock m_clock;
    std::chrono::milliseconds m_pollInterval = defaultPollInterval;

    bool m_isRunning = false;
    bool m_isBusy = false;
    std::optional<QString> m_error;
    std::optional<QString> m_activeRunId;
    std::optional<QDateTime> m_lastRunStart;
    bool m_polling = false;
    LatestWins m_refresh; // a run list older than the newest request is dropped
    CancellationSource m_pollCancel;
    Lifetime m_lifetime;
};
