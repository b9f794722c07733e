#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Workers/WorkerReviewSnapshot.h"
#include "Models/Workers/WorkerStepDraft.h"
#include "Services/Agents/AgentService.h"
#include "Services/Marketplace/WorkflowMarketplaceService.h"
#include "Services/Workers/WorkerGenerationService.h"
#include "Services/Workers/WorkerSaveService.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <chrono>
#include <functional>
#include <optional>

class NotificationHub;

// The worker builder behind its sheet: a worker drafted from a brief by the service (at once
// or through a job it polls, 2.5 s apart, at most 480 times), or loaded for editing; the
// draft's name and steps as edited beside the whole description of the worker the service sent; and
// revisions of it asked of the service in plain words, scoped to the whole pipeline or one
// step, with undo.
//
// The job being waited for is the only cancellation token: Cancel (or a newer job) ends the
// wait at its next check and drops its result. A model that goes ends its wait, touches
// nothing afterwards, and aborts a job it waits for as Cancel does.
//
// The commit saves the reviewed draft, checks it with a dry run, activates it, schedules
// it and publishes it, each phase only under its condition. It is a write the owner
// started: nothing cancels it, and a model whose owner lets go while it runs (`release`)
// lives on until it ends.
class WorkerBuilderModel : public QObject {
    Q_OBJECT
public:
    enum class Stage { prompt, building, review, committing };
    using SleepFunction = std::function<QCoro::Task<void>(std::chrono::milliseconds, CancellationToken)>;

    static constexpr std::chrono::milliseconds pollInterval{2500};
    static constexpr int pollLimit = 480;
    // The longest revision instruction, in user-perceived characters, and the shortest one
    // (between its blanks) that is sent.
    static constexpr qsizetype reviseLimit = 2000;
    static constexpr qsizetype reviseMinimum = 3;

    struct Services {
        AgentService agents;
        WorkerGenerationService generation;
        WorkerSaveService saving;
        WorkflowMarketplaceService marketplace;
        NotificationHub* hub = nullptr; // where "orvn.agentsChanged" goes after a commit
        SleepFunction sleep = {};       // absent: a real, cancellable sleep
    };

    // The commit's phase labels, in the order they run.
    static inline const QString unpublishPhase = QStringLiteral("Removing the current Marketplace version");
    static inline const QString savePhase = QStringLiteral("Saving the pipeline");
    static inline const QString dryRunPhase = QStringLiteral("Dry-run check");
    static inline const QString activatePhase = QStringLiteral("Activating");
    static inline const QString schedulePhase = QStringLiteral("Scheduling");
    static inline const QString publishPhase = QStringLiteral("Publishing to Marketplace");
    static inline const QString privateSuffix = QStringLiteral(" The saved workflow remains private.");

    // The phases a commit runs, in order: unpublish when an edited worker is published,
    // save, check and activate always, schedule unless the trigger is "manual", publish
    // when wanted and not locked.
    static QStringList commitPhases(bool editing, bool wasAvailable, const QString& triggerType, bool available,
                                    bool locked);
    // The id a create reply names: its "id", else its "agent"'s.
    static std::optional<QString> createdId(const JSONObject& reply);

    // Whether a brief is long enough to build from: 10 user-perceived characters between its
    // blanks (the sheet's button and startBuild ask the same).
    static bool isBriefLongEnough(const QString& brief);
    // Whether an instruction is long enough to send: 3 user-perceived characters between
    // its blanks.
    static bool isInstructionLongEnough(const QString& instruction);

    WorkerBuilderModel(Services services, std::optional<QString> editingId, QObject* parent = nullptr);
    ~WorkerBuilderModel() override;

    const std::optional<QString>& editingId() const { return m_editingId; }
    Stage stage() const { return m_stage; }
    // The running commit phase's label, while committing.
    const QString& committingLabel() const { return m_committingLabel; }
    const QString& promptDraft() const { return m_promptDraft; }
    void setPromptDraft(const QString& text);
    const QString& name() const { return m_name; }
    void setName(const QString& name);
    const QList<WorkerStepDraft>& steps() const { return m_steps; }
    // Edits the fields of one step in place (its id stays); out of range does nothing.
    void setStep(qsizetype index, const WorkerStepDraft& step);
    const std::optional<QString>& error() const { return m_error; }
    bool isBusy() const { return m_busy; }
    const std::optional<QDateTime>& stageStartedAt() const { return m_stageStartedAt; }
    const QString& reviseDraft() const { return m_reviseDraft; }
    // Keeps at most the first `reviseLimit` user-perceived characters of the text.
    void setReviseDraft(const QString& text);
    bool isRevising() const { return m_revising; }
    bool marketplaceAvailable() const { return m_marketplaceAvailable; }
    void setMarketplaceAvailable(bool available);
    bool marketplaceWasAvailable() const { return m_marketplaceWasAvailable; }
    bool marketplaceLocked() const { return m_marketplaceLocked; }
    const std::optional<QUuid>& revisionStepId() const { return m_revisionStepId; }
    bool canUndoRevision() const { return m_revisionBackup.has_value(); }
    // The worker as generated or loaded, every key the service sent.
    const JSONObject& rawDraft() const { return m_rawDraft; }
    // What the review shows of the draft, with the steps as edited (or, while a tool step's
    // arguments are not an object, the draft's own steps); made anew on each call.
    WorkerReviewSnapshot reviewSnapshot() const;

