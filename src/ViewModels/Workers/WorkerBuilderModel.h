#pragma once

#include "Models/Workers/WorkerStepDraft.h"
#include "Net/Http/Cancellation.h"
#include "Net/Http/JSONValue.h"
#include "Net/Http/Lifetime.h"
#include "Services/Agents/AgentService.h"
#include "Services/Workers/WorkerGenerationService.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <chrono>
#include <functional>
#include <optional>

// The worker builder behind its sheet: a worker drafted from a brief by the service (at once
// or through a job it polls, 2.5 s apart, at most 480 times), or loaded for editing; the
// draft's name and steps as edited beside the whole description of the worker the service sent; and
// revisions of it asked of the service in plain words, scoped to the whole pipeline or one
// step, with undo.
//
// The job being waited for is the only cancellation token: Cancel (or a newer job) ends the
// wait at its next check and drops its result. A model that goes ends its wait, touches
// nothing afterwards, and aborts a job it waits for as Cancel does.
class WorkerBuilderModel : public QObject {
    Q_OBJECT
public:
    enum class Stage { prompt, building, review, committing };
    using SleepFunction = std::function<QCoro::Task<void>(std::chrono::milliseconds, CancellationToken)>;

    static constexpr std::chrono::milliseconds pollInterval{2500};
    static constexpr int pollLimit = 480;

    struct Services {
        AgentService agents;
        WorkerGenerationService generation;
        SleepFunction sleep = {}; // absent: a real, cancellable sleep
    };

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

Q_SIGNALS:
    void changed();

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
    Lifetime m_lifetime;
};
