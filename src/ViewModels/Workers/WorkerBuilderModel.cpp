/*
 * Takes a worker from a written brief, or from an existing worker, through review to a saved and
 * activated one. startBuild() and reviseWithAI() get a draft from the generation service, at once
 * or by polling a job, and applyDraft() puts it into the raw draft, name and steps that the
 * editing methods change and commit() saves. A run number, the current job id and a lifetime watch
 * tell a resumed coroutine whether its answer still counts. One busy flag keeps builds, revisions
 * and commits from overlapping. Failures return to an editable stage with an error text.
 */
#include "ViewModels/Workers/WorkerBuilderModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Chat/MessageMetadata.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Text/Graphemes.h"
#include "Models/Text/OutsideName.h"
#include "Models/Text/TextTrim.h"
#include "Models/Workers/WorkerBuilderError.h"
#include "Models/Workers/WorkerDraftRules.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"

namespace {

QString newSessionId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// The activation's body, made outside the commit's frame (a list initialiser held across a
// suspension is not compiled right there).
JSONObject activation()
{
    return JSONObject{{QStringLiteral("status"), QStringLiteral("active")}};
}

} // namespace

QStringList WorkerBuilderModel::commitPhases(bool editing, bool wasAvailable, const QString& triggerType,
                                             bool available, bool locked)
{
    // The order is the order of work in commit(). A new manual worker offered in the Marketplace
    // gets save, dry run, activate, publish; an edited one that was offered is unpublished first,
    // and published again at the end only if it is still offered and not locked.
    QStringList phases;
    if (editing && wasAvailable)
        phases << unpublishPhase;
    phases << savePhase << dryRunPhase << activatePhase;
    if (triggerType != QLatin1String("manual"))
        phases << schedulePhase;
    if (available && !locked)
        phases << publishPhase;
    return phases;
}

std::optional<QString> WorkerBuilderModel::createdId(const JSONObject& reply)
{
    // An id at the top level wins; otherwise the one inside an "agent" object is used. With
    // neither, commit() treats the save as failed.
    if (std::optional<QString> id = MessageMetadata::text(reply, QStringLiteral("id")))
        return id;
    const JSONValue agent = reply.value(QStringLiteral("agent"));
    if (const JSONObject* object = agent.objectValue())
        return MessageMetadata::text(*object, QStringLiteral("id"));
    return std::nullopt;
}

bool WorkerBuilderModel::isBriefLongEnough(const QString& brief)
{
    // Counts characters as the user sees them, after trimming, so padding a short brief with
    // spaces does not help and a combined emoji counts once.
    return Graphemes::count(brief.trimmed()) >= 10;
}

bool WorkerBuilderModel::isInstructionLongEnough(const QString& instruction)
{
    return Graphemes::hasAtLeast(instruction.trimmed(), reviseMinimum);
}

