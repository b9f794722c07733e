#pragma once

#include "Models/Chat/ChatMessage.h"
#include "Models/Chat/ChatSurface.h"

#include <QList>

// What the transcript draws, prepared before it draws it: every message's presentation
// lands in the resolver's shared cache, and the employee's plain and report answers are
// parsed into the Markdown render cache under the key their bubbles read. A chat is handed
// `warm` by its wiring and calls it as pages arrive.
namespace TranscriptWarmUp {

// On the thread pool.
void warm(const QList<ChatMessage>& messages, ChatSurface surface);
// On the calling thread.
void prepare(const QList<ChatMessage>& messages, ChatSurface surface);

} // namespace TranscriptWarmUp
