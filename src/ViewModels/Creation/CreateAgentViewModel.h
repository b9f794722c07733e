#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Creation/AgentDraft.h"
#include "Models/Creation/ClarificationAnswer.h"
#include "Models/Creation/ClarifyOption.h"
#include "Models/Creation/ClarifyQuestion.h"
#include "Models/Creation/TeamDraft.h"
#include "Services/Creation/CreateAgentService.h"
#include "Services/Voice/VoiceService.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class BriefDictation;
class NotificationHub;

// The state of the create-employee and create-team wizard: the brief, the step, the
// draft the service generated, the clarification round in progress, the names edited on
// the review step and the outcome of hiring.
//
// The directory creates one and keeps it for its whole life, so a wizard that is closed
// keeps its state and a generation under way goes on running; its outcome lands here and
// a reopened wizard shows it. Main thread only. Every field notifies through its own
// change signal, only when its value changes; a step change is announced after the
// fields that go with it are written, so an observer of `stepChanged` reads them whole.
//
// No operation throws: failures end in `error` ("Could not …" where the service gave no
// description), and a cancelled request shows nothing. A generation started while an
// older one runs supersedes it: the older one is cancelled and whatever it still answers
// is dropped. Hires are not cancelled by a newer generation.
//
// The job poll waits through the injectable sleep of `Environment` and the generation's
// start time comes from its clock, so that tests need not wait in real time.
class CreateAgentViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(Step step READ step WRITE setStep NOTIFY stepChanged)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(bool inProgress READ inProgress NOTIFY stepChanged)
    Q_PROPERTY(QString brief READ brief WRITE setBrief NOTIFY briefChanged)
    Q_PROPERTY(QString statusNote READ statusNote NOTIFY statusNoteChanged)
    Q_PROPERTY(bool creating READ creating NOTIFY creatingChanged)
    Q_PROPERTY(int round READ round NOTIFY roundChanged)
    Q_PROPERTY(int questionGroup READ questionGroup NOTIFY questionGroupChanged)
    Q_PROPERTY(QString editedName READ editedName WRITE setEditedName NOTIFY editedNameChanged)
    Q_PROPERTY(QString editedTeamName READ editedTeamName WRITE setEditedTeamName NOTIFY editedTeamNameChanged)

