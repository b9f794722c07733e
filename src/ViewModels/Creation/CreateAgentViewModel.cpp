// The creation flow: state, generation with its job poll, drafts, hiring and the default
// employee name. The clarification round and the option hint are in
// CreateAgentViewModelClarify.cpp.

#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "ViewModels/Foundation/PropertyChange.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Teams/GroupSlug.h"
#include "Models/Teams/GroupSlugTeams.h"
#include "Models/Text/CyrillicScript.h"
#include "Models/Text/Graphemes.h"
#include "ViewModels/Creation/BriefDictation.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"

#include <type_traits>

namespace {

// The text a failure shows: the service's own description where it gave one, otherwise
// the fallback. Nothing for a cancellation.
std::optional<QString> failureText(std::exception_ptr failure, const QString& fallback)
{
    // An absent text passes through unchanged, so callers can tell a cancellation, which shows
    // nothing, from a failure with an empty description, which shows the fallback.
    std::optional<QString> text = userFacingMessage(failure, fallback);
    if (text && text->isEmpty())
        return fallback;
    return text;
}

// A text the service sent, unless it is missing or empty.
QString textOr(const std::optional<QString>& text, const QString& fallback)
{
    return text && !text->isEmpty() ? *text : fallback;
}

} // namespace

// ---- Creation ----------------------------------------------------------------------------

CreateAgentViewModel::CreateAgentViewModel(Services services, QObject* parent)
    : QObject(parent),
      m_env(std::move(services)),
      m_service(m_env.creation),
      m_hub(m_env.hub ? m_env.hub : &NotificationHub::shared()),
      m_generation(QStringLiteral("draft generation"))
{
    // The sleep may be left out of the services. It is filled in here because each poll gets a
    // copy and calls it without checking that it is set.
    if (!m_env.sleep)
        m_env.sleep = cancellableSleep;
}

std::unique_ptr<BriefDictation> CreateAgentViewModel::makeDictation()
{
    // The dictation keeps a reference to this model and writes into its brief, so the returned
    // object must not outlive the model.
    return std::make_unique<BriefDictation>(*this, BriefDictation::Services{m_env.voice});
}

CreateAgentViewModel::~CreateAgentViewModel()
{
    // Suspended operations wake up cancelled; they see this and leave the object alone.
    m_lifetime.end();
    // Generations run on their ticket's token and hires on the lifetime's, so ending the lifetime
    // alone would not cancel a job poll.
    m_generation.cancel();
}

CreateAgentViewModel::Clock::time_point CreateAgentViewModel::now() const
{
    return m_env.now ? m_env.now() : Clock::now();
}

// ---- Setters -----------------------------------------------------------------------------

void CreateAgentViewModel::setStep(Step step)
{
    // changes() stores the value as well as comparing it; these setters have no other assignment.
    // The signal therefore goes out with the new value already in place, and an equal value emits
    // nothing.
    if (changes(m_step, step))
        Q_EMIT stepChanged();
}

void CreateAgentViewModel::setKind(Kind kind)
{
    if (changes(m_kind, kind))
        Q_EMIT kindChanged();
}

void CreateAgentViewModel::setBrief(const QString& brief)
{
    if (changes(m_brief, brief))
        Q_EMIT briefChanged();
}

void CreateAgentViewModel::setStatusNote(const QString& note)
{
    if (changes(m_statusNote, note))
        Q_EMIT statusNoteChanged();
}

void CreateAgentViewModel::setError(std::optional<QString> text)
{
    if (changes(m_error, std::move(text)))
        Q_EMIT errorChanged();
}

void CreateAgentViewModel::setDraft(std::optional<AgentDraft> draft)
{
    if (changes(m_draft, std::move(draft)))
        Q_EMIT draftChanged();
}

void CreateAgentViewModel::setTeamDraft(std::optional<TeamDraft> draft)
{
    if (changes(m_teamDraft, std::move(draft)))
        Q_EMIT teamDraftChanged();
}

void CreateAgentViewModel::setEditedTeamName(const QString& name)
{
    if (changes(m_editedTeamName, name))
        Q_EMIT editedTeamNameChanged();
}

void CreateAgentViewModel::setCreatedId(std::optional<QString> id)
{
    if (changes(m_createdId, std::move(id)))
        Q_EMIT createdIdChanged();
}

void CreateAgentViewModel::setCreatedTeamSlug(std::optional<QString> slug)
{
    if (changes(m_createdTeamSlug, std::move(slug)))
        Q_EMIT createdTeamSlugChanged();
}

