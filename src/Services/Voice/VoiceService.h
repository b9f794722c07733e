#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Voice/VoiceCapability.h"
#include "Net/Http/APIClient.h"
#include "Services/Voice/VoiceSessionStart.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

// The service's voice endpoints: a spoken preview of a voice, the transcription of a
// recorded clip, the availability check, and the opening and closing of a live voice
// session. Holds its client and nothing else; failures are the client's APIError.
class VoiceService {
public:
    explicit VoiceService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    // A session whose reply names no cap lasts at most this long.
    static constexpr qint64 defaultSessionSecs = 600;

    // POST "api/v2/synthesize": the voice speaking `text`, as MP3 bytes (the reply body unchanged).
    QCoro::Task<QByteArray> previewVoice(QString agentId, QString voiceId, QString text, CancellationToken cancel = {});
    // Uploads a clip as the one multipart file "file"; the transcript exactly as received
    // (callers trim it).
    QCoro::Task<QString> transcribe(QByteArray data, QString filename, QString mime, CancellationToken cancel = {});
    // Never fails: a failed check reads as not available with reason "error" and leaves
    // the stored availability as it was; a successful one stores it. A cancelled check
    // is not a failure: its cancellation is thrown on.
    QCoro::Task<VoiceCapability> capability(CancellationToken cancel = {});
    // Opens a live voice session for the employee.
    QCoro::Task<VoiceSessionStart> startSession(QString agentId, CancellationToken cancel = {});
    // Tells the service the call is over; never fails, nothing is retried.
    QCoro::Task<void> end(QString callId);

private:
    APIClient* m_api;
};