    // Receives the notice of a successful commit ("<name> is ready to run.").
    void setOnFinished(std::function<void(const QString&)> onFinished) { m_onFinished = std::move(onFinished); }
    bool isCommitting() const { return m_committing; }
    // The owner lets go of the model (its sheet closed): it is deleted now, or once a
    // running commit ended.
    void release();

    // A state to show without the service (previews); a previewed model loads nothing.
    struct Preview {
        Stage stage = Stage::prompt;
        QString committingLabel;
        QString promptDraft;
        JSONObject draft; // applied as a generated draft
        std::optional<QString> error;
        bool busy = false;
        bool revising = false;
        std::optional<QDateTime> stageStartedAt;
        bool marketplaceAvailable = false;
        bool marketplaceLocked = false;
        QString reviseDraft;
        std::optional<qsizetype> revisionTarget; // a step's position
        bool undoAvailable = false; // as after a revision: its backup is the draft shown
    };
    void showPreview(const Preview& preview);

    QCoro::Task<void> startBuild();
    QCoro::Task<void> cancelBuild();
    QCoro::Task<void> loadForEdit();

    void setType(qsizetype index, const QString& type);
    void addLlmStep();
    void move(qsizetype index, bool up);
    void remove(qsizetype index);

    QCoro::Task<void> reviseWithAI();
    void undoRevision();
    void selectRevisionStep(std::optional<qsizetype> index);
    std::optional<qsizetype> revisionStepIndex() const;
    QString revisionTargetLabel() const;

    // The body the worker is saved with, named as given, from the steps as edited; a tool
    // step whose arguments are not an object throws WorkerBuilderError.
    JSONObject buildPayload(const QString& name, const QString& status) const;

    // Saves, checks, activates, schedules and publishes the draft (see commitPhases); a
    // failure returns to the review with its text. Does nothing while busy.
    QCoro::Task<void> commit();

Q_SIGNALS:
    void changed();
    // A commit ended: with its failure's text, or none when every phase succeeded.
    void commitEnded(std::optional<QString> failure);

private:
    struct Backup {
        QString name;
        QList<WorkerStepDraft> steps;
        JSONObject raw;
        std::optional<qsizetype> targetIndex;
    };

    // A reply of the generation: the draft itself when ready, else the job it names (or the
    // session id), waited for. Throws APIError::cancelled when superseded.
    QCoro::Task<JSONObject> followReply(JSONObject reply, QString sessionId);
    QCoro::Task<JSONObject> waitForJob(QString jobId);
    void applyDraft(const JSONObject& draft);
    void setStage(Stage stage);
    void enterPhase(const QString& label);
    QCoro::Task<void> runPhases(QString name, JSONObject payload, QString* failedAfterSave);
    void setError(std::optional<QString> error);
    QCoro::Task<void> sleep(std::chrono::milliseconds duration);

    Services m_services;
    const std::optional<QString> m_editingId;
    Stage m_stage;
    QString m_committingLabel;
    QString m_promptDraft;
    QString m_name;
    QList<WorkerStepDraft> m_steps;
    std::optional<QString> m_error;
    bool m_busy = false;
    std::optional<QDateTime> m_stageStartedAt;
    QString m_reviseDraft;
    bool m_revising = false;
    bool m_marketplaceAvailable = false;
    bool m_marketplaceWasAvailable = false;
    bool m_marketplaceLocked = false;
    std::optional<QUuid> m_revisionStepId;
    std::optional<Backup> m_revisionBackup;
    JSONObject m_rawDraft;
    std::optional<QString> m_buildJobId;
    // The build or revision that runs (one that ends after a newer one began touches nothing
    // of it), and a revision the owner cancelled before its job was named: its answer is
    // dropped and a job it names aborted.
    quint64 m_run = 0;
    quint64 m_abandonedRevision = 0;
    std::function<void(const QString&)> m_onFinished;
    bool m_committing = false;
    bool m_released = false;
    // The worker a failed commit created: the next commit saves it again instead of
    // creating another.
    std::optional<QString> m_savedId;
    bool m_previewing = false;
    Lifetime m_lifetime;
};
