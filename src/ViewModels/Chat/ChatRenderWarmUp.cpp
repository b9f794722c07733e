/*
 * Passes messages on only when there is both a function and something to prepare; of 130 messages
 * warmTail hands over the last 120.
 */
#include "ViewModels/Chat/ChatRenderWarmUp.h"

#include <algorithm>

namespace ChatRenderWarmUp {

void warm(const Function& warmUp, const QList<ChatMessage>& messages, ChatSurface surface)
{
    if (warmUp && !messages.isEmpty())
        warmUp(messages, surface);
}

void warmTail(const Function& warmUp, const QList<ChatMessage>& messages, ChatSurface surface)
{
    warm(warmUp, messages.mid(std::max<qsizetype>(0, messages.size() - tailLimit)), surface);
}

} // namespace ChatRenderWarmUp