WorkerBuilderModel::WorkerBuilderModel(Services services, std::optional<QString> editingId, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_editingId(std::move(editingId))
    , m_stage(m_editingId ? Stage::building : Stage::prompt)
{
}

WorkerBuilderModel::~WorkerBuilderModel()
{
    // Ending the lifetime stops the polling coroutine from using the model; the abort below is
    // started without waiting for its answer.
    m_lifetime.end();
    // A sheet closed while the service works: its job is aborted as Cancel does.
    if (m_buildJobId)
        auto aborting = m_services.generation.abort(*m_buildJobId);
}

void WorkerBuilderModel::release()
{
    // Remembered even when deletion is queued right away, because commit() reads it at its end to
    // do the deletion postponed here.
    m_released = true;
    if (m_committing)
        return; // the commit ends first, then the model goes
    deleteLater();
}

void WorkerBuilderModel::showPreview(const Preview& preview)
{
    // Also keeps loadForEdit() from replacing the preview with a worker read from the service.
    m_previewing = true;
    // Has to come before the assignments below: applyDraft() resets the error and moves to review,
    // which would overwrite the preview's own values.
    if (!preview.draft.isEmpty())
        applyDraft(preview.draft);
    m_stage = preview.stage;
    m_committingLabel = preview.committingLabel;
    m_promptDraft = preview.promptDraft;
    m_error = preview.error;
    m_busy = preview.busy;
    m_revising = preview.revising;
    m_stageStartedAt = preview.stageStartedAt;
    m_marketplaceAvailable = preview.marketplaceAvailable;
    m_marketplaceLocked = preview.marketplaceLocked;
    m_reviseDraft = preview.reviseDraft;
    if (preview.revisionTarget && *preview.revisionTarget >= 0 && *preview.revisionTarget < m_steps.size())
        m_revisionStepId = m_steps.at(*preview.revisionTarget).id;
    if (preview.undoAvailable)
        m_revisionBackup = Backup{m_name, m_steps, m_rawDraft, preview.revisionTarget};
    Q_EMIT changed();
}

void WorkerBuilderModel::setPromptDraft(const QString& text)
{
    if (text != m_promptDraft) {
        m_promptDraft = text;
        Q_EMIT changed();
    }
}

void WorkerBuilderModel::setName(const QString& name)
{
    if (name != m_name) {
        m_name = name;
        Q_EMIT changed();
    }
}

void WorkerBuilderModel::setStep(qsizetype index, const WorkerStepDraft& step)
{
    if (index < 0 || index >= m_steps.size())
        return;
    WorkerStepDraft edited = step;
    // The id belongs to the position and not to the caller's copy, so an edit cannot break the
    // link to the step chosen for revision.
    edited.id = m_steps.at(index).id;
    if (edited != m_steps.at(index)) {
        m_steps[index] = edited;
        Q_EMIT changed();
    }
}

void WorkerBuilderModel::setReviseDraft(const QString& text)
{
    // Reads no further into a long paste than the limit needs, and never cuts a character.
    const QString kept = Graphemes::hasAtLeast(text, reviseLimit + 1) ? Graphemes::left(text, reviseLimit) : text;
    if (kept != m_reviseDraft) {
        m_reviseDraft = kept;
        Q_EMIT changed();
    }
}

void WorkerBuilderModel::setMarketplaceAvailable(bool available)
{
    if (available != m_marketplaceAvailable) {
        m_marketplaceAvailable = available;
        Q_EMIT changed();
    }
}

void WorkerBuilderModel::setStage(Stage stage)
{
    // Entering the building stage starts its clock, and prompt and review have none. No signal is
    // sent here: callers finish their other changes first and then emit changed() once.
    m_stage = stage;
    if (stage == Stage::building)
        m_stageStartedAt = QDateTime::currentDateTimeUtc();
    else if (stage == Stage::prompt || stage == Stage::review)
        m_stageStartedAt.reset();
}

void WorkerBuilderModel::enterPhase(const QString& label)
{
    m_stage = Stage::committing;
    m_committingLabel = label;
    // The clock restarts with each phase, and the signal goes out before the phase's request so
    // that the label shows while it runs.
    m_stageStartedAt = QDateTime::currentDateTimeUtc();
    Q_EMIT changed();
}

void WorkerBuilderModel::setError(std::optional<QString> error)
{
    m_error = std::move(error);
}

QCoro::Task<void> WorkerBuilderModel::sleep(std::chrono::milliseconds duration)
{
    const SleepFunction waitFor = m_services.sleep; // a copy: it lives in this frame
    const CancellationToken token = m_lifetime.token();
    if (waitFor) {
        auto waiting = waitFor(duration, token);
        co_await waiting;
    } else {
        auto waiting = cancellableSleep(duration, token);
        co_await waiting;
    }
}

QCoro::Task<void> WorkerBuilderModel::startBuild()
{
    const QString brief = m_promptDraft.trimmed();
    if (!isBriefLongEnough(brief)) {
        setError(QStringLiteral("Describe the worker in at least 10 characters."));
        Q_EMIT changed();
        co_return;
    }
    if (m_busy)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    // Taken before the first suspension. If a later run has raised m_run by the time this one
    // resumes, the result and the busy flag are no longer this run's to change.
    const quint64 run = ++m_run;
    m_busy = true;
    setError(std::nullopt);
    setStage(Stage::building);
    Q_EMIT changed();
    const QString session = newSessionId();
    Outcome<JSONObject> draft = co_await attempt(m_services.generation.generate(brief, session, m_lifetime.token()));
    if (watch && draft)
        draft = co_await attempt(followReply(std::move(*draft), session));
    if (!watch || m_run != run)
        co_return;
    if (draft) {
        applyDraft(*draft);
    } else if (!draft.cancelled() && m_stage == Stage::building) {
        setStage(Stage::prompt);
        setError(ErrorText::message(draft.failure));
    }
    m_buildJobId.reset();
    m_busy = false;
    Q_EMIT changed();
}

QCoro::Task<JSONObject> WorkerBuilderModel::followReply(JSONObject reply, QString sessionId)
{
    // A "ready" reply is the draft itself. Any other reply stands for a job, and without a
    // "job_id" the session id sent with the request serves as the job's id.
    if (MessageMetadata::text(reply, QStringLiteral("mode")) == QStringLiteral("ready"))
        co_return reply;
    const QString job = MessageMetadata::text(reply, QStringLiteral("job_id")).value_or(sessionId);
    m_buildJobId = job;
    JSONObject result = co_await waitForJob(job);
    // waitForJob() can return a result whose poll was under way when cancelBuild() cleared the id;
    // this check drops that late result.
    if (m_buildJobId != job)
        throw APIError::cancelled();
    co_return result;
}

QCoro::Task<JSONObject> WorkerBuilderModel::waitForJob(QString jobId)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // With a limit of 3, failed first and second polls are ignored and a failed third one is
    // rethrown. If the third poll succeeds but the job is unfinished, one more pause follows and
    // the wait ends with the 504 error.
    for (int attempts = 0;;) {
        if (!watch || m_buildJobId != jobId)
            throw APIError::cancelled();
        const Outcome<JSONObject> polled = co_await attempt(m_services.generation.job(jobId, m_lifetime.token()));
        if (!watch)
            throw APIError::cancelled();
        if (polled) {
            const QString status = MessageMetadata::text(*polled, QStringLiteral("status")).value_or(QString());
            if (status == QLatin1String("completed")) {
                const JSONValue result = polled->value(QStringLiteral("result"));
                // A completed job without a result object gives an empty draft, which applyDraft()
                // shows as an untitled worker with no steps.
                co_return result.objectValue() ? *result.objectValue() : JSONObject();
            }
            if (status == QLatin1String("failed") || status == QLatin1String("aborted"))
                throw APIError::server(500, MessageMetadata::text(*polled, QStringLiteral("error"))
                                                .value_or(QStringLiteral("Worker generation failed.")));
        } else if (polled.cancelled() || attempts == pollLimit - 1) {
            std::rethrow_exception(polled.failure);
        }
        co_await sleep(pollInterval);
        if (++attempts >= pollLimit)
            throw APIError::server(504, QStringLiteral("Worker generation is taking too long. Try again."));
    }
}

