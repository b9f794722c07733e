#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The open event streams of employee chats. Thread-safe: any thread may publish while
// the server's workers wait on their streams.
class StandInChatStreams {
public:
    struct Stream {
        std::string agentId;
        std::deque<std::string> frames; // ready-made "event: …\ndata: …\n\n" frames
    };

    std::shared_ptr<Stream> open(const std::string& agentId);
    void close(const std::shared_ptr<Stream>& stream);

    // Delivers one event to every open stream of the employee's chat. A data text with
    // line feeds becomes several "data:" lines. Returns how many streams it reached.
    int publish(const std::string& agentId, const std::string& event, const std::string& data);

    // Waits up to `timeout` for frames; returns them (empty on time-out or shut-down).
    std::vector<std::string> take(const std::shared_ptr<Stream>& stream, std::chrono::milliseconds timeout);

    // Ends every stream: waiting stops at once and no new frame is queued.
    void shutdown();
    bool isShutDown() const;

    // How many streams of this employee are open (tests wait for one).
    int openCount(const std::string& agentId) const;

    static std::string frame(const std::string& event, const std::string& data);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::multimap<std::string, std::shared_ptr<Stream>> m_streams;
    bool m_shutDown = false;
};
