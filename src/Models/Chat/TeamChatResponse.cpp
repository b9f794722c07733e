/*
 * Decodes a team's page so that an unreadable key costs only that key. The small helpers wrap the
 * strict readers in lenient(), which turns a DecodeError into an absent value; the two lists have
 * try blocks of their own, because their fallback is an empty list. The object check at the start
 * stands outside all of these, so its error reaches the caller.
 */
#include "Models/Chat/TeamChatResponse.h"

#include "Models/Json/StrictJson.h"

namespace {

// The key read by `read`, or absent when it cannot be read.
template <class Read>
auto lenient(const QJsonObject& o, QStringView key, Read read) -> decltype(read(o, key))
{
    try {
        return read(o, key);
    } catch (const DecodeError&) {
        // The braces build the reader's own return type, an empty optional for the readers passed
        // here. Only DecodeError is caught; any other exception goes on to the caller.
        return {};
    }
}

std::optional<QString> text(const QJsonObject& o, QStringView key)
{
    return lenient(o, key, [](const QJsonObject& obj, QStringView k) { return StrictJson::optString(obj, k); });
}

std::optional<bool> flag(const QJsonObject& o, QStringView key)
{
    return lenient(o, key, [](const QJsonObject& obj, QStringView k) { return StrictJson::optBool(obj, k); });
}

std::optional<double> number(const QJsonObject& o, QStringView key)
{
    return lenient(o, key, [](const QJsonObject& obj, QStringView k) { return StrictJson::optNumber(obj, k); });
}

// T appears in no argument, so the caller has to name it, as in record<ChatHistoryPage>(o,
// u"page").
template <class T>
std::optional<T> record(const QJsonObject& o, QStringView key)
{
    return lenient(o, key, [](const QJsonObject& obj, QStringView k) { return StrictJson::optRecord<T>(obj, k); });
}

} // namespace

TeamChatResponse TeamChatResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the team chat page");
    TeamChatResponse reply;
    try {
        reply.messages = decodeChatMessageList(o.value(QLatin1String("messages")));
    } catch (const DecodeError&) {
        reply.messages.clear();
    }
    // A second try block, so that an unreadable message does not cost the roster, nor the other
    // way round.
    try {
        reply.agents = StrictJson::list(o.value(QLatin1String("agents")), u"agents", &TeamRosterMember::fromJson);
    } catch (const DecodeError&) {
        reply.agents.clear();
    }
    reply.archived = flag(o, u"archived");
    reply.loop = record<TeamLoopConfig>(o, u"loop");
    reply.page = record<ChatHistoryPage>(o, u"page");
    reply.groupLabel = text(o, u"group_label");
    reply.groupSlug = text(o, u"group_slug");
    reply.teamAvatar = text(o, u"team_avatar");
    reply.orchestratorLlm = record<TeamOrchLlm>(o, u"orchestrator_llm");
    reply.teamDirective = text(o, u"team_directive");
    reply.replyLanguage = text(o, u"reply_language");
    // The only integer among the keys, so it goes to lenient() directly instead of through a named
    // helper.
    reply.handoffDepth =
        lenient(o, u"handoff_depth", [](const QJsonObject& obj, QStringView k) { return StrictJson::optInteger(obj, k); });
    reply.approvalGate = flag(o, u"approval_gate");
    reply.teamPinned = flag(o, u"team_pinned");
    reply.budgetUsdMonth = number(o, u"budget_usd_month");
    reply.monthSpendUsd = number(o, u"month_spend_usd");
    return reply;
}

TeamSettings TeamChatResponse::settings() const
{
    // The values are passed by position and must follow the order TeamSettings expects. Budget and
    // spend have the same type, so swapping them would still compile.
    return {groupLabel, teamAvatar, agents, handoffDepth, loop, budgetUsdMonth, monthSpendUsd};
}