void CreateAgentViewModel::setProjectSlug(std::optional<QString> slug)
{
    if (changes(m_projectSlug, std::move(slug)))
        Q_EMIT projectSlugChanged();
}

void CreateAgentViewModel::setRound(int round)
{
    if (changes(m_round, round))
        Q_EMIT roundChanged();
}

void CreateAgentViewModel::setClarifyQuestions(QList<ClarifyQuestion> questions)
{
    if (changes(m_clarifyQuestions, std::move(questions)))
        Q_EMIT clarifyQuestionsChanged();
}

void CreateAgentViewModel::setQuestionGroup(int group)
{
    if (changes(m_questionGroup, group))
        Q_EMIT questionGroupChanged();
}

void CreateAgentViewModel::setChoices(QMap<QString, QStringList> choices)
{
    if (changes(m_choices, std::move(choices)))
        Q_EMIT choicesChanged();
}

void CreateAgentViewModel::setCustomAnswers(QMap<QString, QString> answers)
{
    if (changes(m_customAnswers, std::move(answers)))
        Q_EMIT customAnswersChanged();
}

void CreateAgentViewModel::setGenerationStartedAt(std::optional<Clock::time_point> at)
{
    if (changes(m_generationStartedAt, at))
        Q_EMIT generationStartedAtChanged();
}

void CreateAgentViewModel::setCreating(bool on)
{
    if (changes(m_creating, on))
        Q_EMIT creatingChanged();
}

void CreateAgentViewModel::setEditedName(const QString& name)
{
    if (changes(m_editedName, name))
        Q_EMIT editedNameChanged();
}

void CreateAgentViewModel::setMode(const QString& mode)
{
    if (changes(m_mode, mode))
        Q_EMIT modeChanged();
}

void CreateAgentViewModel::setTriggerType(const QString& type)
{
    if (changes(m_triggerType, type))
        Q_EMIT triggerTypeChanged();
}

void CreateAgentViewModel::setIntervalMinutes(qint64 minutes)
{
    if (changes(m_intervalMinutes, minutes))
        Q_EMIT intervalMinutesChanged();
}

const QList<qint64>& CreateAgentViewModel::intervalChoices()
{
    static const QList<qint64> minutes{15, 30, 60, 180, 360, 720, 1440};
    return minutes;
}

// Uses the largest unit that divides the minutes evenly: 1440 gives "Every 1 day", 180 "Every 3
// hours" and 90 "Every 90 min". Days are tried before hours, since 1440 is also a multiple of 60
// and would read "Every 24 hours". Zero divides by everything, so it is kept out of both tests and
// reads "Every 0 min".
QString CreateAgentViewModel::intervalLabel(qint64 minutes)
{
    const auto every = [](qint64 count, const char* unit) {
        return QStringLiteral("Every %1 %2%3")
            .arg(count)
            .arg(QLatin1String(unit))
            .arg(count == 1 ? QString() : QStringLiteral("s"));
    };
    if (minutes != 0 && minutes % 1440 == 0)
        return every(minutes / 1440, "day");
    if (minutes != 0 && minutes % 60 == 0)
        return every(minutes / 60, "hour");
    return QStringLiteral("Every %1 min").arg(minutes);
}

// ---- Derived values ----------------------------------------------------------------------

bool CreateAgentViewModel::inProgress() const
{
    // Hiring borrows the Generating step through beginHire(), so a hire that is being sent counts
    // as in progress too.
    return m_step == Step::Generating || m_step == Step::Clarify || m_step == Step::Review;
}

QString CreateAgentViewModel::agentName() const
{
    if (m_draft && m_draft->name)
        return *m_draft->name;
    return QStringLiteral("New employee");
}

QString CreateAgentViewModel::finalName() const
{
    // The review's name field is filled by handleResult(), so the fallback matters once that field
    // has been blanked.
    const QString edited = m_editedName.trimmed();
    return edited.isEmpty() ? agentName() : edited;
}

QString CreateAgentViewModel::finalTeamLabel() const
{
    const QString edited = m_editedTeamName.trimmed();
    if (!edited.isEmpty())
        return edited;
    if (m_teamDraft && m_teamDraft->name)
        return *m_teamDraft->name;
    return QStringLiteral("New team");
}

