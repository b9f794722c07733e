#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Agents/Agent.h"
#include "Models/Agents/AgentActivity.h"
#include "Models/Marketplace/WorkflowMarketplaceItem.h"
#include "Models/Workers/WorkerLauncherMode.h"
#include "Models/Workers/WorkerLauncherRow.h"
#include "Models/Workers/WorkflowLaunchStatus.h"
#include "Services/Agents/AgentService.h"
#include "Services/Marketplace/WorkflowMarketplaceService.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class NotificationHub;

// The worker launcher of one chat: the user's runnable workers (run one for this chat,
// delete one) and the shared workflow marketplace (page through it, add a workflow as a
// private copy). Main thread only. None of the operations throws: a failure ends as a
// sentence in `notice` (with `noticeIsError`), in `workersError` or in
// `marketplaceError`. `busyId` is the one lock of run, delete and install.
//
// A load that failed never counts as loaded: the next opening of the launcher tries it
// again, and the list area shows the failure with a retry instead of a spinner.
class WorkerLauncherModel : public QObject {
    Q_OBJECT
public:
    // Asked when workers are listed and when a run starts: the employee that delivers a
    // run's results into the chat, and the chat's conversation.
    using Provider = std::function<std::optional<QString>()>;

    static constexpr std::chrono::milliseconds defaultLaunchStatusLifetime{5000};

    // What the launcher runs on (the session's, src/App/Shell/WorkersWiring): the employees
    // (listing, removing, starting runs) and the workflow marketplace; notifications go
    // through `hub` (the shared one when null).
    struct Services {
        AgentService agents;
        WorkflowMarketplaceService marketplace;
        NotificationHub* hub = nullptr;
    };

    WorkerLauncherModel(Provider deliveryProvider, Provider conversationProvider, Services services,
                        QObject* parent = nullptr);
    ~WorkerLauncherModel() override;

    // Whether an agent of the employee list is a worker this launcher can run: not the
    // delivering employee, "active", neither employer nor orchestrator, not of type
    // "employee", with at least one playbook step.
    static bool isRunnable(const Agent& agent, const std::optional<QString>& deliveryId);
    // The row of a runnable worker ("Worker · 2 steps · Scheduled").
    static WorkerLauncherRow rowFor(const Agent& agent, const std::optional<QMap<QString, AgentActivity>>& activity);
    // The badge letter: the first character of the name without surrounding spaces and
    // tabs, upper-cased; empty for a blank name.
    static QString initialOf(QStringView name);

    const QList<WorkerLauncherRow>& rows() const { return m_rows; }
    const QList<Agent>& workers() const { return m_workers; }
    WorkerLauncherMode mode() const { return m_mode; }
    bool loaded() const { return m_loaded; }
    bool workersLoading() const { return m_workersLoading; }
    // The failure of the last worker list load, until one succeeds.
    const std::optional<QString>& workersError() const { return m_workersError; }
    const std::optional<QString>& busyId() const { return m_busyId; }
    const std::optional<QString>& notice() const { return m_notice; }
    bool noticeIsError() const { return m_noticeIsError; }
    const std::optional<WorkflowLaunchStatus>& launchStatus() const { return m_launchStatus; }
    const QList<WorkflowMarketplaceItem>& marketplaceRows() const { return m_marketplaceRows; }
    // A marketplace page has been loaded successfully at least once.
    bool marketplaceLoaded() const { return m_marketplaceLoaded; }
    bool marketplaceLoading() const { return m_marketplaceLoading; }
    const std::optional<QString>& marketplaceCursor() const { return m_marketplaceCursor; }
    const std::optional<QString>& marketplaceError() const { return m_marketplaceError; }

    // A state to show without the service (previews).
    struct Preview {
        QList<WorkerLauncherRow> rows;
        WorkerLauncherMode mode = WorkerLauncherMode::Mine;
        bool loaded = false;
        bool workersLoading = false;
        std::optional<QString> workersError;
        std::optional<QString> busyId;
        std::optional<QString> notice;
        bool noticeIsError = false;
        QList<WorkflowMarketplaceItem> marketplaceRows;
        bool marketplaceLoaded = false;
        bool marketplaceLoading = false;
        std::optional<QString> marketplaceCursor;
        std::optional<QString> marketplaceError;
    };
    void showPreview(const Preview& preview);

    // Called once after each run the service accepted (the chat then expects its results).
    void setOnRunAccepted(std::function<void()> callback) { m_onRunAccepted = std::move(callback); }
    // Tests: how long an accepted run's status stays.
    void setLaunchStatusLifetime(std::chrono::milliseconds lifetime) { m_launchStatusLifetime = lifetime; }

    // Loads the runnable workers.
    QCoro::Task<void> refresh();
    // Switches the list (the user's choice): clears the notice and loads the first
    // marketplace page when none has been loaded yet.
    QCoro::Task<void> selectMode(WorkerLauncherMode mode);
    // The first marketplace page (reset) or the next one.
    QCoro::Task<void> refreshMarketplace(bool reset);
    // Adds a marketplace workflow to the account as a private copy, then shows the
    // user's workers with "… was added as your private copy.".
    QCoro::Task<void> install(WorkflowMarketplaceItem item);
    // Deletes a worker (the caller asks for confirmation).
    QCoro::Task<void> remove(WorkerLauncherRow row);
    // Starts a worker's run for this chat.
    QCoro::Task<void> run(WorkerLauncherRow row);
    // A notice of someone else's (the worker builder's "… is ready to run."), shown as the
    // launcher's own: a plain one unless `isError`.
    void showNotice(const QString& text, bool isError = false);

Q_SIGNALS:
    // Any field changed.
    void changed();
    // `mode` changed, by the user or by the model itself.
    void modeChanged();
    void launchStatusChanged();

private:
    void setMode(WorkerLauncherMode mode);
    void setNotice(std::optional<QString> text, bool isError);
    void setBusyId(std::optional<QString> id);
    void setLaunchStatus(std::optional<WorkflowLaunchStatus> status);
    void scheduleLaunchStatusDismiss(const QString& workerId);
    QCoro::Task<void> dismissLaunchStatus(QString workerId, std::chrono::milliseconds after, CancellationToken token);

    Provider m_delivery;
    Provider m_conversation;
    Services m_services;
    NotificationHub* m_hub;
    std::function<void()> m_onRunAccepted;
    std::chrono::milliseconds m_launchStatusLifetime = defaultLaunchStatusLifetime;

    QList<WorkerLauncherRow> m_rows;
    QList<Agent> m_workers;
    WorkerLauncherMode m_mode = WorkerLauncherMode::Mine;
    bool m_loaded = false;
    bool m_workersLoading = false;
    std::optional<QString> m_workersError;
    std::optional<QString> m_busyId;
    std::optional<QString> m_notice;
    bool m_noticeIsError = false;
    std::optional<WorkflowLaunchStatus> m_launchStatus;
    QList<WorkflowMarketplaceItem> m_marketplaceRows;
    bool m_marketplaceLoaded = false;
    bool m_marketplaceLoading = false;
    std::optional<QString> m_marketplaceCursor;
    std::optional<QString> m_marketplaceError;

    LatestWins m_refresh; // a worker list older than the newest request is dropped
    CancellationSource m_dismiss;
    Lifetime m_lifetime;
};
