#pragma once

// Forgets everything kept across a process for drawing messages: the core's caches
// (ColdModelCaches) and the views' decorated runs, joined lines and laid-out heights.
#include "Views/Markdown/InlineDecoration.h"
#include "Views/Markdown/MarkdownText.h"
#include "support/ColdModelCaches.h"

namespace ColdCaches {

inline void clearAll()
{
    clearModelCaches();
    InlineDecoration::clearCache();
    MarkdownText::clearCaches();
}

} // namespace ColdCaches
