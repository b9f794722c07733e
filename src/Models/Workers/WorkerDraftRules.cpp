/*
 * Turns a loose worker draft into the JSON used to save the worker or to ask for an AI revision,
 * and into the label of the revision's target. The file-local readers answer a missing key or
 * wrong type with nothing, an empty object or a default, so alternative key spellings can be tried
 * in turn. buildPayload takes its tool list from agentTools. revisionRequest combines
 * scopedRevisionInstruction with currentSpec, which in turn relies on playbookOf and
 * normalizedRevisionTrigger. Nothing is remembered between calls, and the caller's draft and steps
 * stay unchanged.
 */
#include "Models/Workers/WorkerDraftRules.h"

#include "Models/Chat/MessageMetadata.h"

#include <array>

namespace {

// Pairs the connector name a step uses with the tool name put on the worker. The two can differ:
// "google-calendar" gives the tool "calendar".
struct ConnectorTool {
    const char* connector;
    const char* tool;
};

// The row order is the order in which agentTools adds tools. Change the size along with the rows:
// a smaller one does not compile, and a larger one adds rows with null names.
constexpr std::array<ConnectorTool, 23> connectorTools{{
    {"slack", "slack"},
    {"discord", "discord"},
    {"telegram", "telegram"},
    {"google-calendar", "calendar"},
    {"salesforce", "salesforce"},
    {"hubspot", "hubspot"},
    {"pipedrive", "pipedrive"},
    {"shopify", "shopify"},
    {"stripe", "stripe"},
    {"github", "github"},
    {"jira", "jira"},
    {"linear", "linear"},
    {"asana", "asana"},
    {"trello", "trello"},
    {"notion", "notion"},
    {"airtable", "airtable"},
    {"google-sheets", "google-sheets"},
    {"sendgrid", "sendgrid"},
    {"brevo", "brevo"},
    {"apollo", "apollo"},
    {"elevenlabs", "elevenlabs"},
    {"http", "http"},
    {"in-app-chat", "in-app-chat"},
}};

// Gives back the JSON value rather than a double, so the number is passed on in the form the draft
// had. Zero counts as a number; only a missing key or another type lets the caller try its next
// key.
std::optional<JSONValue> numberAt(const JSONObject& o, const QString& key)
{
    const auto found = o.constFind(key);
    if (found == o.constEnd() || !found->numberValue())
        return std::nullopt;
    return *found;
}

// The result refers into the given object or to a shared empty one, so that object must outlive it
// and must not be a temporary.
const JSONObject& objectAt(const JSONObject& o, const QString& key)
{
    static const JSONObject none;
    const auto found = o.constFind(key);
    return found != o.constEnd() && found->objectValue() ? *found->objectValue() : none;
}

// Requiring the underscore keeps a prefix from matching a longer word: "op_http" accepts "op_http"
// and "op_http_get" but not "op_https".
bool namesTool(const QString& toolId, const QString& prefix)
{
    return toolId == prefix || toolId.startsWith(prefix + QLatin1Char('_'));
}

// The nested trigger's type wins over the flat "trigger_type". The text is not checked against
// known types here; each caller decides what to do with an unfamiliar one.
QString triggerType(const JSONObject& draft)
{
    return MessageMetadata::text(objectAt(draft, QStringLiteral("trigger")), QStringLiteral("type"))
        .value_or(MessageMetadata::text(draft, QStringLiteral("trigger_type")).value_or(QStringLiteral("manual")));
}

QString trimmedName(const WorkerStepDraft& step)
{
    return step.name.trimmed();
}

} // namespace

