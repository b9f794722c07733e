/*
 * Filters events by name and non-empty data, then decodes the JSON, turning a DecodeError into an
 * absent result instead of passing it on.
 */
#include "Models/Chat/ChatStreamEvent.h"

#include "Models/Json/JsonDecode.h"

namespace ChatStreamEvent {

std::optional<ChatMessage> insertedMessage(const SSERawEvent& event)
{
    if (event.event != QLatin1String("message-insert") || event.data.isEmpty())
        return std::nullopt;
    try {
        return ChatMessage::fromJson(Json::parseDocument(event.data.toUtf8()));
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

} // namespace ChatStreamEvent