QCoro::Task<void> WorkerBuilderModel::cancelBuild()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // Read before the abort suspends, because reviseWithAI() may finish and clear m_revising in
    // the meantime, and the stage to return to depends on it.
    const bool revising = m_revising;
    if (!m_buildJobId) {
        // No job id is known yet, so nothing can be aborted here. The mark tells reviseWithAI() to
        // drop the answer and abort its job once the reply arrives; the busy flag stays up until
        // then.
        if (revising)
            m_abandonedRevision = m_run;
        setStage(revising ? Stage::review : Stage::prompt);
        Q_EMIT changed();
        co_return;
    }
    // Cleared before the abort is awaited, so the polling loop sees at its next check that its job
    // is no longer wanted.
    const QString job = *std::exchange(m_buildJobId, std::nullopt);
    co_await m_services.generation.abort(job);
    if (!watch)
        co_return;
    // Still set only if the revision has not unwound yet. If it has, it has restored the backup
    // itself, and since undoRevision() uses the backup up, the two cannot both apply it.
    if (m_revising)
        undoRevision();
    setStage(revising ? Stage::review : Stage::prompt);
    m_busy = false;
    Q_EMIT changed();
}

void WorkerBuilderModel::applyDraft(const JSONObject& draft)
{
    // The whole draft is kept, not just the name and steps, because saving and revising build on
    // its other fields.
    m_rawDraft = draft;
    m_name = MessageMetadata::text(draft, QStringLiteral("name")).value_or(QStringLiteral("Untitled worker"));
    m_steps.clear();
    const JSONValue playbook = draft.value(QStringLiteral("playbook")); // held: the list lives in it
    if (const JSONValue::Array* elements = playbook.arrayValue())
        for (const JSONValue& element : *elements)
            m_steps << WorkerStepDraft::from(element);
    // Applying a draft clears the error, so a caller with an error to show has to set it
    // afterwards. The caller also emits changed().
    setError(std::nullopt);
    setStage(Stage::review);
}