QString CreateAgentViewModel::teamLabel() const
{
    // simplified() also collapses inner runs of white space, so "  Sales   Ops " becomes "Sales
    // Ops". The cut counts graphemes, so it does not split a visible character. Unlike
    // finalTeamLabel() there is no substitute name: a blank field stays empty. This is the label
    // createTeam() sends.
    return Graphemes::left(m_editedTeamName.simplified(), maxTeamLabelLength);
}

QString CreateAgentViewModel::teamAddressSlug() const
{
    const QString label = teamLabel();
    // The bare slug is tested first, so a label with nothing usable in it gives an empty address
    // whatever teamSlug() would make of it. createTeam() takes the empty result as a refusal.
    if (GroupSlug::slugify(label).isEmpty())
        return {};
    return GroupSlug::teamSlug(label).value_or(QString());
}

// ---- Resetting ---------------------------------------------------------------------------

void CreateAgentViewModel::supersedeGeneration()
{
    // The coroutine is not destroyed by this; it wakes, finds in finishGeneration() that its
    // ticket is no longer current, and drops its result.
    m_generation.cancel();
}

void CreateAgentViewModel::reset()
{
    // Comes before the clearing, so a draft that arrives late is already stale and cannot refill
    // the emptied wizard. Kind, mode, trigger and interval are not among the fields cleared here.
    supersedeGeneration();
    setBrief(QString());
    setStatusNote(QString());
    setEditedName(QString());
    setEditedTeamName(QString());
    setDraft(std::nullopt);
    setTeamDraft(std::nullopt);
    setError(std::nullopt);
    setCreatedId(std::nullopt);
    setCreatedTeamSlug(std::nullopt);
    setProjectSlug(std::nullopt);
    setCreating(false);
    resetClarify();
    setStep(Step::Describe);
}

void CreateAgentViewModel::backToDescribe()
{
    // Unlike reset(), this leaves the brief, the edited names and the project alone, so the user
    // can amend the text and generate again.
    supersedeGeneration();
    setDraft(std::nullopt);
    setTeamDraft(std::nullopt);
    setError(std::nullopt);
    resetClarify();
    setStep(Step::Describe);
}

// ---- Generation --------------------------------------------------------------------------

template <class Draft>
QCoro::Task<std::optional<Draft>> CreateAgentViewModel::pollUntilDone(CreateAgentService service, QString jobId,
                                                                      SleepFunction sleep, CancellationToken token)
{
    // Two limits run side by side. attempts counts every pass of the loop, while notFound counts
    // 404 replies since the job was last seen running. A 404, a dropped connection and another 404
    // make notFound 2; a reply that shows the job running sets it back to 0.
    int attempts = 0;
    int notFound = 0;
    for (;;) {
        // Waits before the first request as well, as the job has only just been started. The wait
        // stands outside the try, so an exception from it ends the poll instead of being taken for
        // a failed request.
        auto waiting = sleep(jobPollInterval, token);
        co_await waiting;
        try {
            // Both branches follow the same steps; only the service call and the job type differ,
            // so a change to one usually belongs in the other too.
            if constexpr (std::is_same_v<Draft, TeamDraft>) {
                auto request = service.teamJob(jobId, token);
                const TeamGenerateJob job = co_await request;
                // A completed job may still hold no result. The empty optional is passed on, and
                // handleResult() or handleTeamResult() turns it into an error text.
                if (job.phase() == TeamGenerateJob::Phase::Completed) {
                    const std::optional<Draft> result = job.result;
                    co_return result;
                }
                if (job.phase() == TeamGenerateJob::Phase::Ended)
                    throw PollFailure(textOr(job.error, generationFailedText));
            } else {
                auto request = service.job(jobId, token);
                const GenerateJob job = co_await request;
                if (job.phase() == GenerateJob::Phase::Completed) {
                    const std::optional<Draft> result = job.result;
                    co_return result;
                }
                if (job.phase() == GenerateJob::Phase::Ended)
                    throw PollFailure(textOr(job.error, generationFailedText));
            }
            notFound = 0; // the job is there, still running
        } catch (const APIError& e) {
            // Swallowing a cancellation here would keep a superseded generation in the loop; other
            // API errors are tolerated until one of the limits is reached.
            if (e.kind() == APIError::Kind::Cancelled)
                throw;
            // A transport failure, another status or a reply that does not read as a job
            // neither counts as "not found" nor resets that count.
            if (e.kind() == APIError::Kind::Server && e.status() == 404 && ++notFound >= maxJobsNotFound)
                throw PollFailure(sessionLostText);
        }
        // Reached after a running job and after a tolerated error alike, so a poll sends at most
        // maxJobRequests requests, however they turn out.
        if (++attempts >= maxJobRequests)
            throw PollFailure(timedOutText);
    }
}

