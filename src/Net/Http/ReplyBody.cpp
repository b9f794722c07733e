#include "Net/Http/ReplyBody.h"

#include "Net/Http/Background.h"
#include "Net/Http/NetworkAccess.h"

#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <coroutine>
#include <memory>
#include <utility>

namespace {

// What the reader has taken so far; shared with the signal handlers. The chunks are
// joined once at the end: a growing array would hold its old and new copies at once.
struct Reading {
    QList<QByteArray> chunks;
    qint64 size = 0;
    ReplyBody::Refusal refusal = ReplyBody::Refusal::None;
};

QByteArray join(const QList<QByteArray>& chunks, qint64 size)
{
    if (chunks.size() == 1)
        return chunks.first();
    QByteArray bytes;
    bytes.reserve(qsizetype(size));
    for (const QByteArray& chunk : chunks)
        bytes.append(chunk);
    return bytes;
}

// Joining writes every byte of a body into memory the process has not touched yet (a page
// fault each 4 KiB): about 60 ms on the main thread for a 30 MB directory. A body past this
// size is joined, and its chunks released, on the thread pool.
constexpr qint64 joinHereLimit = 1024 * 1024;

QCoro::Task<QByteArray> joined(QList<QByteArray> chunks, qint64 size)
{
    if (chunks.size() <= 1 || size <= joinHereLimit)
        co_return join(chunks, size);
    auto joining = runInBackground([chunks = std::move(chunks), size]() mutable {
        const QList<QByteArray> taken = std::exchange(chunks, {});
        return join(taken, size);
    });
    co_return co_await joining;
}

// `ended`: the reply has finished. Until then a redirect's head is left alone: the network
// access follows or refuses it, and its head may be gone by the time it says which.
ReplyBody::Refusal headerRefusal(const QNetworkReply& reply, qint64 limit, bool ended)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return ReplyBody::Refusal::None; // no HTTP head (yet)
    if (!ended && status.toInt() >= 300 && status.toInt() <= 399)
        return ReplyBody::Refusal::None;
    if (reply.rawHeaderList().isEmpty())
        return ReplyBody::Refusal::UnreadableHeaders;
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > limit)
        return ReplyBody::Refusal::TooLarge;
    return ReplyBody::Refusal::None;
}

// Waits until the reply has finished or is gone. The network manager deletes the replies
// still running when it is destroyed, without a "finished"; a wait on "finished" alone
// would then never end and would keep its whole coroutine chain alive. A reply that is
// deleted wakes the reader from the event loop, never from inside the destructor.
class ReplyEnd {
public:
    explicit ReplyEnd(QNetworkReply* reply)
        : m_reply(reply)
    {
    }
    bool await_ready() const { return !m_reply || m_reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        auto wait = std::make_shared<Wait>();
        wait->waiting = waiting;
        wait->finished = QObject::connect(m_reply, &QNetworkReply::finished, [wait] { wait->wake(); });
        wait->destroyed = QObject::connect(m_reply, &QObject::destroyed, [wait] {
            QObject::disconnect(wait->finished);
            QTimer::singleShot(0, [wait] { wait->wake(); });
        });
    }
    void await_resume() const {}

private:
    struct Wait {
        std::coroutine_handle<> waiting;
        QMetaObject::Connection finished;
        QMetaObject::Connection destroyed;
        bool woken = false;

        void wake()
        {
            if (std::exchange(woken, true))
                return;
            QObject::disconnect(finished);
            QObject::disconnect(destroyed);
            waiting.resume();
        }
    };
    QPointer<QNetworkReply> m_reply;
};

} // namespace

QCoro::Task<ReplyBody> ReplyBody::read(QNetworkReply* reply, qint64 limit, CancellationToken cancel)
{
    return stream(reply, limit, std::move(cancel), {});
}

QCoro::Task<ReplyBody> ReplyBody::stream(QNetworkReply* reply, qint64 limit, CancellationToken cancel, Sink sink)
{
    reply->setReadBufferSize(readBufferSize);
    // The network layer hands the limit to the connection only when it is set after the
    // request has started there. A request without a body starts at once, one with a body
    // on the next pass of the event loop: set it again from there, right behind that start.
    QMetaObject::invokeMethod(
        reply, [reply] { reply->setReadBufferSize(readBufferSize); }, Qt::QueuedConnection);
    auto reading = std::make_shared<Reading>();
    QPointer<QNetworkReply> weak(reply);

    // The abort is queued: a reply is not ended from inside its own signal.
    const auto refuse = [reading, weak](Refusal refusal) {
        reading->refusal = refusal;
        reading->chunks.clear();
        if (weak)
            QMetaObject::invokeMethod(weak.data(), &QNetworkReply::abort, Qt::QueuedConnection);
    };
    const auto checkHead = [reading, weak, limit, refuse] {
        if (!weak || reading->refusal != Refusal::None)
            return;
        if (const Refusal refusal = headerRefusal(*weak, limit, weak->isFinished()); refusal != Refusal::None)
            return refuse(refusal);
    };
    const auto take = [reading, weak, limit, refuse, sink] {
        if (!weak || reading->refusal != Refusal::None)
            return;
        while (weak->bytesAvailable() > 0) {
            // One byte past the limit is enough to know the body is too large.
            const qint64 room = limit - reading->size + 1;
            QByteArray chunk = weak->read(std::min(weak->bytesAvailable(), room));
            if (chunk.isEmpty())
                return;
            reading->size += chunk.size();
            if (reading->size > limit)
                return refuse(Refusal::TooLarge);
            if (!sink)
                reading->chunks.append(std::move(chunk));
            else if (!sink(chunk))
                return refuse(Refusal::SinkFailed);
        }
    };
    // Queued too: the awaiting coroutine resumes from the event loop, never from inside
    // whoever cancelled (an owner being destroyed).
    auto registration = cancel.onCancel([weak] {
        if (weak)
            QMetaObject::invokeMethod(weak.data(), &QNetworkReply::abort, Qt::QueuedConnection);
    });
    const QMetaObject::Connection onHead = QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, checkHead);
    const QMetaObject::Connection onData = QObject::connect(reply, &QNetworkReply::readyRead, reply, take);

    ReplyEnd end(reply);
    co_await end;
    if (weak) {
        QObject::disconnect(onHead);
        QObject::disconnect(onData);
        // What arrived with the end of the reply.
        checkHead();
        take();
        // A refused redirect ends the reply with the redirect's head, or none: that is
        // the reason, whatever the head looked like.
        if (NetworkAccess::refusedRedirect(*weak)) {
            reading->refusal = Refusal::UntrustedRedirect;
            reading->chunks.clear();
        }
    }
    ReplyBody body;
    body.refusal = reading->refusal;
    if (body.refusal == Refusal::None) {
        auto joining = joined(std::exchange(reading->chunks, {}), reading->size);
        body.bytes = co_await joining;
    }
    co_return body;
}
