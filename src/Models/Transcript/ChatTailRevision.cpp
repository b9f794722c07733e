/*
 * Only the last message is read, so an edit further up gives an equal revision; an empty list
 * leaves no identifier.
 */
#include "Models/Transcript/ChatTailRevision.h"

#include "Models/Chat/ChatMessageTextLength.h"

ChatTailRevision ChatTailRevision::of(const QList<ChatMessage>& messages, bool isThinking)
{
    ChatTailRevision revision;
    revision.isThinking = isThinking;
    if (!messages.isEmpty()) {
        revision.messageID = messages.constLast().id;
        revision.textLength = ChatMessageTextLength::of(messages.constLast());
    }
    return revision;
}
