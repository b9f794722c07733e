#pragma once

#include "Models/Chat/ChatMessage.h"
#include "Models/Chat/ChatSurface.h"
#include "Models/Markdown/MarkdownPresentationStyle.h"
#include "Models/Markdown/MarkdownRenderCache.h"

#include <QList>
#include <QString>

// The chat messages' side of the Markdown render cache: the keys their bubbles look their
// texts up under, and the chat model's warming ahead of display.
namespace MessageRenderCache {

// The chat model's warming: every assistant message presented plain or as a report on
// the surface, whose bubble text (BubbleText) is not blank, is parsed under its bubble's
// key unless present: the part of it that the view's first step parses.
void prewarm(MarkdownRenderCache& cache, const QList<ChatMessage>& messages, ChatSurface surface);

// The cache key a chat message's bubble hands its view: the style word, "|", the message
// identifier, ":", the text's UTF-8 length, ":" and a 64-bit fingerprint of the text in
// hexadecimal. The fingerprint makes the key change when the text is edited in place at
// the same length, which would otherwise show (and copy) the earlier text.
QString messageKey(MarkdownPresentationStyle style, const ChatMessage& message);

} // namespace MessageRenderCache
