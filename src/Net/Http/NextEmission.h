#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <memory>

// `co_await nextEmission(object, &Type::signal)` suspends until the object next emits the
// signal, then resumes on a later turn of the event loop (never inside the emission).
//
// Unlike awaiting the signal itself through QCoro, the wait ends at most once: a signal
// emitted several times in one turn wakes its waiter once, and a queued wake-up whose waiter
// has gone (resumed by an earlier emission, or destroyed) does nothing. A waiter whose object
// is destroyed before the signal is never resumed, as with QCoro. Main-thread objects only.
template <typename T, typename Signal>
class NextEmission {
public:
    NextEmission(T* object, Signal signal) : m_object(object), m_signal(signal) {}
    // Moved only before it is awaited (the coroutine takes its awaiter into its frame).
    NextEmission(NextEmission&&) noexcept = default;
    NextEmission& operator=(NextEmission&&) = delete;
    ~NextEmission()
    {
        if (m_state)
            QObject::disconnect(m_state->connection);
    }

    bool await_ready() const noexcept { return m_object.isNull(); }

    void await_suspend(std::coroutine_handle<> waiter)
    {
        m_state = std::make_shared<State>();
        T* object = m_object.data();
        // A direct connection sees every emission as it happens, so only the first one posts
        // a wake-up. The wake-up holds the state weakly: a waiter gone by then is not resumed.
        m_state->connection = QObject::connect(
            object, m_signal, object,
            [state = std::weak_ptr<State>(m_state), object, waiter] {
                const auto held = state.lock();
                if (!held || held->fired)
                    return;
                held->fired = true;
                QObject::disconnect(held->connection);
                QMetaObject::invokeMethod(
                    object,
                    [state, waiter] {
                        if (const auto waiting = state.lock())
                            waiter.resume();
                    },
                    Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    }

    void await_resume() const noexcept {}

private:
    struct State {
        QMetaObject::Connection connection;
        bool fired = false;
    };

    QPointer<T> m_object;
    Signal m_signal;
    std::shared_ptr<State> m_state;
};

template <typename T, typename Signal>
NextEmission<T, Signal> nextEmission(T* object, Signal signal)
{
    return NextEmission<T, Signal>(object, signal);
}
