/*
 * Reads one employee's record and then the account's profile, keeps the edited copies in members,
 * and sends each group back with its own request. load() and retry() both end in readProfile()
 * under a single ticket from m_load, which a newer read replaces. Writes and samples check
 * m_lifetime and m_pick instead, since they outlast a change of employee. After each wait a
 * coroutine makes its check before it touches a member, because another pick or the model's end
 * may have come in between. The small setters at the bottom signal only when a value really
 * changes.
 */
#include "ViewModels/Settings/IdentitySettingsModel.h"

#include "Core/Foundation/Config.h"
#include "Core/Foundation/JSONValue.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Foundation/FeatureLogging.h"
#include "Models/Text/TextTrim.h"
#include "ViewModels/Foundation/PropertyChange.h"
#include "ViewModels/Voice/SystemSamplePlayback.h"

#include <QStringList>

namespace {

// The texts and bodies of the writes, made outside the coroutines (GCC 12 cannot take a
// choice made by ?: inside one).
QString presetIdOf(const QString& choice)
{
    return choice == IdentitySettingsModel::female ? IdentitySettingsModel::femaleVoiceId
                                                   : IdentitySettingsModel::maleVoiceId;
}

QString voiceNotice(const QString& choice)
{
    return (choice == IdentitySettingsModel::female ? QStringLiteral("Female") : QStringLiteral("Male"))
        + QStringLiteral(" voice will be used on every call.");
}

JSONObject agentBody(const QString& trimmedName, const QString& language)
{
    JSONObject body;
    body.insert(QStringLiteral("name"), trimmedName);
    // The key goes out in both cases, so choosing no language overwrites a stored one.
    body.insert(QStringLiteral("response_language"), language.isEmpty() ? JSONValue() : JSONValue(language));
    return body;
}

JSONObject voiceBody(const QString& choice)
{
    JSONObject body;
    body.insert(QStringLiteral("voice_id"), presetIdOf(choice));
    // Every switch to a preset also writes null to this key.
    body.insert(QStringLiteral("openai_voice"), JSONValue());
    return body;
}

// Compared with a lower-cased first word, so entries must be lower-case to match.
const QStringList maleNamesEndingInA{QStringLiteral("luca"),   QStringLiteral("nikita"), QStringLiteral("ilya"),
                                     QStringLiteral("kostya"), QStringLiteral("sasha"),  QStringLiteral("misha")};

} // namespace

// Sends no request: the record and the profile wait for the first load().
IdentitySettingsModel::IdentitySettingsModel(Services services, QObject* parent)
    : QObject(parent)
    , m_agents(services.agents)
    , m_profile(services.profile)
    , m_voice(services.voice)
    , m_makePlayback(services.playback ? std::move(services.playback) : PlaybackFactory(&SystemSamplePlayback::make))
{
}

IdentitySettingsModel::~IdentitySettingsModel()
{
    // Ended first, so the watches held by waiting writes and samples are already false during the
    // steps below. The load needs its own cancel because read() and readProfile() check a ticket,
    // not a watch.
    m_lifetime.end();
    m_load.cancel();
    m_playback.reset();
}

QString IdentitySettingsModel::activeVoiceId() const
{
    if (m_voiceChoice == female)
        return femaleVoiceId;
    // The presets are fixed ids, so only this branch can give an empty one, the case
    // previewVoice() answers with pickVoiceText.
    if (m_voiceChoice == custom)
        return TextTrim::spacesAndTabs(m_customVoiceId);
    return maleVoiceId;
}

QString IdentitySettingsModel::serviceHost()
{
    return Config::baseURL().host();
}

bool IdentitySettingsModel::looksFemale(const QString& name)
{
    // Skipping empty parts lets "  Anna Berg" still give "anna" as its first word.
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString first = words.isEmpty() ? QString() : words.first().toLower();
    // The exceptions must be tested before the endings, since each of them ends in "a". "Luca
    // Rossi" stops here with false, while "Maria Lopez" and "Christine" go on and give true.
    if (first.isEmpty() || maleNamesEndingInA.contains(first))
        return false;
    return first.endsWith(QLatin1Char('a')) || first.endsWith(QLatin1String("ine"));
}

