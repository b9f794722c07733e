#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Settings/SidebarUsageSnapshot.h"
#include "Services/Settings/GovernanceService.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// The account's monthly usage as the sidebar's card shows it: the last usable figures, whether
// a refresh runs and why no figures could be shown. At most one refresh is in flight: one asked
// for while another runs is dropped, not queued. While the card is on screen it refreshes at
// once and then every 60 seconds. Each of the three values announces itself only when it
// changes. Main thread.
class SidebarUsageModel : public QObject {
    Q_OBJECT
public:
    using SleepFunction = std::function<QCoro::Task<void>(std::chrono::milliseconds, CancellationToken)>;

    static constexpr std::chrono::seconds refreshInterval{60};
    static inline const QString unavailableText = QStringLiteral("Usage unavailable");

    struct Services {
        GovernanceService governance;
        // Waits between refreshes (absent: a real, cancellable sleep).
        SleepFunction sleep;
    };

    explicit SidebarUsageModel(Services services, QObject* parent = nullptr);
    ~SidebarUsageModel() override;

    const std::optional<SidebarUsageSnapshot>& snapshot() const { return m_snapshot; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString>& error() const { return m_error; }
    // The 60-second cycle runs (between appear() and disappear()).
    bool isFollowing() const { return m_following.isRunning(); }

    // Reads the plan once, unless a refresh runs. A reply without usable figures empties the
    // figures with "Usage unavailable"; a failure keeps them and keeps its text; a cancelled
    // read changes nothing. Runs to its end while the model lives; never throws.
    QCoro::Task<void> refresh();

    // The card came on screen: a refresh now and one every 60 seconds until disappear(), which
    // also cuts short a refresh of that cycle still on its way.
    void appear();
    void disappear();

Q_SIGNALS:
    void snapshotChanged();
    void loadingChanged();
    void errorChanged();

private:
    QCoro::Task<void> refresh(CancellationToken cancel);
    QCoro::Task<void> follow(LatestWins::Ticket ticket);
    // The wait between two refreshes of the cycle.
    QCoro::Task<void> pause(CancellationToken cancel) const;
    void setSnapshot(std::optional<SidebarUsageSnapshot> snapshot);
    void setLoading(bool loading);
    void setError(std::optional<QString> error);

    GovernanceService m_governance;
    SleepFunction m_sleep;
    std::optional<SidebarUsageSnapshot> m_snapshot;
    bool m_isLoading = false;
    std::optional<QString> m_error;
    LatestWins m_following{QStringLiteral("monthly usage")};
    Lifetime m_lifetime;
};