public:
    enum class Step { Describe, Generating, Clarify, Review, Done };
    Q_ENUM(Step)
    enum class Kind { Solo, Team };
    Q_ENUM(Kind)

    using Clock = std::chrono::steady_clock;
    // Waits `duration`; ends early with APIError::cancelled when the token is cancelled.
    using SleepFunction = std::function<QCoro::Task<void>(std::chrono::milliseconds, CancellationToken)>;
    using ClockFunction = std::function<Clock::time_point()>;

    // What the model runs on (the session's, src/App/Shell/CreationWiring): the creation
    // service and the voice service its brief is dictated through. Absent members below them
    // take the application's own: the shared notification hub, cancellableSleep and the
    // steady clock.
    struct Services {
        CreateAgentService creation;
        VoiceService voice;
        NotificationHub* hub = nullptr;
        SleepFunction sleep;
        ClockFunction now;
    };

    static constexpr qsizetype minimumBriefLength = 10;
    // The job is first asked for this long after the generation reply, then this long
    // after each answer, at most `maxJobRequests` times.
    static constexpr std::chrono::milliseconds jobPollInterval{5000};
    static constexpr int maxJobRequests = 240;
    // This many "not found" replies without a success between them: the session is lost.
    static constexpr int maxJobsNotFound = 5;
    static constexpr qsizetype maxAnswerLength = 400;
    static constexpr qsizetype maxTeamLabelLength = 80;

    static inline const QString couldNotGenerateText = QStringLiteral("Could not generate.");
    static inline const QString generationFailedText = QStringLiteral("Generation failed \u2014 try again.");
    static inline const QString timedOutText = QStringLiteral("Generation timed out \u2014 please try again.");
    static inline const QString sessionLostText = QStringLiteral("Generation session was lost \u2014 please try again.");
    static inline const QString unexpectedResultText =
        QStringLiteral("Generation returned an unexpected result \u2014 try again.");
    static inline const QString unexpectedTeamResultText =
        QStringLiteral("Team generation returned an unexpected result \u2014 try again.");
    static inline const QString couldNotCreateText = QStringLiteral("Could not create the employee.");
    static inline const QString couldNotCreateTeamText = QStringLiteral("Could not create the team.");
    static inline const QString noAnswerText =
        QStringLiteral("Answer at least one question \u2014 or let Varnel decide the rest.");
    static inline const QString creatingEmployeeNote = QStringLiteral("Creating your employee\u2026");
    static inline const QString assemblingTeamNote = QStringLiteral("Assembling your team\u2026");

    explicit CreateAgentViewModel(Services services, QObject* parent = nullptr);
    ~CreateAgentViewModel() override;

    // The dictation of the brief, through this flow's voice service and the system microphone.
    std::unique_ptr<BriefDictation> makeDictation();

    // ---- State --------------------------------------------------------------------------

    Step step() const { return m_step; }
    void setStep(Step step);
    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    // The agent type sent with every employee generation and hire: "employee", or
    // "worker" for an employee that runs a step pipeline on its trigger.
    const QString& mode() const { return m_mode; }
    void setMode(const QString& mode);
    const QString& brief() const { return m_brief; }
    void setBrief(const QString& brief);
    // The line shown while a hire request runs.
    const QString& statusNote() const { return m_statusNote; }
    const std::optional<QString>& error() const { return m_error; }
    const std::optional<AgentDraft>& draft() const { return m_draft; }
    const std::optional<TeamDraft>& teamDraft() const { return m_teamDraft; }
    // The team name as edited on the review step.
    const QString& editedTeamName() const { return m_editedTeamName; }
    void setEditedTeamName(const QString& name);
    const std::optional<QString>& createdId() const { return m_createdId; }
    const std::optional<QString>& createdTeamSlug() const { return m_createdTeamSlug; }
    // The project the new employee or team joins.
    const std::optional<QString>& projectSlug() const { return m_projectSlug; }
    void setProjectSlug(std::optional<QString> slug);
    // 1 until a clarification round has been answered or skipped; sent with every generation.
    int round() const { return m_round; }
    // The questions of the round on screen, in the service's order.
    const QList<ClarifyQuestion>& clarifyQuestions() const { return m_clarifyQuestions; }
    int questionGroup() const { return m_questionGroup; }
    // Question id (ClarifyQuestion::id) to the chosen option values, in the order chosen.
    const QMap<QString, QStringList>& choices() const { return m_choices; }
    // Question id to the typed answer, as typed.
    const QMap<QString, QString>& customAnswers() const { return m_customAnswers; }
    // When the current generation request started; the generating step counts from it.
    const std::optional<Clock::time_point>& generationStartedAt() const { return m_generationStartedAt; }
    // The model's clock, for measuring from generationStartedAt.
    Clock::time_point now() const;
    // True while a hire request runs.
    bool creating() const { return m_creating; }
    // The employee name as edited on the review step.
    const QString& editedName() const { return m_editedName; }
    void setEditedName(const QString& name);
    // How the new employee starts: "manual"; a worker also "schedule" or "chat".
    const QString& triggerType() const { return m_triggerType; }
    void setTriggerType(const QString& type);
    // How often a worker on the trigger "schedule" runs; 60 until a draft proposes another.
    qint64 intervalMinutes() const { return m_intervalMinutes; }
    void setIntervalMinutes(qint64 minutes);
    // The run intervals a worker's schedule offers, in minutes.
    static const QList<qint64>& intervalChoices();
    // "Every 2 days", "Every 1 hour", "Every 15 min".
    static QString intervalLabel(qint64 minutes);

    // True while a creation is under way: generating, clarify or review.
    bool inProgress() const;
    // The draft's name as it stands, else "New employee".
    QString agentName() const;
    // The edited name trimmed when not empty, else agentName: the name a hire sends.
    QString finalName() const;
    // The edited team name trimmed when not empty, else the team draft's name, else
    // "New team".
    QString finalTeamLabel() const;
    // The label a team hire sends: the edited team name with its blanks folded to single
    // spaces, cut to 80 characters.
    QString teamLabel() const;
    // The address the team will get, as the review previews it and the hire names its
    // members after: the team slug of teamLabel, by which the directory lists the team.
    // Empty when the label cannot name a team (it has neither a Latin letter or digit nor
    // a Cyrillic letter); such a label is refused.
    QString teamAddressSlug() const;

    // ---- The flow -----------------------------------------------------------------------

    // Back to an empty wizard at the describe step; the kind, mode and trigger type stay.
    // A generation still running is dropped.
    void reset();
    // Drops the drafts, the error and the clarification state and returns to the brief,
    // which stays, as do the edited names. A generation still running is dropped.
    void backToDescribe();
    // Sends the brief (trimmed; nothing happens below 10 characters) for a draft and
    // follows the generation job until a draft or a question round comes back.
    QCoro::Task<void> generate(bool forceReady);
    // Hires the reviewed employee; nothing without a draft or while a hire runs.
    QCoro::Task<void> create();
    // Hires the reviewed team; nothing without a team draft or while a hire runs. A name
    // that gives no slug is refused before anything is sent.
    QCoro::Task<void> createTeam();

    // The name the review step starts with: the generated name, trimmed, when it has at
    // most 20 characters and two words; otherwise a given name picked by a hash of the
    // brief from a Latin list, or a Cyrillic one when the brief has Cyrillic letters.
    static QString identityName(const std::optional<QString>& generated, const QString& brief);
    // The two lists identityName picks from, 12 names each.
    static const QStringList& latinNames();
    static const QStringList& cyrillicNames();

    // ---- The clarification round ------------------------------------------------------

    // The round's questions split into at most three groups, in order.
    QList<QList<ClarifyQuestion>> clarifyGroups() const;
    // The group on screen; empty when questionGroup lies outside the groups.
    QList<ClarifyQuestion> currentGroupQuestions() const;
    // "Role & scope · 1 of 3" and the line under it.
    QString clarifyGroupTitle() const;
    QString clarifyGroupSubtitle() const;

    bool isChosen(const ClarifyQuestion& question, const QString& value) const;
    // Multiple choice: adds or removes the value. Single choice: the value alone, or
    // nothing when it alone was chosen; the typed answer goes either way.
    void toggleChoice(const ClarifyQuestion& question, const QString& value);
    // Stores the typed answer; on a single-choice question a non-blank one replaces the choice.
    void setCustom(const ClarifyQuestion& question, const QString& text);
    // The answer that would be sent for the question, at most 400 characters.
    QString answerFor(const ClarifyQuestion& question) const;

    // The previous group, when there is one.
    void clarifyBack();
    // The next group; from the last one, sends the round's answers (at least one).
    QCoro::Task<void> clarifyContinue();
    // Sends what was answered so far and lets the service decide the rest.
    QCoro::Task<void> clarifySkip();

    // The hover help of a clarifying option: the service's hint made a sentence with a
    // closing remark, or a sentence about the label when there is no hint; in Russian
    // when the question or the label has Russian letters.
    static QString optionHint(const ClarifyQuestion& question, const ClarifyOption& option);