// A stored id wins over the name, which counts only when the id is absent or blank. " abc " gives
// custom with "abc"; no id with the name "Maria" gives female. The presets are compared before the
// test for a non-empty id, or they would come out as custom.
IdentitySettingsModel::Voice IdentitySettingsModel::voiceOf(const std::optional<QString>& voiceId, const QString& name)
{
    const QString id = TextTrim::spacesAndTabs(voiceId.value_or(QString()));
    if (id == femaleVoiceId)
        return {female, {}};
    if (id == maleVoiceId)
        return {male, {}};
    if (!id.isEmpty())
        return {custom, id};
    return {looksFemale(name) ? female : male, {}};
}

QString IdentitySettingsModel::sampleText(const QString& name)
{
    return QStringLiteral("Hello, this is ") + (name.isEmpty() ? QStringLiteral("your agent") : name)
        + QStringLiteral(". This is how I will sound on phone calls.");
}

QCoro::Task<void> IdentitySettingsModel::load(const Agent& agent)
{
    // A failed or cancelled read leaves m_loadedAgentId empty and m_isLoading false, so asking for
    // the same employee again passes this test and reads anew.
    if (m_agentId == agent.id && (m_loadedAgentId == agent.id || m_isLoading))
        co_return;
    if (m_agentId != agent.id) {
        // Nothing of the employee picked before may show for this one, nor be written to it.
        ++m_pick;
        // From here isLoaded() is false, which holds back the name save, the voice switch and the
        // sample until read() stores the new id.
        m_agentId = agent.id;
        m_loadedAgentId.reset();
        m_loadFailed = false;
        setLanguageField(QString());
        // The name is not reset here because read() puts the passed one in place before its first
        // wait.
        setVoice(male, QString());
        Q_EMIT busyChanged();
    }
    // read() takes copies of both texts, so nothing depends on the caller's agent once the
    // coroutine waits.
    co_await read(agent.id, agent.name);
}

QCoro::Task<void> IdentitySettingsModel::retry()
{
    if (!m_agentId || m_isLoading)
        co_return;
    if (!isLoaded()) {
        // The name now shown, edits included, stays in the field until the record arrives.
        co_await read(*m_agentId, m_name);
        co_return;
    }
    // The record is loaded at this point, so with the profile read too there is nothing left to
    // repeat.
    if (m_profileLoaded)
        co_return;
    const LatestWins::Ticket ticket = m_load.begin();
    setLoading(true);
    co_await readProfile(ticket);
    if (!ticket.isCurrent())
        co_return;
    setLoading(false);
    // profileLoaded() may have turned true, and no setter signals that.
    Q_EMIT busyChanged();
}

QCoro::Task<void> IdentitySettingsModel::read(QString agentId, QString passedName)
{
    const LatestWins::Ticket ticket = m_load.begin();
    m_loadFailed = false;
    setLoading(true);
    setError(std::nullopt);
    setStatus(QString());
    setNameField(passedName);
    Outcome<Agent> detail = co_await attempt(m_agents.detail(agentId, ticket.token()));
    // A replaced read leaves m_isLoading alone. If B is picked while A is being read, B's read has
    // claimed the flag and clears it at its own end; clearing it here would show B as finished too
    // early.
    if (!ticket.isCurrent())
        co_return;
    // Cancelled but still current: no error is shown, loadFailed() stays false and the profile is
    // not read. Both load() and retry() can start again from here.
    if (detail.cancelled()) {
        setLoading(false);
        Q_EMIT busyChanged();
        co_return;
    }
    if (detail) {
        setNameField(detail->name);
        // An absent language becomes an empty text, which agentBody() turns back into null on
        // saving.
        setLanguageField(detail->responseLanguage().value_or(QString()));
        const Voice voice = voiceOf(detail->voiceId(), detail->name);
        setVoice(voice.choice, voice.customId);
        // Set after the fields, so once isLoaded() is true the name, language and voice are those
        // of the record and not the placeholders from load().
        m_loadedAgentId = agentId;
        // The employee's own controls act from here; the profile's wait for its read below.
        Q_EMIT busyChanged();
    } else {
        m_loadFailed = true;
        setError(ErrorText::message(detail.failure));
    }
    // The profile is read after every read of the record, a failed one too.
    co_await readProfile(ticket);
    if (!ticket.isCurrent())
        co_return;
    setLoading(false);
    // The writing controls follow whether the employee and the profile are loaded.
    Q_EMIT busyChanged();
}

