#pragma once

#include "Core/Foundation/Cancellation.h"

#include <QCoroTask>
#include <QObject>
#include <QUrl>

#include <chrono>

// Whether the computer has a network at all. Requests and event streams started while it
// has none wait for it to come back (within their own time-out) instead of failing at once.
//
// The system source follows Qt's network information (the network-manager backend on
// Linux). "Disconnected" is the only state that counts as offline: an unknown state, or no
// backend at all, counts as online, so a machine whose reachability cannot be read never
// holds requests back. Tests make a source of their own and switch it off and on.
//
// Main thread only.
class Reachability : public QObject {
    Q_OBJECT
public:
    // The application's source, following the system. Created on first use.
    static Reachability& system();

    // A source set by hand (tests), online or not as given.
    explicit Reachability(bool online, QObject* parent = nullptr);

    bool isOnline() const { return m_online; }
    // Sets the state by hand; emits onlineChanged when it changes.
    void setOnline(bool online);

    // True when `url` needs the network to be reached: loopback hosts never wait.
    static bool needsNetwork(const QUrl& url);

Q_SIGNALS:
    void onlineChanged(bool online);

private:
    struct SystemTag {};
    explicit Reachability(SystemTag);

    bool m_online = true;
};

// Waits until `reachability` reports online, at most `timeout` (0 or less: no limit).
// Returns true when online (at once when it already is), false when the time ran out.
// Throws APIError::cancelled when the token is cancelled meanwhile.
QCoro::Task<bool> waitUntilOnline(Reachability& reachability, std::chrono::milliseconds timeout,
                                  CancellationToken cancel = {});
