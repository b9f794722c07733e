/*
 * Keeps a queue of ready-made frames for each open stream and hands them from publishing threads
 * to the threads that serve the streams. publish appends one text to the queue of every stream
 * under a key and wakes the waiters, and take empties one stream's queue. One mutex guards the
 * map, the queues and the shutdown flag, and one condition variable serves all streams. A stream
 * gets frames only between open and close.
 */
#include "StandInChatStreams.h"

std::shared_ptr<StandInChatStreams::Stream> StandInChatStreams::open(const std::string& agentId)
{
    auto stream = std::make_shared<Stream>();
    stream->agentId = agentId;
    std::lock_guard lock(m_mutex);
    m_streams.emplace(agentId, stream);
    return stream;
}

void StandInChatStreams::close(const std::shared_ptr<Stream>& stream)
{
    std::lock_guard lock(m_mutex);
    auto [begin, end] = m_streams.equal_range(stream->agentId);
    for (auto it = begin; it != end; ++it) {
        // Several streams may share a key, so the pointer decides which entry goes. Closing a
        // stream twice does nothing.
        if (it->second == stream) {
            m_streams.erase(it);
            return;
        }
    }
}

std::string StandInChatStreams::frame(const std::string& event, const std::string& data)
{
    std::string out = "event: " + event + "\n";
    std::size_t start = 0;
    while (true) {
        // The data "a\r\nb" gives "data: a" and "data: b". Empty data still gives one empty "data:
        // " line.
        const std::size_t end = data.find('\n', start);
        std::string line = data.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out += "data: " + line + "\n";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    out += "\n";
    return out;
}

int StandInChatStreams::publish(const std::string& agentId, const std::string& event, const std::string& data)
{
    const std::string text = frame(event, data);
    int reached = 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_shutDown)
            return 0;
        auto [begin, end] = m_streams.equal_range(agentId);
        for (auto it = begin; it != end; ++it) {
            it->second->frames.push_back(text);
            ++reached;
        }
    }
    m_changed.notify_all();
    return reached;
}

std::vector<std::string> StandInChatStreams::take(const std::shared_ptr<Stream>& stream,
                                                  std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    // A publish wakes the waiters of all streams, so each checks its own queue and sleeps on if it
    // is empty. After a shutdown this returns at once, with whatever is still queued.
    m_changed.wait_for(lock, timeout, [&] { return m_shutDown || !stream->frames.empty(); });
    std::vector<std::string> out(stream->frames.begin(), stream->frames.end());
    stream->frames.clear();
    return out;
}

void StandInChatStreams::shutdown()
{
    {
        std::lock_guard lock(m_mutex);
        m_shutDown = true;
    }
    m_changed.notify_all();
}

bool StandInChatStreams::isShutDown() const
{
    std::lock_guard lock(m_mutex);
    return m_shutDown;
}

int StandInChatStreams::openCount(const std::string& agentId) const
{
    std::lock_guard lock(m_mutex);
    return int(m_streams.count(agentId));
}