QCoro::Task<void> WorkerBuilderModel::loadForEdit()
{
    if (!m_editingId || m_previewing)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const Outcome<JSONObject> detail = co_await attempt(m_services.agents.rawDetail(*m_editingId, m_lifetime.token()));
    if (!watch || detail.cancelled())
        co_return;
    if (!detail) {
        setError(ErrorText::message(detail.failure));
        setStage(Stage::review);
        Q_EMIT changed();
        co_return;
    }
    const JSONValue agent = detail->value(QStringLiteral("agent"));
    // The worker may be wrapped in an "agent" object or be the reply itself; both forms are read.
    const JSONObject spec = agent.objectValue() ? *agent.objectValue() : *detail;
    const JSONValue playbook = spec.value(QStringLiteral("playbook"));
    if (playbook.arrayValue() && !playbook.arrayValue()->isEmpty()) {
        applyDraft(spec);
        m_marketplaceLocked = MessageMetadata::text(spec, QStringLiteral("workflow_marketplace_source_id")).has_value()
            || MessageMetadata::text(spec, QStringLiteral("cloned_from_agent_id")).has_value();
        m_marketplaceWasAvailable = spec.value(QStringLiteral("workflow_marketplace_enabled")).boolValue().value_or(false);
        // A locked worker is never shown as offered. Its former state stays in
        // m_marketplaceWasAvailable, so commit() still unpublishes it if it was offered.
        m_marketplaceAvailable = m_marketplaceWasAvailable && !m_marketplaceLocked;
    } else {
        setError(QStringLiteral("This worker has no editable pipeline."));
        setStage(Stage::review);
    }
    Q_EMIT changed();
}

void WorkerBuilderModel::setType(qsizetype index, const QString& type)
{
    if (index < 0 || index >= m_steps.size())
        return;
    WorkerStepDraft step = m_steps.at(index);
    // An unknown type falls back to "llm", and the default name is then chosen for that type, not
    // for the unknown one.
    const QString known = WorkerStepDraft::isKnownType(type) ? type : QStringLiteral("llm");
    // Only an empty or default name follows the type; a name the user wrote is kept.
    if (step.name.isEmpty() || WorkerStepDraft::isDefaultName(step.name))
        step.name = WorkerStepDraft::defaultName(known);
    step.type = known;
    m_steps[index] = step;
    Q_EMIT changed();
}

