#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Models/Workers/WorkerStepDraft.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the worker builder derives from a draft: the tools a pipeline needs, the body a worker
// is saved with, and the parts of an AI revision's request. Pure functions over the
// worker as the service described it (every key kept) and the edited steps.
namespace WorkerDraftRules {

// "web-search", "web-browse", "browser-act", "in-app-chat", then the tool of every connector
// a tool step calls ("nango_request" naming it, or "op_"/"n8n_" + its slug, alone or before
// "_"), in the connectors' order, each once.
QStringList agentTools(const JSONValue::Array& playbook);

// The fourteen keys a worker is saved with, and the four that apply only sometimes. Only a
// "schedule" or "webhook" trigger is kept; any other is "manual".
JSONObject buildPayload(const JSONObject& draft, const QString& name, const JSONValue::Array& playbook,
                        const QString& status);

// The playbook of the steps; a tool step whose arguments are not an object throws
// WorkerBuilderError.
JSONValue::Array playbookOf(const QList<WorkerStepDraft>& steps);

// The trigger a revision request carries: a schedule with its interval (60 without one), an
// event with its key (a webhook is an event), else manual.
JSONObject normalizedRevisionTrigger(const JSONObject& draft);
// The instruction as sent: trimmed, and scoped to one step when one is chosen.
QString scopedRevisionInstruction(const QString& instruction, std::optional<qsizetype> target,
                                  const QList<WorkerStepDraft>& steps);
// The worker a revision is asked on: the draft with its name (trimmed), playbook,
// system prompt and trigger as they are now.
JSONObject currentSpec(const JSONObject& draft, const QString& name, const QList<WorkerStepDraft>& steps);
// The revision request's body.
JSONObject revisionRequest(const JSONObject& draft, const QString& name, const QList<WorkerStepDraft>& steps,
                           const QString& instruction, std::optional<qsizetype> target,
                           const std::optional<QString>& editingId, const QString& sessionId);
// The revised worker over the one the revision was asked on: every key of the answer
// replaces or adds its own; the others stay (so edits the answer does not touch are kept).
JSONObject mergingRevision(JSONObject base, const JSONObject& revised);

// "Entire workflow", or "Step n" and " · name" when the step has a name.
QString revisionTargetLabel(std::optional<qsizetype> target, const QList<WorkerStepDraft>& steps);

} // namespace WorkerDraftRules
