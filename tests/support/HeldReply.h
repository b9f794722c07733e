#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// A reply the loopback server holds back until the test lets it go (at most 10 s), so a
// request can be left waiting past its time-out or cancelled while it runs.
class HeldReply {
public:
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_cv.wait_for(lock, std::chrono::seconds(10), [this] { return m_released; });
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_released = false;
};