void WorkerBuilderModel::addLlmStep()
{
    WorkerStepDraft step;
    step.name = WorkerStepDraft::defaultName(QStringLiteral("llm"));
    m_steps << step;
    Q_EMIT changed();
}

void WorkerBuilderModel::move(qsizetype index, bool up)
{
    const qsizetype other = up ? index - 1 : index + 1;
    // Moving the first step up gives -1 and moving the last one down gives the list's size; both
    // are ignored.
    if (index < 0 || index >= m_steps.size() || other < 0 || other >= m_steps.size())
        return;
    m_steps.swapItemsAt(index, other);
    Q_EMIT changed();
}

void WorkerBuilderModel::remove(qsizetype index)
{
    // The last remaining step cannot be removed, since commit() refuses a worker without steps.
    if (index < 0 || index >= m_steps.size() || m_steps.size() < 2)
        return;
    // The revision target is held by step id, so it survives moves and other removals, and has to
    // be cleared only when its own step goes.
    if (m_revisionStepId == m_steps.at(index).id)
        m_revisionStepId.reset();
    m_steps.removeAt(index);
    Q_EMIT changed();
}

QCoro::Task<void> WorkerBuilderModel::reviseWithAI()
{
    const QString instruction = m_reviseDraft.trimmed();
    if (!isInstructionLongEnough(instruction)) {
        setError(QStringLiteral("Describe the change in a few words."));
        Q_EMIT changed();
        co_return;
    }
    if (m_busy)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const std::optional<qsizetype> target = revisionStepIndex();
    // Taken before anything changes. The target is stored as an index and chosen again by position
    // when the backup is restored.
    m_revisionBackup = Backup{m_name, m_steps, m_rawDraft, target};
    const quint64 run = ++m_run;
    m_busy = true;
    setError(std::nullopt);
    m_revising = true;
    setStage(Stage::building);
    Q_EMIT changed();

    Outcome<JSONObject> revised;
    JSONObject asked;
    const QString session = newSessionId();
    try {
        asked = WorkerDraftRules::currentSpec(m_rawDraft, m_name, m_steps);
        JSONObject body = WorkerDraftRules::revisionRequest(m_rawDraft, m_name, m_steps, instruction, target, m_editingId,
                                                            session);
        revised = co_await attempt(m_services.generation.revise(std::move(body), m_lifetime.token()));
    } catch (...) {
        revised.failure = std::current_exception(); // a tool step's arguments: nothing was sent
    }
    if (watch && revised && m_abandonedRevision == run) {
        // Cancelled before the service named a job: its answer is dropped, its job aborted.
        if (MessageMetadata::text(*revised, QStringLiteral("mode")) != QStringLiteral("ready"))
            auto aborting = m_services.generation.abort(
                MessageMetadata::text(*revised, QStringLiteral("job_id")).value_or(session));
        // Turned into a cancellation so that the code below clears the flags without applying the
        // answer or showing an error.
        revised = Outcome<JSONObject>{std::nullopt, std::make_exception_ptr(APIError::cancelled())};
        // The user has been back in review since cancelling and may have edited the steps;
        // restoring the backup now would overwrite those edits.
        m_revisionBackup.reset();
    } else if (watch && revised) {
        revised = co_await attempt(followReply(std::move(*revised), session));
    }
    if (!watch || m_run != run)
        co_return;
    if (revised) {
        // Merged over what was asked on: the name and steps as edited stay unless the answer
        // brings its own.
        applyDraft(WorkerDraftRules::mergingRevision(asked, *revised));
        // The instruction is used up only on success; after a failure it stays for another try.
        // The backup is kept here, which is what makes an undo possible.
        m_reviseDraft.clear();
        // The steps were rebuilt from the answer, so the target is found again by position. With
        // target 2 and an answer of two steps there is no such position, and the target is
        // cleared.
        if (target && *target < m_steps.size())
            m_revisionStepId = m_steps.at(*target).id;
        else
            m_revisionStepId.reset();
    } else if (revised.cancelled()) {
        // An abandoned revision has already returned to review, so undoing it could lose edits
        // made there since.
        if (m_abandonedRevision != run)
            undoRevision();
    } else {
        setStage(Stage::review);
        setError(ErrorText::message(revised.failure));
        // A failed revision changed neither name nor steps, so there is nothing to undo.
        m_revisionBackup.reset();
    }
    m_buildJobId.reset();
    m_busy = false;
    m_revising = false;
    Q_EMIT changed();
}