template <class Draft>
QCoro::Task<std::optional<Draft>> CreateAgentViewModel::generated(QCoro::Task<GenerationStart<Draft>> start,
                                                                  CreateAgentService service, SleepFunction sleep,
                                                                  CancellationToken token)
{
    // The service answers either with a finished draft or with a job id. Only the second needs the
    // poll, so an immediate draft returns without any wait.
    const GenerationStart<Draft> started = co_await std::move(start);
    if (started.immediate)
        co_return started.immediate;
    auto poll = pollUntilDone<Draft>(std::move(service), started.jobId, std::move(sleep), token);
    co_return co_await poll;
}

template <class Draft>
QCoro::Task<void> CreateAgentViewModel::finishGeneration(QCoro::Task<GenerationStart<Draft>> start,
                                                         LatestWins::Ticket ticket, QString brief)
{
    // The job poll runs on its own copies of the service and the sleep, not the model's.
    auto generating = generated<Draft>(std::move(start), m_service, m_env.sleep, ticket.token());
    // attempt() turns an exception into a failed outcome, which lets the ticket be checked before
    // success or failure is looked at. A superseded generation thus shows neither its draft nor
    // its error.
    Outcome<std::optional<Draft>> draft = co_await attempt(std::move(generating));
    // A newer generation, a reset or the model's end superseded this one: drop it.
    if (!ticket.isCurrent())
        co_return;
    if (!draft) {
        failGeneration(draft.failure);
        co_return;
    }
    // Only the employee path needs the brief, from which identityName() can derive a name.
    if constexpr (std::is_same_v<Draft, TeamDraft>) {
        auto handling = handleTeamResult(std::move(*draft));
        co_await handling;
    } else {
        auto handling = handleResult(std::move(*draft), brief);
        co_await handling;
    }
}

QCoro::Task<void> CreateAgentViewModel::generate(bool forceReady)
{
    const QString brief = m_brief.trimmed();
    // Counted in graphemes after trimming, so padding with spaces does not help. A brief that is
    // too short returns before the ticket is taken: no state changes, and a generation already
    // running goes on.
    if (Graphemes::count(brief) < minimumBriefLength)
        co_return;

    // This generation supersedes any other still running.
    const LatestWins::Ticket ticket = m_generation.begin();
    setError(std::nullopt);
    // The Generating step is shared with hiring; a false creating flag is what marks this run as a
    // generation.
    setCreating(false);
    setGenerationStartedAt(now());
    setStep(Step::Generating);

    // Below its limit a round may still bring questions, from it on a draft is forced. In round 2
    // an employee is therefore forced while a team may be asked once more; a team is forced from
    // round 3.
    const bool team = m_kind == Kind::Team;
    // An employee gets at most one round of questions from our side, a team two.
    const bool force = forceReady || m_round >= (team ? 3 : 2);
    // The default answers go first and the collected ones follow. The sum is a new list, so
    // neither member is altered by the request.
    const QList<ClarificationAnswer> answers = m_defaultClarifications + m_clarifications;
    if (team) {
        auto start = m_service.startGenerateTeam(brief, m_round, answers, force, ticket.token());
        auto finishing = finishGeneration<TeamDraft>(std::move(start), ticket, brief);
        co_await finishing;
    } else {
        auto start = m_service.startGenerate(brief, m_mode, m_round, answers, force, std::nullopt, ticket.token());
        auto finishing = finishGeneration<AgentDraft>(std::move(start), ticket, brief);
        co_await finishing;
    }
}

void CreateAgentViewModel::failGeneration(std::exception_ptr failure)
{
    std::optional<QString> text;
    // An exception_ptr can only be examined by rethrowing it. A PollFailure already carries the
    // text to show; anything else goes through failureText(), which leaves the text absent for a
    // cancellation.
    try {
        std::rethrow_exception(failure);
    } catch (const PollFailure& e) {
        text = e.text;
    } catch (...) {
        text = failureText(failure, couldNotGenerateText);
    }
    if (!text)
        return; // cancelled: nothing to say, nothing changes
    // The error is set before the step, so a listener to stepChanged already finds the text when
    // the describe step comes back.
    setError(text);
    setStep(Step::Describe);
}

