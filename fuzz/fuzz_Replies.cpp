// Every reply the service sends, read as the request pipeline reads it. A body either
// decodes or fails as a decoding error (nothing else escapes, nothing crashes or hangs),
// and the same body decodes to the same value each time (where a value equals itself).
#include "FuzzInput.h"
#include "Models/Account/AuthResponse.h"
#include "Models/Account/User.h"
#include "Models/Agents/Agent.h"
#include "Models/Agents/AgentsListResponse.h"
#include "Models/Artifacts/ArtifactShelfResponse.h"
#include "Models/Artifacts/ChatTableDefinition.h"
#include "Models/Artifacts/ChatTableRowsResponse.h"
#include "Models/Billing/ProjectUsage.h"
#include "Models/Billing/TeamUsageResponse.h"
#include "Models/Cards/ApprovalResolution.h"
#include "Models/Chat/ChatHistoryResponse.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Chat/ChatStreamEvent.h"
#include "Models/Goals/ChatSuggestionsResponse.h"
#include "Models/Chat/FilesUploadResponse.h"
#include "Models/Chat/SendResponse.h"
#include "Models/Chat/TeamChatResponse.h"
#include "Models/Creation/GenerateJob.h"
#include "Models/Creation/TeamGenerateJob.h"
#include "Models/Goals/GoalAutoStartResponse.h"
#include "Models/Goals/GoalListResponse.h"
#include "Models/Goals/ProjectGoalCreateResponse.h"
#include "Models/Goals/ProjectGoalsResponse.h"
#include "Models/Marketplace/WorkflowMarketplacePage.h"
#include "Models/Memory/ProjectMemoryResponse.h"
#include "Models/Memory/ProjectTablePreviewResponse.h"
#include "Models/Memory/ProjectTableRowResponse.h"
#include "Models/Artifacts/UserNote.h"
#include "Models/Memory/ProjectUploadResponse.h"
#include "Models/Metrics/ProjectTrafficBreakdowns.h"
#include "Models/Projects/ProjectDetailResponse.h"
#include "Models/Projects/ProjectEventsResponse.h"
#include "Models/Projects/ProjectFilesResponse.h"
#include "Models/Projects/ProjectIntakeOverviewResponse.h"
#include "Models/Projects/ProjectIntakeQuestionsResponse.h"
#include "Models/Agents/ProjectListResponse.h"
#include "Models/Projects/ProjectMembersMutationResponse.h"
#include "Models/Agents/ProjectMembersResponse.h"
#include "Models/Projects/ProjectTasksResponse.h"
#include "Models/Agents/ProjectUpdateResponse.h"
#include "Models/Teams/AddMemberResponse.h"
#include "Models/Teams/TeamPatchResponse.h"
#include "Models/Voice/VoiceCapability.h"
#include "Models/Voice/VoiceSession.h"
#include "Net/Http/APIClient.h"

#include <concepts>

using FuzzInput::require;

namespace {

// One reply type: decoded (the pipeline's JsonDecode<T>) or refused with DecodeError; a
// record that compares gives the same value from the same document.
template <class T>
void decodes(const QJsonValue& document)
{
    std::optional<T> first;
    try {
        first = JsonDecode<T>::decode(document);
    } catch (const DecodeError&) {
        return;
    }
    // A number that is not a number ("nan" as text) is unequal even to itself.
    if constexpr (std::equality_comparable<T>) {
        if (*first == *first)
            require(JsonDecode<T>::decode(document) == *first);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));

    // The pipeline's entry: a body it cannot read is a decoding error, nothing else.
    QJsonValue document;
    try {
        document = Json::parseDocument(body);
    } catch (const DecodeError&) {
        try {
            (void)APIClient::decode<JSONValue>(body);
            require(false);
        } catch (const APIError& e) {
            require(e.kind() == APIError::Kind::Decoding && e.errorDescription().has_value());
        }
        return 0;
    }
    require(APIClient::decode<JSONValue>(body) == JSONValue::fromJson(document));

    decodes<AddMemberResponse>(document);
    decodes<Agent>(document);
    decodes<AgentsListResponse>(document);
    decodes<ApprovalResolution>(document);
    decodes<ArtifactShelfResponse>(document);
    decodes<AuthResponse>(document);
    decodes<ChatHistoryResponse>(document);
    decodes<ChatMessage>(document);
    decodes<ChatSuggestionsResponse>(document);
    decodes<ChatTableDefinition>(document);
    decodes<ChatTableRowsResponse>(document);
    decodes<FilesUploadResponse>(document);
    decodes<GenerateJob>(document);
    decodes<GoalAutoStartResponse>(document);
    decodes<GoalListResponse>(document);
    decodes<ProjectDetailResponse>(document);
    decodes<ProjectEventsResponse>(document);
    decodes<ProjectFilesResponse>(document);
    decodes<ProjectGoalCreateResponse>(document);
    decodes<ProjectGoalsResponse>(document);
    decodes<ProjectIntakeOverviewResponse>(document);
    decodes<ProjectIntakeQuestionsResponse>(document);
    decodes<ProjectListResponse>(document);
    decodes<ProjectMembersMutationResponse>(document);
    decodes<ProjectMembersResponse>(document);
    decodes<ProjectMemoryResponse>(document);
    decodes<ProjectTablePreviewResponse>(document);
    decodes<ProjectTableRowResponse>(document);
    decodes<ProjectTasksResponse>(document);
    decodes<ProjectTrafficBreakdowns>(document);
    decodes<ProjectUpdateResponse>(document);
    decodes<ProjectUploadResponse>(document);
    decodes<ProjectUsage>(document);
    decodes<SendResponse>(document);
    decodes<TeamChatResponse>(document);
    decodes<TeamGenerateJob>(document);
    decodes<TeamPatchResponse>(document);
    decodes<TeamUsageResponse>(document);
    decodes<User>(document);
    decodes<UserNote>(document);
    decodes<VoiceCapability>(document);
    decodes<VoiceSession>(document);
    decodes<WorkflowMarketplacePage>(document);
    decodes<QList<Agent>>(document);
    decodes<JSONValue::Object>(document);

    // The same body as the data of a stream's "message-insert" event.
    const SSERawEvent event{QStringLiteral("message-insert"), QString::fromUtf8(body)};
    const auto inserted = ChatStreamEvent::insertedMessage(event);
    if (inserted && *inserted == *inserted)
        require(ChatStreamEvent::insertedMessage(event) == inserted);
    return 0;
}