void WorkerBuilderModel::undoRevision()
{
    if (!m_revisionBackup)
        return;
    // The backup is emptied as it is read, so an undo works once and a second call does nothing.
    const Backup backup = *std::exchange(m_revisionBackup, std::nullopt);
    m_name = backup.name;
    m_steps = backup.steps;
    m_rawDraft = backup.raw;
    // Comes after the steps are restored, because the index is checked against the current list.
    selectRevisionStep(backup.targetIndex);
    setError(std::nullopt);
    Q_EMIT changed();
}

void WorkerBuilderModel::selectRevisionStep(std::optional<qsizetype> index)
{
    if (!index) {
        m_revisionStepId.reset();
    } else if (*index >= 0 && *index < m_steps.size()) {
        m_revisionStepId = m_steps.at(*index).id;
    } else {
        // An index outside the list leaves the current target as it is and sends no signal, unlike
        // an absent index, which clears it.
        return;
    }
    Q_EMIT changed();
}

std::optional<qsizetype> WorkerBuilderModel::revisionStepIndex() const
{
    if (!m_revisionStepId)
        return std::nullopt;
    // The position is looked up each time because steps can move; an id that is no longer in the
    // list counts as no target.
    for (qsizetype i = 0; i < m_steps.size(); ++i)
        if (m_steps.at(i).id == *m_revisionStepId)
            return i;
    return std::nullopt;
}

WorkerReviewSnapshot WorkerBuilderModel::reviewSnapshot() const
{
    // Without steps the snapshot gets an empty playbook, not the one still held in the raw draft.
    if (m_steps.isEmpty())
        return WorkerReviewSnapshot(m_rawDraft, JSONValue::Array());
    try {
        return WorkerReviewSnapshot(m_rawDraft, WorkerDraftRules::playbookOf(m_steps));
    } catch (const WorkerBuilderError&) {
        // A tool step's arguments are not an object: the steps last generated or loaded.
        const JSONValue own = m_rawDraft.value(QStringLiteral("playbook"));
        return WorkerReviewSnapshot(m_rawDraft, own.arrayValue() ? *own.arrayValue() : JSONValue::Array());
    }
}

QString WorkerBuilderModel::revisionTargetLabel() const
{
    return WorkerDraftRules::revisionTargetLabel(revisionStepIndex(), m_steps);
}

JSONObject WorkerBuilderModel::buildPayload(const QString& name, const QString& status) const
{
    // Converting the steps throws when a tool step's arguments are not an object; commit() calls
    // this inside its try block, so the failure is shown in review.
    return WorkerDraftRules::buildPayload(m_rawDraft, name, WorkerDraftRules::playbookOf(m_steps), status);
}

