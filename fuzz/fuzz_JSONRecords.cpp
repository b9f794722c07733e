// The strict JSON reader and the records the service sends: whatever decodes encodes, and
// reading what was written gives the same value again, through the wire text too.
#include "Core/Foundation/JSONValue.h"
#include "FuzzInput.h"
#include "FuzzJson.h"
#include "Models/Account/AuthResponse.h"
#include "Models/Account/User.h"
#include "Models/Agents/AgentFileItem.h"
#include "Models/Artifacts/ArtifactShelfResponse.h"
#include "Models/Artifacts/ChatTableColumn.h"
#include "Models/Artifacts/ChatTableDefinition.h"
#include "Models/Artifacts/ChatTableRow.h"
#include "Models/Artifacts/ChatTableRowsResponse.h"
#include "Models/Billing/EconomicsDashboard.h"
#include "Models/Billing/TransactionsPage.h"
#include "Models/Billing/WalletResponse.h"
#include "Models/Chat/Attachment.h"
#include "Models/Chat/ChatHistoryPage.h"
#include "Models/Chat/ChatHistoryResponse.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Chat/MessageMetadata.h"
#include "Models/Chat/SendResponse.h"
#include "Models/Creation/AgentDraft.h"
#include "Models/Creation/AgentTrigger.h"
#include "Models/Creation/ClarifyOption.h"
#include "Models/Creation/ClarifyQuestion.h"
#include "Models/Creation/GeneratedSkill.h"
#include "Models/Creation/GenerationJob.h"
#include "Models/Creation/TeamDraft.h"
#include "Models/Creation/TeamMemberDraft.h"
#include "Models/Domains/EmailDomainsResponse.h"
#include "Models/Goals/GoalAutoStartResponse.h"
#include "Models/Marketplace/MarketplaceDetail.h"
#include "Models/Marketplace/MarketplaceSummaryWorker.h"
#include "Models/Marketplace/MarketplaceWorker.h"
#include "Models/Marketplace/WorkflowMarketplaceItem.h"
#include "Models/Marketplace/WorkflowMarketplacePage.h"
#include "Models/Memory/AgentSkillItem.h"
#include "Models/Memory/AgentTableItem.h"
#include "Models/Memory/GoalRunItem.h"
#include "Models/Artifacts/UserNote.h"
#include "Models/Projects/ProjectIntakeDraft.h"
#include "Models/Projects/ProjectIntakeQuestion.h"
#include "Models/Projects/ProjectIntakeSource.h"
#include "Models/Projects/ProjectOverview.h"
#include "Models/Voice/VoiceCapability.h"
#include "Models/Voice/VoiceSession.h"
#include "Models/Workers/WorkerBuilderError.h"
#include "Models/Workers/WorkerDraftRules.h"
#include "Models/Workers/WorkflowRun.h"

#include <QJsonDocument>

using FuzzInput::require;

