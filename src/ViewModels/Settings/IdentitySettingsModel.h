#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Agents/Agent.h"
#include "Services/Agents/AgentService.h"
#include "Services/Settings/CompanyProfileService.h"
#include "Services/Voice/VoiceService.h"
#include "ViewModels/Voice/SamplePlayback.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// What the identity page shows and changes for the employee picked on it: the name and reply
// language as edited, the phone voice (one of two presets, or a custom voice set on the
// service's web site, which is only shown and played here), a spoken sample of that voice, and
// the account's company profile, which every employee shares.
//
// The employee asked for last is the only one that counts. A load of another employee starts
// from nothing of the one before (its reply language, its voice) and drops whatever an earlier
// load, save or voice switch brings back; the requests already sent still reach the service
// for the employee they were made for. The name save, the voice switch and the sample act only
// on an employee whose record has loaded; the profile save only once the profile has been
// read (a save over a profile that failed to load would blank the stored one). After a failed
// read, retry() reads again what failed. Writes are never cancelled, not even by the model's
// end: their replies then touch nothing. Main thread.
class IdentitySettingsModel : public QObject {
    Q_OBJECT
public:
    static inline const QString femaleVoiceId = QStringLiteral("EXAVITQu4vr4xnSDxMaL");
    static inline const QString maleVoiceId = QStringLiteral("nPczCjzI2devNBz1zQrb");
    static inline const QString female = QStringLiteral("female");
    static inline const QString male = QStringLiteral("male");
    static inline const QString custom = QStringLiteral("custom");

    static inline const QString emptyNameText = QStringLiteral("Name cannot be empty");
    static inline const QString savedText = QStringLiteral("Saved");
    static inline const QString pickVoiceText = QStringLiteral("Pick a voice first.");
    static inline const QString noAudioText = QStringLiteral("The voice service returned no audio.");
    static inline const QString profileFailurePrefix = QStringLiteral("Could not load the company profile — ");

    // Makes the playback of one sample; nothing when none can be made.
    using PlaybackFactory = std::function<std::unique_ptr<SamplePlayback>()>;

    struct Services {
        AgentService agents;
        CompanyProfileService profile;
        VoiceService voice;
        // Absent: samples play on the system's sound output (SystemSamplePlayback).
        PlaybackFactory playback;
    };

    explicit IdentitySettingsModel(Services services, QObject* parent = nullptr);
    ~IdentitySettingsModel() override;

    // Where samples play from now on.
    void setPlaybackFactory(PlaybackFactory playback) { m_makePlayback = std::move(playback); }

    const QString& name() const { return m_name; }
    const QString& responseLanguage() const { return m_responseLanguage; }
    const QString& voiceChoice() const { return m_voiceChoice; }
    const QString& customVoiceId() const { return m_customVoiceId; }
    const QString& company() const { return m_company; }
    const QString& website() const { return m_website; }
    bool isLoading() const { return m_isLoading; }
    bool savingAgent() const { return m_savingAgent; }
    bool savingProfile() const { return m_savingProfile; }
    const QString& status() const { return m_status; }
    const std::optional<QString>& error() const { return m_error; }
    bool previewingVoice() const { return m_previewingVoice; }
    const QString& previewStatus() const { return m_previewStatus; }
    // "Could not load the company profile — " and why, while the profile is unread.
    const std::optional<QString>& profileError() const { return m_profileError; }
    const std::optional<QString>& agentId() const { return m_agentId; }
    const std::optional<QString>& loadedAgentId() const { return m_loadedAgentId; }
    // The playback of the last sample, kept so that it plays on after the fetch.
    SamplePlayback* playback() const { return m_playback.get(); }

    // The voice id the choice stands for: a preset's, or the custom id trimmed of spaces and
    // tabs (perhaps empty).
    QString activeVoiceId() const;
    // The picked employee's record has loaded: its name save, voice switch and sample may act.
    bool isLoaded() const { return m_agentId && m_loadedAgentId == m_agentId; }
    // The company profile has been read: its save may act.
    bool profileLoaded() const { return m_profileLoaded; }
    // The last read of the picked employee failed (not cancelled); retry() reads it again.
    bool loadFailed() const { return m_loadFailed; }
    // The host of the service's web address, where a custom voice is set.
    static QString serviceHost();

