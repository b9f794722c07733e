#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Services/Voice/VoiceService.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <optional>


// One live voice call with one employee. Opens the service's voice session, keeps its
// reply for the call page, follows the page's messages through the call's phases, counts
// the call's length once a second from the page's latest "active", ends the call at the
// session's cap, and tells the service when the call is over. No audio passes through
// here: the call page connects the microphone and the speaker to the voice vendor.
//
// A session reply that arrives after the call was hung up, or after the model is gone,
// is not used: its call is ended toward the service at once, so no session stays open.
class VoiceCallModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(qint64 elapsed READ elapsed NOTIFY elapsedChanged)
    Q_PROPERTY(bool endRequested READ endRequested NOTIFY endRequestedChanged)
public:
    enum class Phase { connecting, active, ended, failed };
    Q_ENUM(Phase)

    static inline const QString listeningMode = QStringLiteral("listening");
    static inline const QString speakingMode = QStringLiteral("speaking");
    static inline const QString startFailedText = QStringLiteral("Could not start the call");
    static inline const QString voiceErrorText = QStringLiteral("Voice error");

    // What the call's clock reads: a tick interval and a monotonic "now" in milliseconds.
    // Tests shorten the one and drive the other.
    struct Clock {
        std::chrono::milliseconds tick{1000};
        std::function<qint64()> nowMs;
    };

    // What the call runs on: the voice service, the service's base address (where the call
    // page runs) and the clock.
    struct Services {
        VoiceService voice;
        QUrl serviceAddress;
        Clock clock;
    };

    VoiceCallModel(QString agentId, Services services, QObject* parent = nullptr);
    ~VoiceCallModel() override;

    const QString& agentId() const { return m_agentId; }
    // The service's base address, on which the call page runs.
    const QUrl& serviceAddress() const { return m_serviceAddress; }
    Phase phase() const { return m_phase; }
    const QString& mode() const { return m_mode; }
    qint64 elapsed() const { return m_elapsed; }
    const std::optional<QString>& error() const { return m_error; }
    const std::optional<QString>& lastStatus() const { return m_lastStatus; }
    const std::optional<QString>& callId() const { return m_callId; }
    qint64 maxSecs() const { return m_maxSecs; }
    // The service's session reply exactly as received, once the session is open.
    const std::optional<QString>& startRaw() const { return m_startRaw; }
    bool endRequested() const { return m_endRequested; }

    // Opens the voice session; the phase stays connecting until the page says "active".
    void begin();
    // One message of the call page ("type" and its fields).
    void handle(const QVariantMap& message);
    // Ends the call; only the first call acts.
    void hangup();

Q_SIGNALS:
    void phaseChanged();
    void modeChanged();
    void elapsedChanged();
    void errorChanged();
    void lastStatusChanged();
    void callIdChanged();
    void maxSecsChanged();
    void startRawChanged();
    void endRequestedChanged();

private:
    // Outlives the model: a reply that finds the model gone or hung up ends its call.
    static QCoro::Task<void> openSession(VoiceCallModel* model, Lifetime::Watch watch, VoiceService service,
                                         QString agentId);
    void opened(const VoiceSessionStart& start);
    void failedToOpen(const QString& text);
    void startTimer();
    void stopTimer();
    void tick();
    void setPhase(Phase phase);
    void setError(std::optional<QString> error);

    QString m_agentId;
    VoiceService m_service;
    QUrl m_serviceAddress;
    Clock m_clock;
    Phase m_phase = Phase::connecting;
    QString m_mode = listeningMode;
    qint64 m_elapsed = 0;
    std::optional<QString> m_error;
    std::optional<QString> m_lastStatus;
    std::optional<QString> m_callId;
    qint64 m_maxSecs = VoiceService::defaultSessionSecs;
    std::optional<QString> m_startRaw;
    bool m_endRequested = false;
    std::optional<qint64> m_startedAtMs;
    QTimer m_timer;
    Lifetime m_lifetime;
};