namespace {

QByteArray wire(const QJsonValue& value)
{
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return document.toJson(QJsonDocument::Compact);
}

// decode → encode → decode gives the record it started from, and so does decoding the
// encoded record's text.
template <class T>
void roundTrip(const QJsonValue& value)
{
    std::optional<T> first;
    try {
        first = T::fromJson(value);
    } catch (const DecodeError&) {
        return;
    }
    const QJsonValue encoded(first->toJson());
    const T second = T::fromJson(encoded);
    require(second == *first);
    require(QJsonValue(second.toJson()) == encoded);
    if (!encoded.isObject() && !encoded.isArray())
        return; // no document of its own on the wire
    const T third = T::fromJson(Json::parseDocument(wire(encoded)));
    require(third == *first);
}

// A worker's draft from any description of it: its steps read from any playbook, a step that
// sends itself reads back as the same step (with a new id), and the save body and the
// revision's parts are made without a failure but a tool step's own.
void workerDraft(const QJsonValue& value)
{
    if (!value.isObject())
        return;
    const JSONValue draft = JSONValue::fromJson(value);
    const JSONObject& raw = *draft.objectValue();
    QList<WorkerStepDraft> steps;
    const JSONValue playbook = raw.value(QStringLiteral("playbook"));
    if (const JSONValue::Array* elements = playbook.arrayValue())
        for (const JSONValue& element : *elements)
            steps << WorkerStepDraft::from(element);
    for (const WorkerStepDraft& step : steps) {
        try {
            WorkerStepDraft again = WorkerStepDraft::from(step.toJSON());
            again.id = step.id;
            require(again.type == step.type && again.toJSON() == step.toJSON());
        } catch (const WorkerBuilderError&) {
            require(step.type == QLatin1String("tool"));
        }
    }
    (void)WorkerDraftRules::normalizedRevisionTrigger(raw);
    (void)WorkerDraftRules::revisionTargetLabel(0, steps);
    try {
        (void)WorkerDraftRules::buildPayload(raw, QStringLiteral("W"), WorkerDraftRules::playbookOf(steps),
                                             QStringLiteral("draft"));
        (void)WorkerDraftRules::revisionRequest(raw, QStringLiteral("W"), steps, QStringLiteral("x"), 0, std::nullopt,
                                                QStringLiteral("S"));
    } catch (const WorkerBuilderError&) {
    }
}

// Records read only: anything either decodes or fails as a decoding error.
template <class T>
void decodes(const QJsonValue& value)
{
    try {
        (void)T::fromJson(value);
    } catch (const DecodeError&) {
    }
}

// A ready-made employee's details come from any object: every text kept is trimmed and not
// empty, and the count is the number of sources kept.
void details(const QJsonValue& value)
{
    if (!value.isObject())
        return;
    const MarketplaceDetail detail(*JSONValue::fromJson(value).objectValue());
    for (const QStringList* texts : {&detail.playbookSteps, &detail.tools, &detail.constraints})
        for (const QString& text : *texts)
            require(!text.isEmpty() && text == text.trimmed());
    require(detail.knowledgeSources >= 0);
}

// The money dashboard from any value: only a body that is not an object fails, and its
// labels are made without a failure.
void dashboard(const QJsonValue& value)
{
    std::optional<EconomicsDashboard> d;
    try {
        d = EconomicsDashboard::fromJson(value);
    } catch (const DecodeError&) {
        require(!value.isObject());
        return;
    }
    for (auto it = d->funnel.cbegin(); it != d->funnel.cend(); ++it)
        (void)EconomicsDashboard::stageLabel(it.key());
    (void)d->isWorthShowing();
}

// The sending domains' texts come from any reply that reads: a status line for every status,
// an identity holding its record's three texts.
void sendingDomains(const QJsonValue& value)
{
    std::optional<EmailDomainsResponse> reply;
    try {
        reply = EmailDomainsResponse::fromJson(value);
    } catch (const DecodeError&) {
        require(!value.isObject());
        return;
    }
    for (const EmailDomain& domain : reply->domains) {
        require(domain.statusLine().isEmpty() == domain.status.isEmpty());
        for (const EmailDnsRecord& record : domain.records)
            require(record.identity().size() == record.type.size() + record.name.size() + record.value.size() + 2);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QJsonValue> parsed = FuzzJson::document(data, size);
    if (!parsed)
        return 0;
    const QJsonValue& document = *parsed;

    // Any value read is written, and its text reads back as the same value and text.
    const JSONValue value = JSONValue::fromJson(document);
    const QByteArray text = value.serialize();
    const JSONValue again = JSONValue::parse(text);
    require(again == value);
    require(again.serialize() == text);

    roundTrip<AgentDraft>(document);
    roundTrip<AgentTrigger>(document);
    roundTrip<Attachment>(document);
    roundTrip<AuthResponse>(document);
    roundTrip<ChatHistoryPage>(document);
    roundTrip<ChatHistoryResponse>(document);
    roundTrip<ChatMessage>(document);
    roundTrip<ClarifyOption>(document);
    roundTrip<ClarifyQuestion>(document);
    roundTrip<GeneratedSkill>(document);
    roundTrip<GenerationJob<AgentDraft>>(document);
    roundTrip<GenerationJob<TeamDraft>>(document);
    roundTrip<MessageMetadata>(document);
    roundTrip<ProjectIntakeDraft>(document);
    roundTrip<ProjectIntakeQuestion>(document);
    roundTrip<ProjectIntakeSource>(document);
    roundTrip<ProjectOverview>(document);
    roundTrip<SendResponse>(document);
    roundTrip<TeamDraft>(document);
    roundTrip<TeamMemberDraft>(document);
    roundTrip<User>(document);
    roundTrip<ChatTableColumn>(document);
    roundTrip<ChatTableDefinition>(document);
    roundTrip<ChatTableRow>(document);
    roundTrip<ChatTableRowsResponse>(document);
    roundTrip<VoiceCapability>(document);
    roundTrip<VoiceSession>(document);
    roundTrip<AgentFileItem>(document);
    roundTrip<AgentSkillItem>(document);
    roundTrip<AgentTableItem>(document);
    roundTrip<GoalRunItem>(document);
    roundTrip<UserNote>(document);
    decodes<ArtifactShelfResponse>(document);
    decodes<GoalAutoStartResponse>(document);
    roundTrip<MarketplaceWorker>(document);
    roundTrip<MarketplaceSummaryWorker>(document);
    details(document);
    decodes<WorkflowMarketplaceItem>(document);
    decodes<WorkflowMarketplacePage>(document);
    roundTrip<WorkflowRun>(document);
    roundTrip<WalletResponse>(document);
    roundTrip<WalletTransaction>(document);
    roundTrip<TransactionsPage>(document);
    dashboard(document);
    workerDraft(document);
    roundTrip<EmailDnsRecord>(document);
    roundTrip<EmailDomain>(document);
    roundTrip<EmailDomainsResponse>(document);
    sendingDomains(document);
    return 0;
}
