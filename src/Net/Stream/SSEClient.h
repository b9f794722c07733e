#pragma once

#include "Net/Stream/SSEFrameParser.h"
#include "Net/Stream/SSELineReader.h"
#include "Net/Stream/SSERawEvent.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class APIClient;
class CurlMulti;
class HTTPStream;
class QTimer;
class Reachability;

// Keeps one server-sent event stream of a conversation open for its owner.
//
// It connects to a path below the service's address with the session cookie (the
// cookie store of the APIClient it is given), cuts the body into events and hands them
// to the owner as they are: what an event's data means is the owner's to read. When a
// connection fails it tries again after 1, 2, 4, 8, 16, then 30 s; a successful
// connection does not reset that sequence; a stream the service ends cleanly is
// reopened after 1 s (after which the back-off is 2 s). A connection that breaks, or
// that the service cuts before the end of its body, has failed. So has a connection on
// which nothing arrives for 35 s, and one whose current event (the line being read plus
// the data lines held for it) grows past 16 MiB.
// A 401 ends the stream for good, through onUnauthorized. No failure reaches the owner
// otherwise.
//
// Every attempt is one request on a connection of its own (libcurl, driven by the event
// loop), never re-sent by itself. While the computer is offline (and the address needs
// the network) an attempt waits for the network instead of failing: the wait does not
// count against the back-off, and the attempt goes out when the network is back.
//
// Events are handed on in slices: at most linesPerSlice lines of the body, and no longer
// than sliceBudget, in one turn of the event loop (one slice a turn); while more wait,
// nothing more is read from the connection, and the next slice follows sliceGap later. A flood of tiny events
// so leaves the window idle between slices, and its sender waits for the client.
//
// Lives on the main thread; every callback is called there. The owner sets the callbacks
// before start(). stop() ends the stream without calling anything, and so does the
// destructor: an owner that goes away never leaves a stream reconnecting. A callback
// may call stop() or start(), or destroy the client.
class SSEClient : public QObject {
    Q_OBJECT
public:
    // Given the back-off wait the stream wants, how long it actually waits. Tests record
    // the waits and return a short one.
    using WaitFunction = std::function<std::chrono::milliseconds(std::chrono::seconds)>;
    // Whether reaching an address needs the network (by default Reachability::needsNetwork).
    using NetworkNeed = std::function<bool(const QUrl&)>;

    static constexpr std::chrono::seconds defaultIdleTimeout{35};
    static constexpr int maxBackoffSeconds = 30;
    static constexpr qsizetype defaultMaxEventSize = 16 * 1024 * 1024;
    static constexpr int linesPerSlice = 256;
    static constexpr std::chrono::milliseconds sliceBudget{4};
    static constexpr std::chrono::milliseconds sliceGap{4};

    // On the system's reachability.
    explicit SSEClient(APIClient& api, QObject* parent = nullptr);
    // On a reachability source of the caller's, which outlives the client.
    SSEClient(APIClient& api, Reachability& reachability, QObject* parent = nullptr);
    // On the application's shared client.
    explicit SSEClient(QObject* parent = nullptr);
    ~SSEClient() override;

    std::function<void()> onReady;                    // each "ready" event
    std::function<void(const SSERawEvent&)> onEvent;  // each other event, as it was sent
    std::function<void()> onReconnect;                // before each attempt after the first
    std::function<void()> onUnauthorized;             // once, when an attempt is refused with 401

    // Opens the stream of `path` (as APIClient forms addresses, no query); a running
    // stream is ended first. Returns at once.
    void start(const QString& path);
    // Ends the stream: no further attempt and no callback.
    void stop();
    // True from start() until stop() or a 401.
    bool isRunning() const { return m_running; }
    const QString& path() const { return m_path; }

    void setWaitFunction(WaitFunction wait);
    void setIdleTimeout(std::chrono::milliseconds timeout);
    void setMaxEventSize(qsizetype bytes) { m_maxEventSize = bytes; }
    void setNetworkNeed(NetworkNeed need);

private:
    enum class Outcome { Ended, Failed, Unauthorized };

    SSEClient(APIClient& api, Reachability* reachability, QObject* parent);

    // The next attempt, once the network allows it.
    void attempt();
    void connectOnce(const QUrl& url);
    void headReceived(int status);
    void bodyReceived(const QByteArray& bytes);
    void streamFinished(bool complete);
    // One slice of the lines waiting; the next one is due later while some are left, and
    // the stream's end once none are.
    void workThroughBacklog();
    // False when the attempt ended or a callback stopped, restarted or destroyed the client.
    bool handleLine(const QString& line);
    void clearBacklog();
    bool withinEventSize(qsizetype unfinishedLine);
    // `reason` says why, for the stream log.
    void endAttempt(Outcome outcome, const QString& reason);
    void waitDone();
    void detachStream();
    void stopWaitingForNetwork();
    // Returns false when the stream was stopped, restarted or destroyed meanwhile.
    bool dispatch(const SSERawEvent& event);
    bool call(const std::function<void()>& callback);

    APIClient* m_api;
    Reachability* m_reachability; // none: the system's
    NetworkNeed m_needsNetwork;
    CurlMulti* m_curl;
    QPointer<HTTPStream> m_stream;
    QTimer* m_idleTimer;
    QTimer* m_waitTimer;
    QTimer* m_sliceTimer;
    QMetaObject::Connection m_networkWait;
    WaitFunction m_wait;
    QString m_path;
    bool m_running = false;
    bool m_attempted = false;  // an attempt went out since start()
    bool m_headChecked = false;
    int m_backoff = 1;     // seconds
    int m_lastWait = 0;    // seconds
    qsizetype m_maxEventSize = defaultMaxEventSize;
    quint64 m_generation = 0;
    SSELineReader m_lines;
    SSEFrameParser m_parser;
    // Lines read and not yet handled, from m_backlogAt on.
    QStringList m_backlog;
    qsizetype m_backlogAt = 0;
    std::optional<bool> m_endingAfterBacklog; // the stream ended (complete or not) behind it
    bool m_slicedThisTurn = false; // until the event loop next wakes
};
