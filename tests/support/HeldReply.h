#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

// A reply the loopback server holds back until the test lets it go (at most 10 s), so a
// request can be left waiting past its time-out or cancelled while it runs. Copies share
// one gate: a handler takes its copy by value, so the gate outlives the test function
// while a server thread is still waking from it.
class HeldReply {
public:
    void wait() const
    {
        std::unique_lock lock(m_gate->mutex);
        m_gate->cv.wait_for(lock, std::chrono::seconds(10), [gate = m_gate.get()] { return gate->released; });
    }
    void release() const
    {
        std::lock_guard lock(m_gate->mutex);
        m_gate->released = true;
        m_gate->cv.notify_all();
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable cv;
        bool released = false;
    };
    std::shared_ptr<Gate> m_gate = std::make_shared<Gate>();
};