// Runs under the caller's ticket and leaves m_isLoading to the caller, so read() and retry() can
// share it.
QCoro::Task<void> IdentitySettingsModel::readProfile(LatestWins::Ticket ticket)
{
    const Outcome<CompanyProfile> profile = co_await attempt(m_profile.read(ticket.token()));
    if (!ticket.isCurrent())
        co_return;
    if (profile) {
        setProfileFields(profile->company, profile->website);
        // Nothing sets this back, so after one successful read saveProfile() stays allowed even if
        // a later read fails.
        m_profileLoaded = true;
        setProfileError(std::nullopt);
    } else if (profile.failed()) {
        setProfileError(profileFailurePrefix + ErrorText::message(profile.failure));
    }
}

QCoro::Task<void> IdentitySettingsModel::saveAgent()
{
    if (!isLoaded() || m_savingAgent)
        co_return;
    // Only the text sent is trimmed; the field keeps what was typed. A name of spaces alone counts
    // as empty and sends nothing.
    const QString trimmed = TextTrim::spacesAndTabs(m_name);
    if (trimmed.isEmpty()) {
        setStatus(emptyNameText);
        co_return;
    }
    const QString agentId = *m_agentId;
    // The id alone could not tell a return to the same employee. Going from A to B and back to A
    // moves m_pick from, say, 4 to 6, so a reply to the save begun under 4 is still dropped.
    const quint64 pick = m_pick;
    const Lifetime::Watch watch = m_lifetime.watch();
    setSavingAgent(true);
    setStatus(QString());
    setError(std::nullopt);
    // A write runs to its end: it is not cancelled with the model.
    const Outcome<void> sent = co_await attempt(m_agents.patch(agentId, agentBody(trimmed, m_responseLanguage)));
    // With the model gone, not even the saving flag may be touched.
    if (!FeatureLogging::stillThere(watch, sent, orvaneSettings(), u"saving an employee's name"))
        co_return;
    if (stillFor(watch, pick)) {
        if (sent)
            setStatus(savedText);
        else if (sent.failed())
            setError(ErrorText::message(sent.failure));
    }
    // Cleared even when the employee has changed: the flag belongs to the model, and left set it
    // would block every later save.
    setSavingAgent(false);
}

// The choice is taken by value because it is used again after the wait, when a caller's text might
// be gone.
QCoro::Task<void> IdentitySettingsModel::selectVoice(QString choice)
{
    if (!isLoaded() || choice == m_voiceChoice)
        co_return;
    // The custom id stays in m_customVoiceId through the switch, so going back to a custom voice
    // needs only the old choice.
    const QString previous = m_voiceChoice;
    const QString agentId = *m_agentId;
    const quint64 pick = m_pick;
    const Lifetime::Watch watch = m_lifetime.watch();
    // The mark moves at once; nothing is cleared and nothing waits for a switch under way.
    setVoice(choice, m_customVoiceId);
    const Outcome<void> sent = co_await attempt(m_agents.patch(agentId, voiceBody(choice)));
    // One test covers both a lost model and a new pick, since a switch holds no busy flag that
    // would need clearing.
    if (!stillFor(watch, pick))
        co_return;
    if (sent) {
        setStatus(voiceNotice(choice));
    } else if (sent.failed()) {
        // A later switch owns the mark once it has moved it.
        if (m_voiceChoice == choice)
            setVoice(previous, m_customVoiceId);
        // Shown even when the mark was left to a later switch.
        setError(ErrorText::message(sent.failure));
    }
}

QCoro::Task<void> IdentitySettingsModel::previewVoice()
{
    if (m_previewingVoice || !isLoaded())
        co_return;
    const QString voiceId = activeVoiceId();
    if (voiceId.isEmpty()) {
        setPreviewStatus(pickVoiceText);
        co_return;
    }
    // Counted before the fetch, so a failure reported by the sample still playing no longer
    // matches and cannot overwrite the status of this one.
    ++m_sample;
    const QString agentId = *m_agentId;
    const quint64 pick = m_pick;
    const Lifetime::Watch watch = m_lifetime.watch();
    setPreviewing(true);
    setPreviewStatus(QString());
    setError(std::nullopt);
    // Unlike the writes, the fetch carries the model's token and ends with it. Another pick does
    // not cancel it; the clip is then simply not played.
    Outcome<QByteArray> clip =
        co_await attempt(m_voice.previewVoice(agentId, voiceId, sampleText(m_name), m_lifetime.token()));
    if (!watch)
        co_return;
    if (m_pick == pick) {
        if (clip)
            playSample(std::move(*clip));
        else if (clip.failed())
            setPreviewStatus(ErrorText::message(clip.failure));
    }
    // Reset whichever employee is picked, or the guard at the top would refuse all later samples.
    setPreviewing(false);
}

