/*
 * Walks the message list from its newest entry back to the first one that is not a step, and lets
 * that message alone decide whether the turn has ended.
 */
#include "Models/Chat/ConversationTail.h"

namespace ConversationTail {

bool isTerminalAssistantReply(const ChatMessage& message)
{
    if (message.role != QLatin1String("assistant"))
        return false;
    if (message.metadata.isEmpty())
        return true;
    const auto calls = message.metadata.raw.constFind(QStringLiteral("tool_calls"));
    if (calls == message.metadata.raw.cend())
        return true;
    // A "tool_calls" value that is not a list gives a null pointer here and counts as no calls.
    const JSONValue::Array* list = calls->arrayValue();
    return !list || list->isEmpty();
}

bool isTurnComplete(const QList<ChatMessage>& messages)
{
    for (auto it = messages.crbegin(); it != messages.crend(); ++it) {
        if (it->role == QLatin1String("step"))
            continue;
        if (it->role == QLatin1String("user"))
            return false;
        return isTerminalAssistantReply(*it);
    }
    return true; // empty, or steps only
}

} // namespace ConversationTail
