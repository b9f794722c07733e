/*
 * Runs curl's socket-action interface on Qt notifiers and one timer. Curl's callbacks only record
 * what it waits for, in m_sockets and m_timer; when a notifier or the timer fires, act() lets curl
 * work, then collects finished transfers, then lets the queued owners hand on what they gathered.
 * That order lets the last bytes of a body and its ending go out in one delivery. m_transfers
 * holds the handles still attached to curl, and a handle leaves it before its owner hears of the
 * end.
 */
#include "Net/Stream/CurlMulti.h"

#include "Net/Stream/HTTPStream.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

bool initialiseCurl()
{
    // The static runs the global set-up once per process and keeps its result: after a failure
    // each later driver gets a null m_multi, and add() returns false.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

// A notifier that is no longer needed goes quietly: it may be the one whose signal is
// being handled right now.
void retire(QSocketNotifier*& notifier)
{
    if (!notifier)
        return;
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
}

} // namespace

CurlMulti::CurlMulti(QObject* parent)
    : QObject(parent), m_multi(initialiseCurl() ? curl_multi_init() : nullptr), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    if (!m_multi)
        return;
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlMulti::socketCallback);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlMulti::timerCallback);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
}

CurlMulti::~CurlMulti()
{
    for (auto it = m_transfers.cbegin(); it != m_transfers.cend(); ++it) {
        // Curl lets go of the handle first, because dropped() makes the owner free it.
        curl_multi_remove_handle(m_multi, it.key());
        if (it.value())
            it.value()->dropped();
    }
    m_transfers.clear();
    for (Socket& socket : m_sockets) {
        delete socket.read;
        delete socket.write;
    }
    if (m_multi)
        curl_multi_cleanup(m_multi);
}

bool CurlMulti::add(CURL* easy, HTTPStream* owner)
{
    // The owner is recorded only once curl has accepted the handle. Adding makes curl ask for a
    // time-out through timerCallback(), and that timer starts the transfer from the loop.
    if (!m_multi || curl_multi_add_handle(m_multi, easy) != CURLM_OK)
        return false;
    m_transfers.insert(easy, owner);
    return true;
}

void CurlMulti::remove(CURL* easy)
{
    // A handle collectFinished() has taken is no longer in the table, so it is not removed from
    // curl twice.
    if (m_transfers.remove(easy))
        curl_multi_remove_handle(m_multi, easy);
}

void CurlMulti::deliverLater(HTTPStream* owner)
{
    m_toDeliver.append(owner);
}

void CurlMulti::setPaused(CURL* easy, bool paused)
{
    if (!m_transfers.contains(easy))
        return;
    curl_easy_pause(easy, paused ? CURLPAUSE_RECV : CURLPAUSE_CONT);
    // What curl wrote while resuming, and what it reads next, go out from the loop.
    if (!paused)
        m_timer->start(0);
}

int CurlMulti::socketCallback(CURL*, curl_socket_t fd, int what, void* self, void*)
{
    static_cast<CurlMulti*>(self)->watch(fd, what);
    return 0;
}

int CurlMulti::timerCallback(CURLM*, long timeoutMs, void* self)
{
    // A negative time-out means curl needs no timer. A long can exceed the int the timer takes, so
    // the value is capped; the early wake-up only makes curl name a new time-out.
    QTimer* timer = static_cast<CurlMulti*>(self)->m_timer;
    // Curl is not called again from inside its own callback: even "now" goes through the loop.
    if (timeoutMs < 0)
        timer->stop();
    else
        timer->start(int(std::min<long>(timeoutMs, std::numeric_limits<int>::max())));
    return 0;
}

void CurlMulti::watch(curl_socket_t fd, int what)
{
    if (what == CURL_POLL_REMOVE) {
        auto it = m_sockets.find(fd);
        if (it != m_sockets.end()) {
            retire(it->read);
            retire(it->write);
            m_sockets.erase(it);
        }
        return;
    }
    Socket& socket = m_sockets[fd];
    // Notifiers are made on first need and then switched on and off. With CURL_POLL_OUT followed
    // by CURL_POLL_IN, the write notifier is made, then disabled while a read one is made; left
    // enabled, it would fire for as long as the socket is writable.
    const auto setUp = [this, fd](QSocketNotifier*& notifier, QSocketNotifier::Type type, bool wanted) {
        if (!wanted) {
            if (notifier)
                notifier->setEnabled(false);
            return;
        }
        if (!notifier) {
            notifier = new QSocketNotifier(fd, type, this);
            const int events = type == QSocketNotifier::Read ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
            connect(notifier, &QSocketNotifier::activated, this, [this, fd, events] { act(fd, events); });
        }
        notifier->setEnabled(true);
    };
    setUp(socket.read, QSocketNotifier::Read, what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    setUp(socket.write, QSocketNotifier::Write, what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
}

void CurlMulti::act(curl_socket_t fd, int events)
{
    if (!m_multi)
        return;
    int running = 0;
    curl_multi_socket_action(m_multi, fd, events, &running);
    collectFinished();
    // Comes last, since a receiver may delete this object.
    deliver();
}

void CurlMulti::collectFinished()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // The message does not outlive the removal of its transfer.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        const QPointer<HTTPStream> owner = m_transfers.take(easy);
        curl_multi_remove_handle(m_multi, easy);
        if (owner)
            owner->transferDone(result);
    }
}

void CurlMulti::deliver()
{
    QPointer<CurlMulti> self(this);
    // Owners queued during the loop go to the fresh list and wait for a later act(); the local
    // batch also outlives this object.
    const QList<QPointer<HTTPStream>> batch = std::exchange(m_toDeliver, {});
    for (const QPointer<HTTPStream>& owner : batch) {
        // What an owner hands on may delete other owners, or this object.
        if (owner)
            owner->deliver();
        if (!self)
            return;
    }
}
