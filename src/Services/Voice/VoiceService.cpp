#include "Services/Voice/VoiceService.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Voice/VoiceSession.h"
#include "Services/Voice/VoiceCapabilityCache.h"

#include <QJsonDocument>

namespace {

// The reply of a transcription.
struct TranscribeResponse {
    QString text;

    static TranscribeResponse fromJson(const QJsonValue& value)
    {
        const QJsonObject o = Json::object(value, u"the transcription");
        return {Json::string(o, u"text")};
    }
};

} // namespace

QCoro::Task<QByteArray> VoiceService::previewVoice(QString agentId, QString voiceId, QString text,
                                                   CancellationToken cancel)
{
    const auto url = m_api->makeURL(u"api/v2/synthesize");
    if (!url)
        throw APIError::transport(QStringLiteral("The voice preview address could not be formed."));
    QNetworkRequest request = m_api->makeRequest(*url, true);
    // Audio is what is asked for; a failure still answers in JSON.
    request.setRawHeader("Accept", "audio/mpeg, application/json");
    JSONObject body;
    body.insert(QStringLiteral("text"), text);
    body.insert(QStringLiteral("agent_id"), agentId);
    body.insert(QStringLiteral("voice_id"), voiceId);
    body.insert(QStringLiteral("strict_elevenlabs"), true);
    auto sending = m_api->send(std::move(request), "POST", JSONValue::serialize(body), cancel);
    const APIReply reply = co_await sending;
    co_return reply.body;
}

QCoro::Task<QString> VoiceService::transcribe(QByteArray data, QString filename, QString mime,
                                              CancellationToken cancel)
{
    QList<MultipartFile> files{{QStringLiteral("file"), filename, mime, data}};
    auto uploading = m_api->postMultipart<TranscribeResponse>(QStringLiteral("api/v2/transcribe"), files, cancel);
    const TranscribeResponse reply = co_await uploading;
    co_return reply.text;
}

QCoro::Task<VoiceCapability> VoiceService::capability(CancellationToken cancel)
{
    try {
        auto checking = m_api->get<VoiceCapability>(QStringLiteral("api/v2/voice/capability"), {}, cancel);
        VoiceCapability capability = co_await checking;
        VoiceCapabilityCache::store(capability.available);
        co_return capability;
    } catch (const APIError& e) {
        if (e.kind() == APIError::Kind::Cancelled)
            throw;
    } catch (...) {
    }
    co_return VoiceCapability{false, QStringLiteral("error")};
}

QCoro::Task<VoiceSessionStart> VoiceService::startSession(QString agentId, CancellationToken cancel)
{
    JSONObject body;
    body.insert(QStringLiteral("agent_id"), agentId);
    auto opening = m_api->postJSONRaw(QStringLiteral("api/v2/voice/session"), std::move(body), cancel);
    const QByteArray reply = co_await opening;
    const VoiceSession session = co_await APIClient::decodeInBackground<VoiceSession>(reply, cancel);
    VoiceSessionStart start;
    start.callId = session.callId;
    start.maxSecs = session.maxDurationSecs.value_or(defaultSessionSecs);
    const QString text = QString::fromUtf8(reply);
    start.raw = reply.isValidUtf8() ? text : QStringLiteral("{}");
    co_return start;
}

QCoro::Task<void> VoiceService::end(QString callId)
{
    JSONObject body;
    body.insert(QStringLiteral("call_id"), callId);
    try {
        auto ending = m_api->postJSONRaw(QStringLiteral("api/v2/voice/end"), std::move(body));
        co_await ending;
    } catch (...) {
    }
}
