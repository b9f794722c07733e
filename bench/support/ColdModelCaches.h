#pragma once

// Forgets what the core keeps per message across a process: the presentations and variants
// of messages, their parsed Markdown, option lines, bubble texts and the transcript's section snippets. A
// benchmark that claims a cold start clears them before every pass.
#include "Models/Transcript/BubbleText.h"
#include "Models/Transcript/ChatSections.h"
#include "Models/Markdown/MarkdownRenderCache.h"
#include "Models/Transcript/MessageChoices.h"
#include "Models/Transcript/MessagePresentationResolver.h"

namespace ColdCaches {

inline void clearModelCaches()
{
    MessagePresentationResolver::cache().clear();
    MessagePresentationResolver::variantCache().clear();
    MarkdownRenderCache::shared().clear();
    BubbleText::clearCache();
    MessageChoices::clearCache();
    ChatSections::snippetCache().clear();
}

} // namespace ColdCaches