namespace WorkerDraftRules {

// The table drives the outer loop, so the result follows table order, not step order: steps
// calling stripe and then slack still list slack first.
QStringList agentTools(const JSONValue::Array& playbook)
{
    QStringList tools{QStringLiteral("web-search"), QStringLiteral("web-browse"), QStringLiteral("browser-act"),
                      QStringLiteral("in-app-chat")};
    for (const ConnectorTool& row : connectorTools) {
        const QString connector = QString::fromLatin1(row.connector);
        // Tool ids spell connectors with underscores, so "google-sheets" is searched as
        // "op_google_sheets" or "n8n_google_sheets". The replacement works on a copy because the
        // hyphenated name is still needed for the comparison with "connector".
        const QString slug = QString(connector).replace(QLatin1Char('-'), QLatin1Char('_'));
        for (const JSONValue& element : playbook) {
            const JSONObject* step = element.objectValue();
            if (!step || MessageMetadata::text(*step, QStringLiteral("type")) != QStringLiteral("tool"))
                continue;
            const QString toolId = MessageMetadata::text(*step, QStringLiteral("tool_id")).value_or(QString());
            const QString named = MessageMetadata::text(objectAt(*step, QStringLiteral("args")), QStringLiteral("connector")).value_or(QString());
            // A "nango_request" step names its connector in the arguments, compared exactly; other
            // steps are recognised by their id alone.
            const bool matches = (toolId == QLatin1String("nango_request") && named == connector)
                || namesTool(toolId, QStringLiteral("op_") + slug) || namesTool(toolId, QStringLiteral("n8n_") + slug);
            if (matches) {
                // "in-app-chat" is both a starting tool and a table row, so without this test it
                // could be listed twice.
                if (!tools.contains(QString::fromLatin1(row.tool)))
                    tools << QString::fromLatin1(row.tool);
                break;
            }
        }
    }
    return tools;
}

// The name goes in as given, untrimmed, unlike in currentSpec. Missing texts become empty strings
// and missing lists empty arrays, so the base keys are present whatever the draft holds.
JSONObject buildPayload(const JSONObject& draft, const QString& name, const JSONValue::Array& playbook,
                        const QString& status)
{
    QString trigger = triggerType(draft);
    if (trigger != QLatin1String("schedule") && trigger != QLatin1String("webhook"))
        trigger = QStringLiteral("manual");
    JSONValue::Array tools;
    for (const QString& tool : agentTools(playbook))
        tools << tool;
    const auto knowledgeBase = MessageMetadata::text(draft, QStringLiteral("knowledge_base"));
    JSONObject payload{
        {QStringLiteral("name"), name},
        {QStringLiteral("role"), MessageMetadata::text(draft, QStringLiteral("role")).value_or(QString())},
        {QStringLiteral("description"), MessageMetadata::text(draft, QStringLiteral("description")).value_or(QString())},
        {QStringLiteral("system_prompt"), MessageMetadata::text(draft, QStringLiteral("system_prompt")).value_or(QString())},
        {QStringLiteral("playbook"), playbook},
        {QStringLiteral("tools"), tools},
        {QStringLiteral("behavior_style"), QStringLiteral("professional")},
        {QStringLiteral("autonomy_level"), QStringLiteral("supervised")},
        {QStringLiteral("agent_type"), QStringLiteral("worker")},
        {QStringLiteral("status"), status},
        {QStringLiteral("trigger_type"), trigger},
        {QStringLiteral("knowledge_base"), knowledgeBase ? JSONValue(*knowledgeBase) : JSONValue()},
        {QStringLiteral("knowledge_urls"), draft.value(QStringLiteral("knowledge_urls"), JSONValue::Array())},
        {QStringLiteral("constraints"), draft.value(QStringLiteral("constraints"), JSONValue::Array())},
    };
    // The first spelling that holds a number wins. With none, the key is left out, whereas
    // normalizedRevisionTrigger fills in 60.
    if (trigger == QLatin1String("schedule")) {
        const JSONObject& t = objectAt(draft, QStringLiteral("trigger"));
        std::optional<JSONValue> interval = numberAt(t, QStringLiteral("intervalMinutes"));
        if (!interval)
            interval = numberAt(t, QStringLiteral("interval_minutes"));
        if (!interval)
            interval = numberAt(draft, QStringLiteral("schedule_interval_minutes"));
        if (interval)
            payload.insert(QStringLiteral("schedule_interval_minutes"), *interval);
    }
    if (const auto profile = draft.constFind(QStringLiteral("work_profile")); profile != draft.constEnd() && profile->objectValue())
        payload.insert(QStringLiteral("work_profile"), *profile);
    // The draft's "skills" are saved under another key, "generated_skills", which
    // WorkerReviewSnapshot also reads.
    if (const auto skills = draft.constFind(QStringLiteral("skills"));
        skills != draft.constEnd() && skills->arrayValue() && !skills->arrayValue()->isEmpty())
        payload.insert(QStringLiteral("generated_skills"), *skills);
    if (const auto language = MessageMetadata::text(draft, QStringLiteral("response_language")))
        payload.insert(QStringLiteral("response_language"), *language);
    return payload;
}

// An exception from toJSON passes straight through, so a caller gets the whole playbook or none of
// it.
JSONValue::Array playbookOf(const QList<WorkerStepDraft>& steps)
{
    JSONValue::Array playbook;
    for (const WorkerStepDraft& step : steps)
        playbook << step.toJSON();
    return playbook;
}

// Differs from buildPayload on purpose of use: here "event" survives and "webhook" becomes
// "event", but either one without a usable key ends as manual.
JSONObject normalizedRevisionTrigger(const JSONObject& draft)
{
    const JSONObject& t = objectAt(draft, QStringLiteral("trigger"));
    const QString type = triggerType(draft);
    if (type == QLatin1String("schedule")) {
        std::optional<JSONValue> interval = numberAt(t, QStringLiteral("intervalMinutes"));
        if (!interval)
            interval = numberAt(t, QStringLiteral("interval_minutes"));
        if (!interval)
            interval = numberAt(draft, QStringLiteral("schedule_interval_minutes"));
        return {{QStringLiteral("type"), QStringLiteral("schedule")},
                {QStringLiteral("intervalMinutes"), interval.value_or(JSONValue(qint64(60)))}};
    }
    if (type == QLatin1String("event") || type == QLatin1String("webhook")) {
        std::optional<QString> key = MessageMetadata::text(t, QStringLiteral("eventKey"));
        if (!key)
            key = MessageMetadata::text(t, QStringLiteral("event_key"));
        if (!key)
            key = MessageMetadata::text(draft, QStringLiteral("event_key"));
        if (key && !key->isEmpty()) {
            JSONObject event{{QStringLiteral("type"), QStringLiteral("event")}, {QStringLiteral("eventKey"), *key}};
            // The filter is copied whatever its type and written under one spelling. If both
            // spellings exist, "eventFilter" wins, even when its value is null.
            if (t.contains(QStringLiteral("eventFilter")))
                event.insert(QStringLiteral("eventFilter"), t.value(QStringLiteral("eventFilter")));
            else if (t.contains(QStringLiteral("event_filter")))
                event.insert(QStringLiteral("eventFilter"), t.value(QStringLiteral("event_filter")));
            return event;
        }
    }
    return {{QStringLiteral("type"), QStringLiteral("manual")}};
}

QString scopedRevisionInstruction(const QString& instruction, std::optional<qsizetype> target,
                                  const QList<WorkerStepDraft>& steps)
{
    const QString trimmed = instruction.trimmed();
    // An index outside the list, such as one left from a longer list, counts as no choice; this
    // also keeps steps.at() within its bounds.
    if (!target || *target < 0 || *target >= steps.size())
        return trimmed;
    // Indexes start at 0 and labels at 1: target 1 on a step named "Send" gives "Change only
    // pipeline step 2 “Send”: " before the instruction.
    QString label = QStringLiteral("pipeline step ") + QString::number(*target + 1);
    if (const QString name = trimmedName(steps.at(*target)); !name.isEmpty())
        label += QStringLiteral(" \u201C") + name + QStringLiteral("\u201D");
    return QStringLiteral("Change only ") + label + QStringLiteral(": ") + trimmed
        + QStringLiteral("\nKeep every other pipeline step, their order, the trigger, and the worker's creation "
                         "contract unchanged.");
}

// Starts from a full copy, so keys not set here reach the service as the draft had them, including
// a flat "trigger_type".
JSONObject currentSpec(const JSONObject& draft, const QString& name, const QList<WorkerStepDraft>& steps)
{
    JSONObject spec = draft;
    spec.insert(QStringLiteral("name"), name.trimmed());
    spec.insert(QStringLiteral("playbook"), playbookOf(steps));
    spec.insert(QStringLiteral("system_prompt"), MessageMetadata::text(draft, QStringLiteral("system_prompt")).value_or(QString()));
    spec.insert(QStringLiteral("trigger"), normalizedRevisionTrigger(draft));
    return spec;
}

JSONObject revisionRequest(const JSONObject& draft, const QString& name, const QList<WorkerStepDraft>& steps,
                           const QString& instruction, std::optional<qsizetype> target,
                           const std::optional<QString>& editingId, const QString& sessionId)
{
    JSONObject body{{QStringLiteral("current_spec"), currentSpec(draft, name, steps)},
                    {QStringLiteral("new_instruction"), scopedRevisionInstruction(instruction, target, steps)},
                    {QStringLiteral("generation_session_id"), sessionId}};
    if (editingId)
        body.insert(QStringLiteral("agent_id"), *editingId);
    // The knowledge keys are repeated beside the spec, but only when they hold something; inside
    // "current_spec" they stay as the draft has them.
    if (const auto base = MessageMetadata::text(draft, QStringLiteral("knowledge_base")); base && !base->isEmpty())
        body.insert(QStringLiteral("knowledge_base"), *base);
    if (const auto urls = draft.constFind(QStringLiteral("knowledge_urls"));
        urls != draft.constEnd() && urls->arrayValue() && !urls->arrayValue()->isEmpty())
        body.insert(QStringLiteral("knowledge_urls"), *urls);
    return body;
}

// The merge is one level deep. A revised "trigger" replaces the old object whole, so nested keys
// absent from the answer are lost, and a null in the answer overwrites too.
JSONObject mergingRevision(JSONObject base, const JSONObject& revised)
{
    for (auto it = revised.constBegin(); it != revised.constEnd(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// Uses the same bounds test as scopedRevisionInstruction, so the label names a step exactly when
// the instruction is scoped to one.
QString revisionTargetLabel(std::optional<qsizetype> target, const QList<WorkerStepDraft>& steps)
{
    if (!target || *target < 0 || *target >= steps.size())
        return QStringLiteral("Entire workflow");
    QString label = QStringLiteral("Step ") + QString::number(*target + 1);
    if (const QString name = trimmedName(steps.at(*target)); !name.isEmpty())
        label += QStringLiteral(" \u00B7 ") + name;
    return label;
}

} // namespace WorkerDraftRules