QCoro::Task<void> WorkerBuilderModel::commit()
{
    if (m_busy)
        co_return;
    const QString name = TextTrim::spacesAndTabs(m_name);
    if (name.isEmpty() || m_steps.isEmpty()) {
        setError(QStringLiteral("The worker needs a name and at least one step."));
        Q_EMIT changed();
        co_return;
    }
    m_busy = true;
    // While this is set, release() postpones the deletion. The commit relies on that: it uses
    // members after each suspension without a lifetime watch, and passes no cancellation token, so
    // closing the sheet does not stop it halfway.
    m_committing = true;
    setError(std::nullopt);
    Q_EMIT changed();

    // A worker saved before (by a commit that failed after its save) is saved again, as a
    // draft until it is activated, so the service holds one worker, not one a try.
    const bool editing = m_editingId.has_value();
    const std::optional<QString> existing = editing ? m_editingId : m_savedId;
    bool saved = existing.has_value();
    QString notice;
    std::exception_ptr failure;
    try {
        // An edited worker is saved as active, while a new one is saved as a draft until the
        // pipeline check has passed.
        const JSONObject payload = buildPayload(name, editing ? QStringLiteral("active") : QStringLiteral("draft"));
        const QString trigger = MessageMetadata::text(payload, QStringLiteral("trigger_type")).value_or(QString());
        const QStringList phases = commitPhases(editing, m_marketplaceWasAvailable, trigger, m_marketplaceAvailable,
                                                m_marketplaceLocked);
        if (phases.contains(unpublishPhase)) {
            enterPhase(unpublishPhase);
            co_await m_services.marketplace.setAvailable(false, *m_editingId);
            // Recorded as soon as the service has done it, so a retry after a later failure does
            // not unpublish a second time.
            m_marketplaceWasAvailable = false;
        }
        enterPhase(savePhase);
        QString id;
        if (existing) {
            co_await m_services.agents.patch(*existing, payload);
            id = *existing;
        } else {
            const JSONObject reply = co_await m_services.saving.create(payload);
            const std::optional<QString> created = createdId(reply);
            if (!created)
                throw APIError::server(500, QStringLiteral("Worker save did not return an id."));
            id = *created;
            // Stored before the later phases can fail; the next try then patches this worker
            // instead of creating another.
            m_savedId = id;
        }
        saved = true;
        enterPhase(dryRunPhase);
        const JSONObject check = co_await m_services.saving.dryRun(id);
        // Only a boolean true passes. A missing "ok" or one of another type counts as a failed
        // check, and activation is not reached.
        if (check.value(QStringLiteral("ok")).boolValue() != std::optional<bool>(true))
            throw APIError::server(422, MessageMetadata::text(check, QStringLiteral("error"))
                                            .value_or(QStringLiteral("The pipeline check did not pass. Refine it "
                                                                     "and try again.")));
        enterPhase(activatePhase);
        co_await m_services.agents.patch(id, activation());
        if (phases.contains(schedulePhase)) {
            enterPhase(schedulePhase);
            co_await m_services.saving.deploy(id);
        }
        // Read from the phase list, so the work done and the wording of the notice below follow
        // the same decision.
        const bool publishing = phases.contains(publishPhase);
        if (publishing) {
            enterPhase(publishPhase);
            co_await m_services.marketplace.setAvailable(true, id);
            m_marketplaceWasAvailable = true;
        }
        // The name sits in an isolate: its own direction marks cannot turn the sentence.
        notice = OutsideName::inText(name) + (publishing ? QStringLiteral(" is ready and available in the Marketplace.")
                                    : QStringLiteral(" is ready to run."));
    } catch (...) {
        failure = std::current_exception();
    }

    std::optional<QString> failureText;
    if (failure) {
        setStage(Stage::review);
        const QString text = ErrorText::message(failure);
        // The suffix is added when the worker exists at the service: in an edit, or once a create
        // has returned an id. A first create that fails shows the bare message.
        if (!text.isEmpty())
            failureText = text + (editing || saved ? privateSuffix : QString());
        setError(failureText);
    } else {
        if (m_services.hub)
            m_services.hub->post(NotificationNames::orvnAgentsChanged);
        // Runs while m_committing is still set, so a release() made from this callback only leaves
        // its mark and the rest of the method can finish.
        if (m_onFinished)
            m_onFinished(notice);
    }
    m_busy = false;
    m_committing = false;
    Q_EMIT changed();
    Q_EMIT commitEnded(failureText);
    // Carries out the deletion that release() postponed, after the last signal, so listeners still
    // receive the commit's outcome.
    if (m_released)
        deleteLater();
}
