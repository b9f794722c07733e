#include "Net/SSEClient.h"

#include "Models/JsonDecode.h"
#include "Net/APIClient.h"
#include "Net/PersistentCookieJar.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>

using namespace std::chrono;

SSEClient::SSEClient(QObject* parent) : SSEClient(APIClient::shared(), parent) {}

SSEClient::SSEClient(APIClient& api, QObject* parent)
    : QObject(parent),
      m_api(&api),
      m_network(new QNetworkAccessManager),
      m_idleTimer(new QTimer(this)),
      m_waitTimer(new QTimer(this)),
      m_wait([](seconds wait) { return duration_cast<milliseconds>(wait); })
{
    // A connection pool of its own, so open streams never hold back the requests; the
    // cookie store stays the request pipeline's (set it, then give it back to its owner).
    PersistentCookieJar& jar = api.cookieJar();
    QObject* owner = jar.parent();
    m_network->setCookieJar(&jar);
    jar.setParent(owner);

    m_idleTimer->setSingleShot(true);
    m_idleTimer->setInterval(duration_cast<milliseconds>(defaultIdleTimeout));
    connect(m_idleTimer, &QTimer::timeout, this, [this] { endAttempt(Outcome::Failed); });
    m_waitTimer->setSingleShot(true);
    connect(m_waitTimer, &QTimer::timeout, this, &SSEClient::waitDone);
}

SSEClient::~SSEClient()
{
    stop();
    // Idle kept-alive connections close now; the manager itself is deleted from the event
    // loop, since the destructor may run inside one of its reply's signals.
    m_network->clearConnectionCache();
    m_network->deleteLater();
}

void SSEClient::setWaitFunction(WaitFunction wait)
{
    m_wait = std::move(wait);
}

void SSEClient::setIdleTimeout(milliseconds timeout)
{
    m_idleTimer->setInterval(timeout);
}

void SSEClient::start(const QString& path)
{
    stop();
    m_path = path;
    m_running = true;
    m_backoff = 1;
    connectOnce();
}

void SSEClient::stop()
{
    ++m_generation;
    m_running = false;
    m_waitTimer->stop();
    detachReply();
}

void SSEClient::detachReply()
{
    m_idleTimer->stop();
    if (QNetworkReply* reply = m_reply.data()) {
        m_reply.clear();
        disconnect(reply, nullptr, this, nullptr);
        // Deleting a running reply cancels its request without reporting an error (an
        // abort() here would race the failure Qt is about to report for a failing status).
        reply->deleteLater();
    }
}

void SSEClient::connectOnce()
{
    m_lines = SSELineReader();
    m_parser = SSEFrameParser();
    m_headChecked = false;

    const auto url = m_api->makeURL(m_path);
    if (!url) {
        endAttempt(Outcome::Failed);
        return;
    }
    QNetworkRequest request(*url);
    request.setRawHeader("Origin", m_api->origin().toUtf8());
    request.setRawHeader("Accept", "text/event-stream");
    // The idle timer below measures silence; no limit on the whole stream.
    request.setTransferTimeout(0);

    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { checkHead(); });
    connect(reply, &QNetworkReply::readyRead, this, &SSEClient::readBody);
    connect(reply, &QNetworkReply::finished, this, &SSEClient::bodyFinished);
    m_idleTimer->start();
}

// Examines the status once it is known. False when the attempt has ended (401 or
// another failing status) or the status is not known yet.
bool SSEClient::checkHead()
{
    if (m_headChecked)
        return true;
    if (!m_reply)
        return false;
    m_idleTimer->start();
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return false;
    const int code = status.toInt();
    if (code == 401) {
        endAttempt(Outcome::Unauthorized);
        return false;
    }
    if (code < 200 || code > 299) {
        // The body of a failing status is not read.
        endAttempt(Outcome::Failed);
        return false;
    }
    m_headChecked = true;
    return true;
}

bool SSEClient::readBody()
{
    if (!checkHead())
        return false;
    m_idleTimer->start();
    const QByteArray bytes = m_reply->readAll();
    const QStringList lines = m_lines.feed(bytes);
    for (const QString& line : lines) {
        if (auto event = m_parser.feed(line)) {
            // A callback may have stopped, restarted or destroyed this client.
            if (!dispatch(*event))
                return false;
        }
    }
    return true;
}

void SSEClient::bodyFinished()
{
    if (!m_reply)
        return;
    if (!checkHead()) {
        // A failing status has ended the attempt; without any HTTP status (transport
        // failure, refused connection) it ends here.
        if (m_reply)
            endAttempt(Outcome::Failed);
        return;
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        // The connection broke while reading.
        endAttempt(Outcome::Failed);
        return;
    }
    // Whatever is still buffered, then the last line without terminator.
    if (!readBody())
        return;
    if (auto last = m_lines.finish()) {
        if (auto event = m_parser.feed(*last)) {
            if (!dispatch(*event))
                return;
        }
    }
    endAttempt(Outcome::Ended);
}

void SSEClient::endAttempt(Outcome outcome)
{
    detachReply();
    if (!m_running)
        return;
    switch (outcome) {
    case Outcome::Unauthorized:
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
    m_waitTimer->start(m_wait(seconds(m_lastWait)));
}

void SSEClient::waitDone()
{
    if (!m_running)
        return;
    m_backoff = std::min(m_lastWait * 2, maxBackoffSeconds);
    if (!call(onReconnect))
        return;
    connectOnce();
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
    if (event.event != QLatin1String("message-insert") || event.data.isEmpty() || !onMessage)
        return true;
    std::optional<ChatMessage> message;
    try {
        message = ChatMessage::fromJson(Json::parseDocument(event.data.toUtf8()));
    } catch (const DecodeError&) {
        return true; // dropped; the stream goes on
    }
    const auto deliver = onMessage;
    return call([&deliver, &message] { deliver(*message); });
}
