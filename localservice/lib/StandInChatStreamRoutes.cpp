// The event stream of an employee's chat: "ready" when it opens, "ping" while it is
// quiet, and whatever StandInService::publishChatEvent sends ("message-insert" and the
// like). The stream ends cleanly when the service shuts down. A team chat's stream
// (StandInTeamChatRoutes.cpp) is served the same way.

#include "LocalServer.h"
#include "StandInChatStore.h"
#include "StandInRoutes.h"
#include "StandInState.h"

#include <QJsonDocument>

#include <algorithm>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// How long a stream waits for frames at a time, so it notices a stopping server soon.
constexpr std::chrono::milliseconds pollSlice{200};

// What one response keeps between calls of its content provider. The provider and the release
// callback share it through a shared_ptr, because both run after serveChatStream has returned.
struct OpenStream {
    std::shared_ptr<StandInChatStreams::Stream> stream;
    std::string readyFrame;
    bool readySent = false;
    Clock::time_point lastSent = Clock::now();
};

bool send(httplib::DataSink& sink, const std::string& frame)
{
    return sink.write(frame.data(), frame.size());
}

} // namespace

void serveChatStream(const StandInStatePtr& statePtr, httplib::Response& res, const std::string& streamKey,
                     const QJsonObject& ready)
{
    StandInState& state = *statePtr;
    // The configured delay passes in slices of at most 200 ms, so a shutdown cuts it short. Events
    // published meanwhile don't reach this stream, as it is not open yet.
    const auto subscribeAt = Clock::now() + state.options.streamDelay;
    while (Clock::now() < subscribeAt && !state.streams.isShutDown())
        std::this_thread::sleep_for(std::min<Clock::duration>(pollSlice, subscribeAt - Clock::now()));
    if (state.streams.isShutDown())
        return StandInHttp::error(res, 503, "The service is shutting down");

    auto open = std::make_shared<OpenStream>();
    // Opened before "ready" is sent, so an event published from here on waits in the queue and
    // follows "ready" instead of being lost.
    open->stream = state.streams.open(streamKey);
    open->readyFrame =
        StandInChatStreams::frame("ready", QJsonDocument(ready).toJson(QJsonDocument::Compact).toStdString());
    const std::chrono::milliseconds pingInterval = state.options.pingInterval;

    res.set_header("Cache-Control", "no-cache");
    res.set_chunked_content_provider(
        "text/event-stream",
        [statePtr, open, pingInterval](size_t, httplib::DataSink& sink) {
            // The first call sends "ready" alone; queued frames wait for the next call, which
            // keeps "ready" first.
            if (!open->readySent) {
                open->readySent = true;
                open->lastSent = Clock::now();
                return send(sink, open->readyFrame);
            }
            const auto untilPing = pingInterval
                - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - open->lastSent);
            // With a ping interval of 15000 ms, a stream quiet for 3000 ms waits 200 ms and one
            // quiet for 14900 ms waits 100 ms. An overdue ping gives a negative number, which
            // becomes 0.
            const auto wait = std::clamp(untilPing, std::chrono::milliseconds(0), pollSlice);
            for (const auto& frame : statePtr->streams.take(open->stream, wait)) {
                if (!send(sink, frame))
                    return false;
                open->lastSent = Clock::now();
            }
            // Checked after the taken frames are sent, so those queued before the shutdown still
            // go out. done() finishes the chunked body properly, whereas returning false would
            // break it off.
            if (statePtr->streams.isShutDown()) {
                sink.done();
                return true;
            }
            // Every frame sent moves lastSent, so a ping goes out only after a whole interval of
            // silence.
            if (Clock::now() - open->lastSent >= pingInterval) {
                if (!send(sink, StandInChatStreams::frame("ping", "{}")))
                    return false;
                open->lastSent = Clock::now();
            }
            return true;
        },
        [statePtr, open](bool) { statePtr->streams.close(open->stream); });
}

void installChatStreamRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    server.route("GET", "/api/v2/custom-agents/[^/]+/chat/stream", [statePtr](const httplib::Request& req,
                                                                           httplib::Response& res) {
        StandInState& state = *statePtr;
        const std::string agentId = StandInHttp::capture(req, "/api/v2/custom-agents/([^/]+)/chat/stream");
        QJsonObject ready;
        {
            // The lock covers the lookups only. serveChatStream may sleep, and holding the state's
            // mutex through that would stall the other handlers that need it.
            std::lock_guard lock(state.mutex);
            const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
            if (!account)
                return;
            if (!state.agentOf(account->id, agentId))
                return StandInHttp::error(res, 404, "Agent not found");
            ready.insert(QStringLiteral("agent_id"), QString::fromStdString(agentId));
            ready.insert(QStringLiteral("conversation_id"), QStringLiteral("conv-") + QString::fromStdString(agentId));
        }
        serveChatStream(statePtr, res, agentId, ready);
    });
}