QCoro::Task<void> CreateAgentViewModel::handleResult(std::optional<AgentDraft> draft, QString brief)
{
    if (!draft) {
        setError(unexpectedResultText);
        setStep(Step::Describe);
        co_return;
    }
    // This is the kind of reply, not m_mode, which tells an employee from a worker. A reply
    // without a mode counts as ready here, whereas handleTeamResult() treats a missing one as an
    // unexpected result.
    const QString mode = draft->mode.value_or(QStringLiteral("ready"));
    if (mode == QLatin1String("clarify")) {
        auto round = applyClarify(draft->questions.value_or(QList<ClarifyQuestion>()));
        co_await round;
    } else if (mode == QLatin1String("ready")) {
        setEditedName(identityName(draft->name, brief));
        // A worker starts as its draft proposes; an employee always by hand.
        const bool worker = m_mode != QLatin1String("employee");
        // Copied out because the draft is moved away by setDraft() below; everything needed from
        // it has to be read before that move.
        const std::optional<AgentTrigger> proposed = draft->trigger;
        // A worker whose draft proposes "schedule" without an interval gets "schedule" and 60
        // minutes. For an employee whose draft proposes "schedule" with 180, the trigger becomes
        // "manual"; the 180 is still stored, but create() sends no interval for a manual trigger.
        setTriggerType(worker && proposed && proposed->type ? *proposed->type : QStringLiteral("manual"));
        setIntervalMinutes(proposed && proposed->intervalMinutes ? *proposed->intervalMinutes : 60);
        // Stored before the step changes, so the review has its draft as soon as it appears.
        setDraft(std::move(draft));
        setStep(Step::Review);
    } else {
        // Any other mode ends here, with the draft's own error text when it has one.
        setError(textOr(draft->error, unexpectedResultText));
        setStep(Step::Describe);
    }
}

QCoro::Task<void> CreateAgentViewModel::handleTeamResult(std::optional<TeamDraft> draft)
{
    if (!draft) {
        setError(unexpectedTeamResultText);
        setStep(Step::Describe);
        co_return;
    }
    // An absent mode becomes an empty string and matches neither branch. Ready alone is not enough
    // either: a team draft without members falls through to the error branch, so the review opens
    // only on a team that has someone in it.
    const QString mode = draft->mode.value_or(QString());
    if (mode == QLatin1String("clarify")) {
        auto round = applyClarify(draft->questions.value_or(QList<ClarifyQuestion>()));
        co_await round;
    } else if (mode == QLatin1String("ready") && draft->members && !draft->members->isEmpty()) {
        // The name is read before the next line moves the draft away. It fills the editable field,
        // from which teamLabel() later takes the name to send.
        setEditedTeamName(draft->name.value_or(QStringLiteral("New team")));
        setTeamDraft(std::move(draft));
        setStep(Step::Review);
    } else {
        setError(textOr(draft->error, unexpectedTeamResultText));
        setStep(Step::Describe);
    }
}

// ---- Hiring ------------------------------------------------------------------------------

void CreateAgentViewModel::beginHire(const QString& note)
{
    // Raised before the request is awaited, so a second click meets the m_creating check in
    // create() or createTeam() and returns without sending another request.
    setCreating(true);
    setStatusNote(note);
    setError(std::nullopt);
    setStep(Step::Generating);
}

QCoro::Task<std::optional<QString>> CreateAgentViewModel::finishHire(QCoro::Task<QString> request, QString fallback)
{
    // The common end of both hires. An empty result means that the hire failed or that the model
    // is gone, and the caller must then stop without touching members. On success the step and the
    // creating flag are left to the caller, which first has the new id or slug to store.
    const Lifetime::Watch watch = m_lifetime.watch();
    Outcome<QString> created = co_await attempt(std::move(request));
    if (!watch)
        co_return std::nullopt;
    if (!created) {
        // Returns to the review with the draft still in place, so the hire can be tried again. A
        // cancellation gives no text, so it goes back without an error.
        setError(failureText(created.failure, fallback));
        setCreating(false);
        setStep(Step::Review);
        co_return std::nullopt;
    }
    co_return std::move(created.value);
}

