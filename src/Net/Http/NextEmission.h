#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <memory>

// `co_await nextEmission(object, &Type::signal)` suspends until the object next emits the
// signal or is destroyed, then resumes on a later turn of the event loop (never inside the
// emission or the destruction). It yields true when the signal came and the object is still
// there, false when the object is gone: a waiter that gets false must not touch the object
// (a member function waiting on its own object returns at once).
//
// Unlike awaiting the signal itself through QCoro, the wait ends exactly once: a signal
// emitted several times in one turn wakes its waiter once, a waiter destroyed before its
// wake-up is not resumed, and a waiter whose object goes is resumed rather than left
// suspended for ever (its frame, and every caller waiting on it, would never be freed).
// Main-thread objects only.
//
// Read the result into a named value (`const bool here = co_await nextEmission(...);`), never
// inside a condition: GCC 12 miscompiles this awaiter there, and its wake-up then resumes
// garbage.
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
            m_state->disconnect();
    }

    bool await_ready() const noexcept { return m_object.isNull(); }

    void await_suspend(std::coroutine_handle<> waiter)
    {
        m_state = std::make_shared<State>();
        m_state->waiter = waiter;
        T* object = m_object.data();
        const std::weak_ptr<State> weak = m_state;
        // Direct connections see the emission (or the destruction) as it happens, so only the
        // first one posts a wake-up. The wake-up holds the state weakly: a waiter gone by then
        // is not resumed.
        m_state->emitted = QObject::connect(object, m_signal, object, [weak] { wake(weak); }, Qt::DirectConnection);
        m_state->destroyed = QObject::connect(object, &QObject::destroyed, [weak] { wake(weak); });
    }

    // True when the signal came and the object is still there.
    bool await_resume() const noexcept { return !m_object.isNull(); }

private:
    struct State {
        std::coroutine_handle<> waiter;
        QMetaObject::Connection emitted;
        QMetaObject::Connection destroyed;
        bool fired = false;

        void disconnect()
        {
            QObject::disconnect(emitted);
            QObject::disconnect(destroyed);
        }
    };

    static void wake(const std::weak_ptr<State>& weak)
    {
        const auto held = weak.lock();
        if (!held || held->fired)
            return;
        held->fired = true;
        held->disconnect();
        // Posted to the application, not to the object: the object may be gone by then, and
        // its waiter must still be resumed to learn it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak] {
                if (const auto waiting = weak.lock())
                    waiting->waiter.resume();
            },
            Qt::QueuedConnection);
    }

    QPointer<T> m_object;
    Signal m_signal;
    std::shared_ptr<State> m_state;
};

template <typename T, typename Signal>
NextEmission<T, Signal> nextEmission(T* object, Signal signal)
{
    return NextEmission<T, Signal>(object, signal);
}
