#include "Net/Stream/SSEClient.h"

#include "Core/Foundation/SessionRefusal.h"
#include "Net/Http/APIClient.h"
#include "Net/Stream/CurlMulti.h"
#include "Net/Stream/HTTPStream.h"
#include "Net/Http/PersistentCookieJar.h"
#include "Net/Http/Reachability.h"
#include "Net/Stream/StreamLogging.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

using namespace std::chrono;

SSEClient::SSEClient(QObject* parent) : SSEClient(APIClient::shared(), parent) {}

SSEClient::SSEClient(APIClient& api, QObject* parent) : SSEClient(api, nullptr, parent) {}

SSEClient::SSEClient(APIClient& api, Reachability& reachability, QObject* parent)
    : SSEClient(api, &reachability, parent)
{
}

SSEClient::SSEClient(APIClient& api, Reachability* reachability, QObject* parent)
    : QObject(parent),
      m_api(&api),
      m_reachability(reachability),
      m_needsNetwork(&Reachability::needsNetwork),
      m_curl(new CurlMulti(this)),
      m_idleTimer(new QTimer(this)),
      m_waitTimer(new QTimer(this)),
      m_sliceTimer(new QTimer(this)),
      m_wait([](seconds wait) { return duration_cast<milliseconds>(wait); })
{
    m_idleTimer->setSingleShot(true);
    m_idleTimer->setInterval(duration_cast<milliseconds>(defaultIdleTimeout));
    connect(m_idleTimer, &QTimer::timeout, this, [this] { endAttempt(Outcome::Failed, QStringLiteral("silent past the idle time-out")); });
    m_waitTimer->setSingleShot(true);
    connect(m_waitTimer, &QTimer::timeout, this, &SSEClient::waitDone);
    m_sliceTimer->setSingleShot(true);
    connect(m_sliceTimer, &QTimer::timeout, this, &SSEClient::workThroughBacklog);
    // One slice a turn: the next may go once the event loop has woken again.
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(thread()))
        connect(loop, &QAbstractEventDispatcher::awake, this, [this] { m_slicedThisTurn = false; });
}

SSEClient::~SSEClient()
{
    // The transfer leaves the driver now, before either goes.
    stop();
}

void SSEClient::setWaitFunction(WaitFunction wait)
{
    m_wait = std::move(wait);
}

void SSEClient::setIdleTimeout(milliseconds timeout)
{
    m_idleTimer->setInterval(timeout);
}

void SSEClient::setNetworkNeed(NetworkNeed need)
{
    m_needsNetwork = std::move(need);
}

void SSEClient::start(const QString& path)
{
    stop();
    m_path = path;
    m_running = true;
    m_backoff = 1;
    m_attempted = false;
    attempt();
}

void SSEClient::stop()
{
    ++m_generation;
    m_running = false;
    m_waitTimer->stop();
    stopWaitingForNetwork();
    detachStream();
}

void SSEClient::detachStream()
{
    m_idleTimer->stop();
    clearBacklog();
    if (HTTPStream* stream = m_stream.data()) {
        m_stream.clear();
        disconnect(stream, nullptr, this, nullptr);
        stream->abort();
        // Its signal may be what brought us here.
        stream->deleteLater();
    }
}

void SSEClient::stopWaitingForNetwork()
{
    disconnect(m_networkWait);
    m_networkWait = {};
}

void SSEClient::attempt()
{
    const auto url = m_api->makeURL(m_path);
    if (url && m_needsNetwork(*url)) {
        Reachability& source = m_reachability ? *m_reachability : Reachability::system();
        if (!source.isOnline()) {
            // No attempt and no step of the back-off until the network is back.
            if (!m_networkWait)
                m_networkWait = connect(&source, &Reachability::onlineChanged, this, [this](bool online) {
                    if (!online)
                        return;
                    stopWaitingForNetwork();
                    attempt();
                });
            return;
        }
    }
    if (std::exchange(m_attempted, true) && !call(onReconnect))
        return;
    if (!url) {
        endAttempt(Outcome::Failed, QStringLiteral("no address for the stream"));
        return;
    }
    connectOnce(*url);
}

void SSEClient::connectOnce(const QUrl& url)
{
    m_lines = SSELineReader();
    m_parser = SSEFrameParser();
    m_headChecked = false;

    auto* stream = new HTTPStream(*m_curl, this);
    m_stream = stream;
    stream->setCookieJar(&m_api->cookieJar());
    connect(stream, &HTTPStream::headReceived, this, &SSEClient::headReceived);
    connect(stream, &HTTPStream::dataReceived, this, &SSEClient::bodyReceived);
    connect(stream, &HTTPStream::finished, this,
            [this](HTTPStream::Ending ending) { streamFinished(ending == HTTPStream::Ending::Complete); });
    const QList<HTTPStream::Header> headers{
        {"Origin", m_api->origin().toUtf8()},
        {"Accept", "text/event-stream"},
        // What the request pipeline's requests say.
        {"User-Agent", "Mozilla/5.0"},
    };
    if (!stream->start(url, headers)) {
        endAttempt(Outcome::Failed, QStringLiteral("the request could not start"));
        return;
    }
    // Measures silence, from the request on; no limit on the whole stream.
    m_idleTimer->start();
}