void IdentitySettingsModel::playSample(QByteArray clip)
{
    if (clip.isEmpty()) {
        setPreviewStatus(noAudioText);
        return;
    }
    // The factory may have been set empty, which is treated like one that makes nothing.
    // m_playback is replaced only after a new playback exists, so a failure here leaves the
    // earlier one in place.
    std::unique_ptr<SamplePlayback> playback = m_makePlayback ? m_makePlayback() : nullptr;
    if (!playback) {
        setPreviewStatus(noAudioText);
        return;
    }
    // The previous sample stops as its playback goes.
    m_playback = std::move(playback);
    const quint64 sample = m_sample;
    // The playback is the model's: it calls nothing once the model is gone.
    m_playback->play(std::move(clip), [this, sample] {
        if (m_sample == sample)
            setPreviewStatus(noAudioText);
    });
    setPreviewStatus(QString());
}

// There is no check of m_pick: the profile belongs to the account, so the result shows whichever
// employee is picked by then.
QCoro::Task<void> IdentitySettingsModel::saveProfile()
{
    if (m_savingProfile || !m_profileLoaded)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    setSavingProfile(true);
    setStatus(QString());
    setError(std::nullopt);
    CompanyProfile profile{TextTrim::spacesAndTabs(m_company), TextTrim::spacesAndTabs(m_website)};
    const Outcome<void> sent = co_await attempt(m_profile.save(std::move(profile)));
    if (!FeatureLogging::stillThere(watch, sent, orvaneSettings(), u"saving the profile"))
        co_return;
    if (sent)
        setStatus(savedText);
    else if (sent.failed())
        setError(ErrorText::message(sent.failure));
    setSavingProfile(false);
}

void IdentitySettingsModel::setName(const QString& name)
{
    setNameField(name);
}

void IdentitySettingsModel::setResponseLanguage(const QString& code)
{
    setLanguageField(code);
}

void IdentitySettingsModel::setCompany(const QString& company)
{
    setProfileFields(company, m_website);
}

void IdentitySettingsModel::setWebsite(const QString& website)
{
    setProfileFields(m_company, website);
}

void IdentitySettingsModel::setNameField(QString name)
{
    if (changes(m_name, std::move(name)))
        Q_EMIT fieldsChanged();
}

void IdentitySettingsModel::setLanguageField(QString code)
{
    if (changes(m_responseLanguage, std::move(code)))
        Q_EMIT fieldsChanged();
}

void IdentitySettingsModel::setVoice(QString choice, QString customId)
{
    if (m_voiceChoice == choice && m_customVoiceId == customId)
        return;
    m_voiceChoice = std::move(choice);
    m_customVoiceId = std::move(customId);
    Q_EMIT voiceChanged();
}

// The parameters are copies, which lets setCompany() and setWebsite() pass the other member
// itself. Both values are stored before the one signal, so a listener sees a matching pair.
void IdentitySettingsModel::setProfileFields(QString company, QString website)
{
    if (m_company == company && m_website == website)
        return;
    m_company = std::move(company);
    m_website = std::move(website);
    Q_EMIT fieldsChanged();
}

void IdentitySettingsModel::setLoading(bool loading)
{
    if (changes(m_isLoading, loading))
        Q_EMIT loadingChanged();
}

void IdentitySettingsModel::setSavingAgent(bool saving)
{
    if (changes(m_savingAgent, saving))
        Q_EMIT busyChanged();
}

void IdentitySettingsModel::setSavingProfile(bool saving)
{
    if (changes(m_savingProfile, saving))
        Q_EMIT busyChanged();
}

void IdentitySettingsModel::setStatus(QString status)
{
    if (changes(m_status, std::move(status)))
        Q_EMIT feedbackChanged();
}

void IdentitySettingsModel::setError(std::optional<QString> error)
{
    if (changes(m_error, std::move(error)))
        Q_EMIT feedbackChanged();
}

void IdentitySettingsModel::setPreviewing(bool previewing)
{
    if (changes(m_previewingVoice, previewing))
        Q_EMIT previewChanged();
}

void IdentitySettingsModel::setPreviewStatus(QString text)
{
    if (changes(m_previewStatus, std::move(text)))
        Q_EMIT previewChanged();
}

void IdentitySettingsModel::setProfileError(std::optional<QString> error)
{
    if (changes(m_profileError, std::move(error)))
        Q_EMIT profileErrorChanged();
}
