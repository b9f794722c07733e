#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Browser/AgentBrowserSession.h"
#include "Models/Browser/ComputerState.h"
#include "Services/Browser/ComputerService.h"
#include "ViewModels/Chat/ChatTime.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>


// Whether one employee has a live cloud-browser session the owner can watch, kept in
// `current`. It asks the employee's cloud computer for its state, picks the employee's own
// session, remembers the sessions that ended, and polls on a short loop that stops by itself
// once nothing happens: every 4 s (the first 4 s after the loop starts), for as long as a
// session is live or the employee's turn runs, ending after two cycles in a row that found
// neither. A kick (the employee may be browsing now) keeps the loop going and looks again at
// once unless the last look started at most 3 s ago. Failures change nothing and are not
// shown. The loop and every look end with the model. Main thread only.
class AgentLiveBrowserModel : public QObject {
    Q_OBJECT
public:
    // One live session of the employee. The expiry is the service's text, never read as a time.
    struct LiveSession {
        QString sessionId;
        QString url;
        std::optional<QString> agentName;
        std::optional<QString> expiresAt;
        bool operator==(const LiveSession&) const = default;
    };

    // Reads the state of the employee's cloud computer.
    using Fetch = std::function<QCoro::Task<ComputerState>(QString agentId, CancellationToken)>;

    static constexpr std::chrono::milliseconds pollInterval{4000};
    static constexpr std::chrono::milliseconds kickGap{3000};
    static constexpr int idleCyclesToStop = 2;

    // The computer state through `service`.
    static Fetch fetchThrough(ComputerService service);

    // `time` gives the loop's sleep and the clock the kick reads.
    AgentLiveBrowserModel(QString agentId, Fetch fetch, ChatTime time = {}, QObject* parent = nullptr);
    ~AgentLiveBrowserModel() override;

    const QString& agentId() const { return m_agentId; }
    const std::optional<LiveSession>& current() const { return m_current; }
    // Sessions that were current and then ended or gave way to another; only grows.
    const QSet<QString>& endedSessionIds() const { return m_endedSessionIds; }

    // Whether the employee is busy with a turn; false until set.
    void setIsTurnActive(std::function<bool()> active) { m_isTurnActive = std::move(active); }

    // The employee may be using its browser now; returns at once.
    void kick();
    // Asks the computer once and updates `current` and the ended sessions; returns at once
    // while another look awaits the service. Never throws.
    QCoro::Task<void> refresh();
    // The poll loop runs.
    bool isPolling() const { return m_polling; }
    // Ends the poll loop (the chat left the screen); a later kick or live session starts another.
    void stopPolling();

    // The employee's own session among `sessions`: one with a live address and a session id,
    // the greatest expiry text winning (none reads as empty), the earlier one on a tie.
    static std::optional<LiveSession> pickSession(const QList<AgentBrowserSession>& sessions, const QString& agentId);

Q_SIGNALS:
    // Only when the session differs from the one before.
    void currentChanged();
    // At each identifier a look adds.
    void endedSessionIdsChanged();

private:
    void ensurePolling();
    QCoro::Task<void> poll(CancellationToken cancel);

    QString m_agentId;
    Fetch m_fetch;
    ChatTime m_time;
    std::optional<LiveSession> m_current;
    QSet<QString> m_endedSessionIds;
    std::function<bool()> m_isTurnActive;
    bool m_polling = false;
    std::unique_ptr<CancellationSource> m_pollSource;
    std::optional<ChatTime::Clock::time_point> m_lastRefreshAt; // none: never
    bool m_refreshInFlight = false;
    int m_idleCycles = 0;
    Lifetime m_lifetime;
};
