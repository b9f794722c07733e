/*
 * Carries a cancel signal from an owner to its running work through one CancellationState shared
 * by a source and its tokens. The source sets the flag once and runs the registered callbacks;
 * tokens read the flag, throw on it or add callbacks, and a Registration removes its callback when
 * destroyed. Nothing here locks, so threads sharing a state must synchronise themselves.
 */
#include "Core/Foundation/Cancellation.h"

#include "Core/Foundation/APIError.h"

#include <QPointer>
#include <QTimer>
#include <QCoroSignal>

#include <vector>

struct CancellationState {
    bool cancelled = false;
    quint64 nextId = 1;
    std::vector<std::pair<quint64, std::function<void()>>> callbacks;

    void cancel()
    {
        if (cancelled)
            return;
        // Set before the callbacks run, so a callback that reads the token sees it cancelled, and
        // an onCancel made from a callback runs its function at once instead of joining the list.
        cancelled = true;
        // Callbacks may unregister others; run from a moved-out copy.
        auto pending = std::move(callbacks);
        callbacks.clear();
        for (auto& [id, fn] : pending)
            if (fn)
                fn();
    }
};

bool CancellationToken::isCancelled() const
{
    return m_state && m_state->cancelled;
}

CancellationToken::Registration CancellationToken::onCancel(std::function<void()> fn) const
{
    Registration reg;
    if (!m_state)
        return reg;
    if (m_state->cancelled) {
        fn();
        return reg;
    }
    reg.m_state = m_state;
    reg.m_id = m_state->nextId++;
    m_state->callbacks.emplace_back(reg.m_id, std::move(fn));
    return reg;
}

void CancellationToken::throwIfCancelled() const
{
    if (isCancelled())
        throw APIError::cancelled();
}

CancellationToken::Registration::Registration(Registration&& other) noexcept
    : m_state(std::move(other.m_state)), m_id(other.m_id)
{
    other.m_id = 0;
}

CancellationToken::Registration& CancellationToken::Registration::operator=(Registration&& other) noexcept
{
    if (this != &other) {
        this->~Registration();
        m_state = std::move(other.m_state);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

CancellationToken::Registration::~Registration()
{
    // The handle holds the state weakly; once the state is gone, its callback list went with it
    // and there is nothing to remove.
    if (auto state = m_state.lock()) {
        auto& cbs = state->callbacks;
        std::erase_if(cbs, [this](const auto& entry) { return entry.first == m_id; });
    }
    m_state.reset();
}

CancellationSource::CancellationSource() : m_state(std::make_shared<CancellationState>()) {}

CancellationSource::~CancellationSource()
{
    m_state->cancel();
}

CancellationToken CancellationSource::token() const
{
    return CancellationToken(m_state);
}

void CancellationSource::cancel()
{
    m_state->cancel();
}

CancellationToken CancellationSource::reset()
{
    // Swapped before cancelling, so a callback that asks this source for a token already gets the
    // fresh one.
    auto old = std::exchange(m_state, std::make_shared<CancellationState>());
    old->cancel();
    return token();
}

bool CancellationSource::isCancelled() const
{
    return m_state->cancelled;
}

QCoro::Task<void> cancellableSleep(std::chrono::milliseconds duration, CancellationToken token)
{
    token.throwIfCancelled();
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QPointer<QTimer> weak = timer.get();
    // Declared after the timer and so destroyed before it. The restart with 0 fires from the event
    // loop, which means the sleeper does not resume inside cancel().
    auto reg = token.onCancel([weak] {
        // Wake the sleeper now; it sees the cancelled token and throws.
        if (weak)
            weak->start(0);
    });
    timer->start(duration);
    co_await qCoro(timer.get(), &QTimer::timeout);
    // A full sleep and a cancelled one both end in timeout; this check tells them apart.
    token.throwIfCancelled();
}