void SSEClient::headReceived(int status)
{
    m_idleTimer->start();
    if (refusesSession(status)) {
        endAttempt(Outcome::Unauthorized, QStringLiteral("the service refused the session (401)"));
        return;
    }
    if (status < 200 || status > 299) {
        // The body of a failing status is not read.
        endAttempt(Outcome::Failed, QStringLiteral("the service answered %1").arg(status));
        return;
    }
    m_headChecked = true;
}

void SSEClient::bodyReceived(const QByteArray& bytes)
{
    if (!m_headChecked)
        return;
    m_idleTimer->start();
    m_backlog += m_lines.feed(bytes);
    // A slice that is due goes at its time; the lines wait behind it.
    if (!m_sliceTimer->isActive())
        workThroughBacklog();
}

void SSEClient::clearBacklog()
{
    m_sliceTimer->stop();
    m_backlog.clear();
    m_backlogAt = 0;
    m_endingAfterBacklog.reset();
}

void SSEClient::workThroughBacklog()
{
    if (m_backlogAt < m_backlog.size() && m_slicedThisTurn) {
        // A slice went in this turn already (lines that came right after one): the next
        // turn takes these.
        if (m_stream)
            m_stream->setReceiving(false);
        m_sliceTimer->start(0);
        return;
    }
    m_slicedThisTurn = m_slicedThisTurn || m_backlogAt < m_backlog.size();
    QElapsedTimer spent;
    spent.start();
    const qsizetype end = std::min(m_backlog.size(), m_backlogAt + linesPerSlice);
    while (m_backlogAt < end) {
        const QString line = m_backlog.at(m_backlogAt++);
        // A callback may have stopped, restarted or destroyed this client.
        if (!handleLine(line))
            return;
        if (spent.elapsed() >= sliceBudget.count())
            break;
    }
    if (m_backlogAt < m_backlog.size()) {
        // The rest waits for a later turn, and the connection with it.
        if (m_stream)
            m_stream->setReceiving(false);
        m_idleTimer->start();
        m_sliceTimer->start(sliceGap);
        return;
    }
    m_backlog.clear();
    m_backlogAt = 0;
    // The unfinished line after the last complete one belongs to the event being read.
    if (!withinEventSize(m_lines.pendingSize()))
        return;
    if (const std::optional<bool> ending = std::exchange(m_endingAfterBacklog, std::nullopt)) {
        streamFinished(*ending);
        return;
    }
    if (m_stream)
        m_stream->setReceiving(true);
}

bool SSEClient::handleLine(const QString& line)
{
    if (auto event = m_parser.feed(line))
        return dispatch(*event);
    return withinEventSize(0);
}

// Ends the attempt as failed once the event being read outgrows the cap.
bool SSEClient::withinEventSize(qsizetype unfinishedLine)
{
    if (m_parser.heldSize() + unfinishedLine <= m_maxEventSize)
        return true;
    endAttempt(Outcome::Failed, QStringLiteral("an event over the size cap"));
    return false;
}

void SSEClient::streamFinished(bool complete)
{
    if (!m_stream)
        return;
    if (m_backlogAt < m_backlog.size()) {
        // The events that came before the end are handed on first.
        m_endingAfterBacklog = complete;
        return;
    }
    if (!complete || !m_headChecked) {
        // No reply, or a body cut off before its end.
        endAttempt(Outcome::Failed, QStringLiteral("the connection ended before the stream did"));
        return;
    }
    // The last line without terminator.
    if (auto last = m_lines.finish()) {
        if (auto event = m_parser.feed(*last)) {
            if (!dispatch(*event))
                return;
        }
    }
    endAttempt(Outcome::Ended, QStringLiteral("the service closed the stream"));
}

void SSEClient::endAttempt(Outcome outcome, const QString& reason)
{
    detachStream();
    if (!m_running)
        return;
    switch (outcome) {
    case Outcome::Unauthorized:
        qCInfo(orvaneStream).noquote() << "stream" << m_path << "ended:" << reason << "- not retried";
        m_running = false;
        ++m_generation;
        call(onUnauthorized);
        return;
    case Outcome::Ended:
        m_lastWait = 1;
        break;
    case Outcome::Failed:
        m_lastWait = m_backoff;
        break;
    }
    qCInfo(orvaneStream).noquote() << "stream" << m_path << "ended:" << reason << "- next attempt in" << m_lastWait
                                   << "s";
    m_waitTimer->start(m_wait(seconds(m_lastWait)));
}

void SSEClient::waitDone()
{
    if (!m_running)
        return;
    m_backoff = std::min(m_lastWait * 2, maxBackoffSeconds);
    attempt();
}

bool SSEClient::call(const std::function<void()>& callback)
{
    if (!callback)
        return true;
    // A copy: the callback may destroy this client, and the member with it.
    const std::function<void()> fn = callback;
    QPointer<SSEClient> self(this);
    const quint64 generation = m_generation;
    fn();
    return self && generation == m_generation;
}

bool SSEClient::dispatch(const SSERawEvent& event)
{
    if (event.event == QLatin1String("ready"))
        return call(onReady);
    if (!onEvent)
        return true;
    const auto deliver = onEvent;
    return call([&deliver, &event] { deliver(event); });
}
