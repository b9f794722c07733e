/*
 * Shares one preparation of a long text among everyone who asks for it. A process-wide registry,
 * guarded by its mutex, lists the preparations under way; prepared() and claim() add to it, and
 * fulfilOne() fills the memo, removes the entry and then finishes the promise its waiters hang on.
 * The slow work and the runner are always called with the mutex released.
 */
#include "Models/Transcript/BubbleTextPreparation.h"

#include "Models/Chat/ChatMessageTextLength.h"

#include <QCoroFuture>
#include <QFuture>
#include <QMultiHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPromise>
#include <QThreadPool>

namespace BubbleTextPreparation {

// One text being prepared: the message it is prepared from and the promise its waiters'
// futures hang on.
struct PendingPreparation {
    // The future is initialised from the promise, so `promise` must stay declared before `future`.
    explicit PendingPreparation(ChatMessage from) : message(std::move(from)), future(promise.future())
    {
        promise.start();
    }
    ChatMessage message;
    QPromise<BubbleText::Prepared> promise;
    QFuture<BubbleText::Prepared> future;
    bool fulfilled = false; // only touched by the one party that fulfils it
};

namespace {

using Runner = std::function<void(std::function<void()>)>;

struct Registry {
    QMutex mutex;
    // One identifier can have several entries: a message edited while its earlier text is being
    // prepared gets a second one.
    QMultiHash<qint64, std::shared_ptr<PendingPreparation>> pending; // by message identifier
    Runner runner;
};

Registry& registry()
{
    static Registry shared;
    return shared;
}

// The same text: what decides a bubble's text is the role, the content and the metadata.
bool sameText(const ChatMessage& a, const ChatMessage& b)
{
    return a.role == b.role && a.content == b.content && a.metadata.raw == b.metadata.raw;
}

// The preparation under way for the message's text; the registry's lock is held.
std::shared_ptr<PendingPreparation> runningFor(const Registry& r, const ChatMessage& message)
{
    // Entries with equal keys are adjacent in a QMultiHash, so the walk can stop at the first
    // other key.
    for (auto it = r.pending.constFind(message.id); it != r.pending.constEnd() && it.key() == message.id; ++it)
        if (sameText((*it)->message, message))
            return *it;
    return nullptr;
}

void fulfilOne(PendingPreparation& pending)
{
    // The flag is a plain bool without a lock, which holds because each preparation is fulfilled
    // either by its started work or by the Claims that owns it.
    if (pending.fulfilled)
        return;
    pending.fulfilled = true;
    // Into the memo first: whoever asks once the preparation has left the registry finds it there.
    const BubbleText::Prepared prepared = BubbleText::prepared(pending.message);
    {
        Registry& r = registry();
        QMutexLocker lock(&r.mutex);
        for (auto it = r.pending.find(pending.message.id); it != r.pending.end() && it.key() == pending.message.id;) {
            // Compared by address, so a preparation of another text under the same identifier
            // stays registered.
            if (it->get() == &pending)
                it = r.pending.erase(it);
            else
                ++it;
        }
    }
    // Finished only after the lock is released, so nothing that reacts to the result runs under
    // the registry's mutex.
    pending.promise.addResult(prepared);
    pending.promise.finish();
}

void run(std::function<void()> work)
{
    Runner runner;
    {
        Registry& r = registry();
        QMutexLocker lock(&r.mutex);
        // Copied under the lock and called after it: a runner may do the work at once on this
        // thread, and fulfilOne() would then block on the mutex already held.
        runner = r.runner;
    }
    if (runner)
        runner(std::move(work));
    else
        QThreadPool::globalInstance()->start(std::move(work));
}

} // namespace

bool preparesApart(const ChatMessage& message)
{
    // Bytes become UTF-16 units of two bytes each: 4,194,304 bytes give 2,097,152 units, which
    // just reaches the limit.
    return ChatMessageTextLength::heldBytes(message) / qint64(sizeof(QChar)) >= apartFrom;
}

QCoro::Task<BubbleText::Prepared> prepared(ChatMessage message)
{
    if (std::optional<BubbleText::Prepared> held = BubbleText::held(message))
        co_return std::move(*held);
    QFuture<BubbleText::Prepared> future;
    std::shared_ptr<PendingPreparation> started;
    {
        Registry& r = registry();
        QMutexLocker lock(&r.mutex);
        // Looking up and inserting happen under one lock, so two callers cannot both start the
        // same text. If a preparation finished after the memo check above, a new one is started,
        // which is cheap while the memo still holds the text.
        if (std::shared_ptr<PendingPreparation> running = runningFor(r, message)) {
            future = running->future;
        } else {
            started = std::make_shared<PendingPreparation>(std::move(message));
            // `message` has been moved from by now, so the identifier is read from the
            // preparation.
            r.pending.insert(started->message.id, started);
            future = started->future;
        }
    }
    // The captured pointer keeps the preparation alive even if the waiting coroutine goes away
    // first.
    if (started)
        run([started] { fulfilOne(*started); });
    co_await future;
    // Several waiters may share this future, so the result is copied out and not taken.
    co_return future.result();
}

Claims claim(const QList<ChatMessage>& messages)
{
    Claims claims;
    for (const ChatMessage& message : messages) {
        if (!preparesApart(message) || BubbleText::held(message))
            continue;
        Registry& r = registry();
        QMutexLocker lock(&r.mutex);
        // This also covers duplicates in the list: the second copy finds the entry the first has
        // just made.
        if (runningFor(r, message))
            continue;
        auto pending = std::make_shared<PendingPreparation>(message);
        r.pending.insert(message.id, pending);
        claims.m_pending.append(std::move(pending));
    }
    return claims;
}

Claims::~Claims()
{
    // Entries left in the registry would keep later callers waiting without end. After fulfil() or
    // a move the list is empty and this does nothing; otherwise the texts are prepared here, on
    // the destroying thread.
    fulfil();
}

void Claims::fulfil()
{
    for (const std::shared_ptr<PendingPreparation>& pending : std::as_const(m_pending))
        fulfilOne(*pending);
    m_pending.clear();
}

qsizetype pendingCount()
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return r.pending.size();
}

void setRunner(Runner runner)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.runner = std::move(runner);
}

} // namespace BubbleTextPreparation
