// The voice endpoints (StandInVoiceRoutes.h).

#include "StandInVoiceRoutes.h"

#include "LocalServer.h"
#include "StandInState.h"
#include "StandInWavClip.h"

#include <QJsonObject>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A missing key, a value that is not a string and a blank string all come back empty, so callers
// need only one isEmpty test for "not given".
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString().trimmed();
}

bool endsWith(const std::string& text, std::string_view end)
{
    // The size test has to come first: for a text shorter than the ending the unsigned subtraction
    // would wrap, and compare throws when its start lies past the end.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Why a clip cannot be transcribed, as the service says it; nothing when it can. A clip that
// is, or is announced as, a WAV file must read as one and hold at least nine tenths of
// the sound its header declares: a recording that lost its sound gives no words.
std::optional<std::string> refusal(const httplib::MultipartFormData& file)
{
    if (file.content.empty())
        return "The audio clip is empty";
    // Both tests are case-sensitive. A type such as "audio/x-wav" counts, while a name ending in
    // ".WAV" does not and leaves the decision to the type or the first bytes.
    const bool announcedWav = file.content_type.find("wav") != std::string::npos || endsWith(file.filename, ".wav");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // content begins with "RIFF". A clip announced as WAV without that start goes on to the
    // reader, which turns it down.
    if (!announcedWav && file.content.rfind("RIFF", 0) != 0)
        return std::nullopt; // a format the stand-in does not read: taken as it is
    const std::optional<StandInWavClip> clip = StandInWavClip::read(file.content);
    if (!clip)
        return "The audio clip is not a readable WAV file";
    // Zero needs its own answer, because the ratio test below would let it through: 0 is not less
    // than 0.9 * 0.
    if (clip->declaredBytes == 0)
        return "The audio clip is empty";
    // For example, 16-bit mono at 44100 Hz is 88200 bytes a second. If the header declares 882000
    // bytes (10 s), a clip holding 749700 (8.5 s) is refused and one holding 837900 (9.5 s)
    // passes.
    if (clip->heldSeconds() < 0.9 * clip->declaredSeconds())
        return "The audio clip is shorter than its recording";
    return std::nullopt;
}

} // namespace

// The text starts right after the opening parenthesis, so it has no leading line break, and any
// edit inside the literal, even to its comments, changes the digest taken of it. In the script a
// session is recorded only once the microphone is granted. Both timers start together: the mode
// turns to speaking at 0.2 s, listening at 2.5 s and speaking again at 5 s, until endSession
// clears them and stops the tracks.
const char* StandInVoice::clientModule()
{
    return R"js(// The stand-in's voice vendor client: the calls the call page makes of the vendor's
// browser client, played locally. A session asks for the microphone, "connects" at once
// over the transport it is given, and then reports the employee speaking and listening
// by turns until it is ended. What it did is kept in window.__standInVoice. A signed
// address ending in "/unreachable" does not connect, and the token "refused-microphone"
// stands for a user who refused the microphone.
const record = (window.__standInVoice = window.__standInVoice || { sessions: [], ended: 0 });

export const Conversation = {
  async startSession(options) {
    if (options.signedUrl && options.signedUrl.endsWith('/unreachable'))
      throw new Error('WebSocket closed before the connection was established');
    if (options.conversationToken === 'refused-microphone')
      throw new DOMException('Permission denied', 'NotAllowedError');
    const stream = await navigator.mediaDevices.getUserMedia({ audio: true });
    const transport = options.connectionType;
    record.sessions.push({ transport, callId: options.customLlmExtraBody && options.customLlmExtraBody.orvane_call_id });
    let speaking = false;
    const turn = () => {
      speaking = !speaking;
      if (options.onModeChange) options.onModeChange({ mode: speaking ? 'speaking' : 'listening' });
    };
    const first = setTimeout(turn, 200);
    const turns = setInterval(turn, 2500);
    return {
      async endSession() {
        clearTimeout(first);
        clearInterval(turns);
        stream.getTracks().forEach((track) => track.stop());
        record.ended += 1;
      },
    };
  },
};
)js";
}

void installVoiceRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    // The count is shared because the session handler runs long after this function has returned.
    // It is one count for all accounts and starts again at zero with each installation.
    auto calls = std::make_shared<int>(0); // guarded by the state's mutex

    server.route("POST", "/api/v2/synthesize", [statePtr](const httplib::Request& req, httplib::Response& res) {
        // The body is parsed before the lock is taken, but judged only after the session check, so
        // a request that fails both is not answered with the 400.
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(statePtr->mutex);
        if (!StandInHttp::signedInAccount(*statePtr, req, res))
            return;
        if (!body || str(*body, "text").isEmpty())
            return StandInHttp::error(res, 400, "Nothing to say");
        // The voices the voice vendor holds for the account: the two presets and the one of its
        // library that an employee speaks with.
        static const QStringList voices{QStringLiteral("EXAVITQu4vr4xnSDxMaL"), QStringLiteral("nPczCjzI2devNBz1zQrb"),
                                        QStringLiteral("21m00Tcm4TlvDq8ikWAM")};
        // A request without a voice_id reads as an empty string, which is not in the list, so it
        // gets this 422 as well.
        if (!voices.contains(str(*body, "voice_id")))
            return StandInHttp::error(res, 422, "This voice is no longer in the voice library.");
        // About a second of silence: forty MPEG-1 layer III frames (128 kbit/s, 44.1 kHz), as
        // many as a player needs to recognise the stream and play it to its end.
        std::string frame("\xFF\xFB\x90\x64", 4);
        // Four header bytes and 413 zero bytes make 417, the whole part of 144 * 128000 / 44100
        // (417.96). A different length would put the next header where a player does not expect
        // it.
        frame.append(413, '\0');
        std::string audio;
        for (int i = 0; i < 40; ++i)
            audio += frame;
        // Forty frames of 417 bytes are 16680 bytes, and at 1152 samples a frame they play for
        // about 1.04 s. The length is the same however long the text is.
        res.set_content(audio, "audio/mpeg");
    });

    server.route("POST", "/api/v2/transcribe", [statePtr](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(statePtr->mutex);
        if (!StandInHttp::signedInAccount(*statePtr, req, res))
            return;
        const auto file = req.files.find("file");
        // A missing part gets the same words as an empty clip, so the caller cannot tell the two
        // apart.
        if (file == req.files.end())
            return StandInHttp::error(res, 400, "The audio clip is empty");
        if (const auto why = refusal(file->second))
            return StandInHttp::error(res, 400, *why);
        // The words are fixed: the clip decides only whether there is a transcript, not what it
        // says.
        StandInHttp::json(res, 200, {{QStringLiteral("text"), QString::fromUtf8(StandInVoice::transcriptText)}});
    });

    server.route("GET", "/api/v2/voice/capability", [statePtr](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(statePtr->mutex);
        if (!StandInHttp::signedInAccount(*statePtr, req, res))
            return;
        StandInHttp::json(res, 200, {{QStringLiteral("available"), true}});
    });

    server.route("POST", "/api/v2/voice/session",
                 [statePtr, calls](const httplib::Request& req, httplib::Response& res) {
                     const auto body = StandInHttp::body(req);
                     std::lock_guard lock(statePtr->mutex);
                     if (!StandInHttp::signedInAccount(*statePtr, req, res))
                         return;
                     // The id only has to be non-blank. It is not looked up in the account's
                     // directory, so an unknown employee also gets a session.
                     if (!body || str(*body, "agent_id").isEmpty())
                         return StandInHttp::error(res, 400, "agent_id is required");
                     // The count goes up before it is used and only after the checks, so the first
                     // call is "call-1" with the token "standin-token-call-1", and a refused
                     // request uses up no number.
                     const QString call = QStringLiteral("call-%1").arg(++*calls);
                     StandInHttp::json(res, 200,
                                       {{QStringLiteral("call_id"), call},
                                        {QStringLiteral("token"), QStringLiteral("standin-token-") + call},
                                        {QStringLiteral("signed_url"), QStringLiteral("wss://voice.invalid/") + call},
                                        {QStringLiteral("max_duration_secs"), 600}});
                 });

    // No lock is needed here, since the handler sends constant text and touches no state.
    server.route("GET", StandInVoice::clientModulePath, [](const httplib::Request&, httplib::Response& res) {
        res.set_content(StandInVoice::clientModule(), "text/javascript");
    });

    server.route("POST", "/api/v2/voice/end", [statePtr](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(statePtr->mutex);
        if (!StandInHttp::signedInAccount(*statePtr, req, res))
            return;
        // The request's call_id is not read, so ending an unknown call, or the same call twice, is
        // answered the same way.
        StandInHttp::ok(res);
    });
}