Q_SIGNALS:
    void stepChanged();
    void kindChanged();
    void briefChanged();
    void statusNoteChanged();
    void errorChanged();
    void draftChanged();
    void teamDraftChanged();
    void editedTeamNameChanged();
    void createdIdChanged();
    void createdTeamSlugChanged();
    void projectSlugChanged();
    void roundChanged();
    void clarifyQuestionsChanged();
    void questionGroupChanged();
    void choicesChanged();
    void customAnswersChanged();
    void generationStartedAtChanged();
    void creatingChanged();
    void editedNameChanged();
    void modeChanged();
    void triggerTypeChanged();
    void intervalMinutesChanged();

private:
    // A job that ended without a draft: failed, timed out or lost. Carries the text to show.
    struct PollFailure : std::exception {
        QString text;
        explicit PollFailure(QString t) : text(std::move(t)) {}
        const char* what() const noexcept override { return "generation job failed"; }
    };

    // Follows the job until it finishes: its draft (none when it finished without one), or
    // PollFailure. A cancellation and a failure that is not the service's pass through.
    template <class Draft>
    static QCoro::Task<std::optional<Draft>> pollUntilDone(CreateAgentService service, QString jobId,
                                                           SleepFunction sleep, CancellationToken token);
    // The draft a generation ends with: the one its reply carries, else its job's.
    template <class Draft>
    static QCoro::Task<std::optional<Draft>> generated(QCoro::Task<GenerationStart<Draft>> start,
                                                       CreateAgentService service, SleepFunction sleep,
                                                       CancellationToken token);
    // Follows a generation that started to its draft and takes the draft (or shows the
    // failure), unless a newer generation, a reset or the model's end superseded it.
    template <class Draft>
    QCoro::Task<void> finishGeneration(QCoro::Task<GenerationStart<Draft>> start, LatestWins::Ticket ticket,
                                       QString brief);
    QCoro::Task<void> handleResult(std::optional<AgentDraft> draft, QString brief);
    QCoro::Task<void> handleTeamResult(std::optional<TeamDraft> draft);
    QCoro::Task<void> applyClarify(QList<ClarifyQuestion> questions);
    // A hire request: the busy state while it runs, then the created identifier or slug;
    // nothing when it failed (back on the review with the failure's text) or the model is gone.
    void beginHire(const QString& note);
    QCoro::Task<std::optional<QString>> finishHire(QCoro::Task<QString> request, QString fallback);
    QList<ClarificationAnswer> collectAnswers() const;
    void resetClarify();
    // Cancels a running generation and makes whatever it still answers stale.
    void supersedeGeneration();
    void failGeneration(std::exception_ptr failure);

    void setStatusNote(const QString& note);
    void setError(std::optional<QString> text);
    void setDraft(std::optional<AgentDraft> draft);
    void setTeamDraft(std::optional<TeamDraft> draft);
    void setCreatedId(std::optional<QString> id);
    void setCreatedTeamSlug(std::optional<QString> slug);
    void setRound(int round);
    void setClarifyQuestions(QList<ClarifyQuestion> questions);
    void setQuestionGroup(int group);
    void setChoices(QMap<QString, QStringList> choices);
    void setCustomAnswers(QMap<QString, QString> answers);
    void setGenerationStartedAt(std::optional<Clock::time_point> at);
    void setCreating(bool on);

    Services m_env;
    CreateAgentService m_service;
    NotificationHub* m_hub;

    Step m_step = Step::Describe;
    Kind m_kind = Kind::Solo;
    QString m_mode = QStringLiteral("employee");
    QString m_brief;
    QString m_statusNote;
    std::optional<QString> m_error;
    std::optional<AgentDraft> m_draft;
    std::optional<TeamDraft> m_teamDraft;
    QString m_editedTeamName;
    std::optional<QString> m_createdId;
    std::optional<QString> m_createdTeamSlug;
    std::optional<QString> m_projectSlug;
    int m_round = 1;
    QList<ClarifyQuestion> m_clarifyQuestions;
    int m_questionGroup = 0;
    QMap<QString, QStringList> m_choices;
    QMap<QString, QString> m_customAnswers;
    QList<ClarificationAnswer> m_clarifications;        // the last answered or skipped round
    QList<ClarificationAnswer> m_defaultClarifications; // answered by the model; they accumulate
    std::optional<Clock::time_point> m_generationStartedAt;
    bool m_creating = false;
    QString m_editedName;
    QString m_triggerType = QStringLiteral("manual");
    qint64 m_intervalMinutes = 60;

    LatestWins m_generation; // the generation whose replies still count
    Lifetime m_lifetime;
};
