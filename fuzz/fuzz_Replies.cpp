// Every reply the service sends, read as the request pipeline reads it. A body either
// decodes or fails as a decoding error (nothing else escapes, nothing crashes or hangs),
// and the same body decodes to the same value each time (where a value equals itself).
#include "FuzzInput.h"
#include "Models/AddMemberResponse.h"
#include "Models/Agent.h"
#include "Models/AgentsListResponse.h"
#include "Models/ApprovalResolution.h"
#include "Models/ArtifactShelfResponse.h"
#include "Models/AuthResponse.h"
#include "Models/ChatHistoryResponse.h"
#include "Models/ChatMessage.h"
#include "Models/ChatStreamEvent.h"
#include "Models/ChatSuggestionsResponse.h"
#include "Models/ChatTableDefinition.h"
#include "Models/ChatTableRowsResponse.h"
#include "Models/FilesUploadResponse.h"
#include "Models/GenerateJob.h"
#include "Models/GoalAutoStartResponse.h"
#include "Models/GoalListResponse.h"
#include "Models/ProjectDetailResponse.h"
#include "Models/ProjectEventsResponse.h"
#include "Models/ProjectFilesResponse.h"
#include "Models/ProjectGoalCreateResponse.h"
#include "Models/ProjectGoalsResponse.h"
#include "Models/ProjectIntakeOverviewResponse.h"
#include "Models/ProjectIntakeQuestionsResponse.h"
#include "Models/ProjectListResponse.h"
#include "Models/ProjectMembersMutationResponse.h"
#include "Models/ProjectMembersResponse.h"
#include "Models/ProjectMemoryResponse.h"
#include "Models/ProjectTablePreviewResponse.h"
#include "Models/ProjectTableRowResponse.h"
#include "Models/ProjectTasksResponse.h"
#include "Models/ProjectTrafficBreakdowns.h"
#include "Models/ProjectUpdateResponse.h"
#include "Models/ProjectUploadResponse.h"
#include "Models/ProjectUsage.h"
#include "Models/SendResponse.h"
#include "Models/TeamChatResponse.h"
#include "Models/TeamGenerateJob.h"
#include "Models/TeamPatchResponse.h"
#include "Models/TeamUsageResponse.h"
#include "Models/User.h"
#include "Models/UserNote.h"
#include "Models/VoiceCapability.h"
#include "Models/VoiceSession.h"
#include "Models/WorkflowMarketplacePage.h"
#include "Net/APIClient.h"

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