QCoro::Task<void> CreateAgentViewModel::create()
{
    if (!m_draft || m_creating)
        co_return;
    beginHire(creatingEmployeeNote);
    // The interval goes along only with a schedule. With a manual trigger and 60 stored, the
    // request carries none.
    const std::optional<qint64> interval =
        m_triggerType == QLatin1String("schedule") ? std::optional(m_intervalMinutes) : std::nullopt;
    auto request = m_service.create(finalName(), m_brief.trimmed(), *m_draft, m_mode, m_triggerType, interval,
                                    std::nullopt, m_projectSlug, m_lifetime.token());
    auto hire = finishHire(std::move(request), couldNotCreateText);
    const std::optional<QString> id = co_await hire;
    if (!id)
        co_return; // failed (the review shows why), or the model is gone
    // The id is stored before the step turns to Done, so whatever reacts to that step can already
    // read it.
    setCreatedId(id);
    setCreating(false);
    setStep(Step::Done);
    // Posted last, so a listener that looks at this model finds the hire complete: id stored,
    // creating flag down, step Done.
    m_hub->post(NotificationNames::orvnAgentCreated, {{NotificationNames::objectKey, *id}});
}

QCoro::Task<void> CreateAgentViewModel::createTeam()
{
    if (!m_teamDraft || m_creating)
        co_return;
    const QString label = teamLabel();
    // Checked before beginHire(), so a name that cannot form an address leaves the wizard on its
    // current step with an error, and nothing is sent.
    if (teamAddressSlug().isEmpty()) {
        setError(QStringLiteral("Use a Latin team name \u2014 \u201C") + label
                 + QStringLiteral("\u201D can't form a unique team URL."));
        co_return;
    }
    beginHire(assemblingTeamNote);
    auto request = m_service.createTeam(label, *m_teamDraft, m_brief.trimmed(), m_projectSlug, m_lifetime.token());
    auto hire = finishHire(std::move(request), couldNotCreateTeamText);
    const std::optional<QString> slug = co_await hire;
    if (!slug)
        co_return;
    // Same order as in create(): the result first, then the flag and the step, and the
    // notification at the end.
    setCreatedTeamSlug(slug);
    setCreating(false);
    setStep(Step::Done);
    m_hub->post(NotificationNames::orvnTeamRenamed, {{NotificationNames::objectKey, *slug}});
}

// ---- The default name --------------------------------------------------------------------

const QStringList& CreateAgentViewModel::latinNames()
{
    // identityName() picks by position, so reordering, adding or removing names changes which name
    // a given brief gets. The list must not become empty, because its size is used as a divisor.
    // The same holds for the Cyrillic list.
    static const QStringList names{
        QStringLiteral("Ada"),  QStringLiteral("Noah"), QStringLiteral("Mila"),  QStringLiteral("Leo"),
        QStringLiteral("Iris"), QStringLiteral("Theo"), QStringLiteral("Nora"),  QStringLiteral("Felix"),
        QStringLiteral("Lena"), QStringLiteral("Oscar"), QStringLiteral("Maya"), QStringLiteral("Hugo"),
    };
    return names;
}

const QStringList& CreateAgentViewModel::cyrillicNames()
{
    static const QStringList names{
        QStringLiteral("Анна"),  QStringLiteral("Иван"),  QStringLiteral("Мария"),  QStringLiteral("Олег"),
        QStringLiteral("Вера"),  QStringLiteral("Павел"), QStringLiteral("Нина"),   QStringLiteral("Илья"),
        QStringLiteral("Ольга"), QStringLiteral("Максим"), QStringLiteral("Дарья"), QStringLiteral("Артём"),
    };
    return names;
}

QString CreateAgentViewModel::identityName(const std::optional<QString>& generated, const QString& brief)
{
    // The generated name is kept if, once trimmed, it has 1 to 20 graphemes and at most two words.
    // "Anna Maria" passes; "Senior Sales Manager" has exactly 20 characters but three words, so a
    // name from the lists replaces it.
    const QString name = generated.value_or(QString()).trimmed();
    if (!name.isEmpty() && Graphemes::count(name) <= 20
        && name.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() <= 2)
        return name;
    // The script follows the brief, not the rejected name, so the substitute suits the language
    // the user wrote in.
    const QStringList& names = CyrillicScript::occursIn(brief) ? cyrillicNames() : latinNames();
    if (brief.isEmpty())
        return names.first();
    // A 16-bit hash over the brief's code points: the same brief always gives the same name.
    quint32 hash = 0;
    // For the brief "Hi" the hash goes from 72 to 31 * 72 + 105 = 2337, and 2337 % 12 = 9 picks
    // "Oscar". Reducing at every step keeps the product far below the 32-bit limit however long
    // the brief is.
    for (const char32_t scalar : brief.toUcs4())
        hash = (31 * hash + scalar) % 65536;
    return names.at(qsizetype(hash % quint32(names.size())));
}