    // Reads the employee's record, then the company profile, unless the employee is held or
    // being read.
    QCoro::Task<void> load(const Agent& agent);
    // Reads again what failed: the employee's record (and the profile after it), or the
    // profile alone.
    QCoro::Task<void> retry();
    // Sends {"name" trimmed, "response_language" (null when empty)}.
    QCoro::Task<void> saveAgent();
    // Switches to the preset "female" or "male" at once and sends it; back on a refusal.
    QCoro::Task<void> selectVoice(QString choice);
    // Fetches a sample of the active voice and plays it.
    QCoro::Task<void> previewVoice();
    // Sends the company name and site, trimmed of spaces and tabs.
    QCoro::Task<void> saveProfile();

    // Edits; nothing is sent.
    void setName(const QString& name);
    void setResponseLanguage(const QString& code);
    void setCompany(const QString& company);
    void setWebsite(const QString& website);

    // Whether a preset female voice fits the name: its first word (split at single spaces,
    // lower-cased) ends in "a" or "ine", except for "luca", "nikita", "ilya", "kostya", "sasha"
    // and "misha"; no word gives false.
    static bool looksFemale(const QString& name);
    // The voice choice and custom id a stored voice id gives, with the name for the guess
    // when there is none.
    struct Voice {
        QString choice;
        QString customId;
    };
    static Voice voiceOf(const std::optional<QString>& voiceId, const QString& name);
    // "Hello, this is <name>. This is how I will sound on phone calls.", "your agent" for an
    // empty name.
    static QString sampleText(const QString& name);

Q_SIGNALS:
    // name, responseLanguage, company or website.
    void fieldsChanged();
    // voiceChoice or customVoiceId.
    void voiceChanged();
    void loadingChanged();
    // savingAgent, savingProfile, and whether the employee or the profile has loaded.
    void busyChanged();
    // status or error.
    void feedbackChanged();
    // previewingVoice or previewStatus.
    void previewChanged();
    void profileErrorChanged();

private:
    // Whether a write started for the pick `pick` may still write the employee's state.
    bool stillFor(const Lifetime::Watch& watch, quint64 pick) const { return watch && m_pick == pick; }
    QCoro::Task<void> read(QString agentId, QString passedName);
    QCoro::Task<void> readProfile(LatestWins::Ticket ticket);
    void playSample(QByteArray clip);

    void setNameField(QString name);
    void setLanguageField(QString code);
    void setVoice(QString choice, QString customId);
    void setProfileFields(QString company, QString website);
    void setLoading(bool loading);
    void setSavingAgent(bool saving);
    void setSavingProfile(bool saving);
    void setStatus(QString status);
    void setError(std::optional<QString> error);
    void setPreviewing(bool previewing);
    void setPreviewStatus(QString text);
    void setProfileError(std::optional<QString> error);

    QString m_name;
    QString m_responseLanguage;
    QString m_voiceChoice = male;
    QString m_customVoiceId;
    QString m_company;
    QString m_website;
    bool m_isLoading = false;
    bool m_savingAgent = false;
    bool m_savingProfile = false;
    QString m_status;
    std::optional<QString> m_error;
    bool m_previewingVoice = false;
    QString m_previewStatus;
    std::optional<QString> m_profileError;
    bool m_profileLoaded = false;
    bool m_loadFailed = false;
    AgentService m_agents;
    CompanyProfileService m_profile;
    VoiceService m_voice;
    PlaybackFactory m_makePlayback;
    std::unique_ptr<SamplePlayback> m_playback;
    std::optional<QString> m_agentId;
    std::optional<QString> m_loadedAgentId;
    // Counts the picks of another employee; a write applies only under the pick it began in.
    quint64 m_pick = 0;
    // Counts the samples asked for; a playback's failure shows only while it is the last.
    quint64 m_sample = 0;
    LatestWins m_load{QStringLiteral("identity")};
    Lifetime m_lifetime;
};
