#pragma once

#include "Core/Foundation/Cancellation.h"

#include <memory>

// The lifetime of an object that starts asynchronous work it is called back from.
//
// The owner holds one Lifetime. A coroutine that touches its owner after an await takes a
// Watch before the first await and returns at once, touching nothing, when the watch says the
// owner is gone. Work that lasts as long as the owner (sends, saves, one-off requests) runs
// under `token()`, which is cancelled when the owner goes.
//
// A cancelled request or sleep resumes its awaiting coroutine later, from the event loop, but
// work awaiting anything else may be resumed by the cancellation itself; so an owner's
// destructor calls `end()` before it destroys anything else, and every coroutine its members'
// cancellation resumes, now or later, finds the owner gone.
class Lifetime {
public:
    class Watch {
    public:
        Watch() = default; // watches nothing: never alive
        bool alive() const { return m_alive && *m_alive; }
        explicit operator bool() const { return alive(); }

    private:
        friend class Lifetime;
        explicit Watch(std::shared_ptr<const bool> alive) : m_alive(std::move(alive)) {}
        std::shared_ptr<const bool> m_alive;
    };

    Lifetime() = default;
    ~Lifetime() { end(); }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    Watch watch() const { return Watch(m_alive); }
    // Cancelled when the owner ends.
    CancellationToken token() const { return m_work.token(); }
    bool isAlive() const { return *m_alive; }

    // The owner is gone from here on: watches turn false first, then the owner's work is cancelled.
    void end()
    {
        *m_alive = false;
        m_work.cancel();
    }

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    CancellationSource m_work;
};
