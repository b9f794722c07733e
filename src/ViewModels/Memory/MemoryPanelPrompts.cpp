/*
 * Words the question asked before a fact is forgotten, choosing by the scope of the pending entry
 * so that the user reads where it will disappear from; a note gets a sentence of its own.
 */
#include "ViewModels/Memory/MemoryPanelPrompts.h"

namespace MemoryPanelPrompts {

QString forgetTitle(const std::optional<MemoryEntryItem>& pending)
{
    if (!pending)
        return {};
    const QString opening = QStringLiteral("Forget this fact for good? It will be removed from ");
    switch (pending->scope.kind) {
    case MemoryEntryItem::Scope::Kind::note:
        return QStringLiteral("Forget this note? This is permanent.");
    case MemoryEntryItem::Scope::Kind::agent:
        return opening + QStringLiteral("this employee\u2019s memory") + u'.';
    case MemoryEntryItem::Scope::Kind::shared:
        return opening + QStringLiteral("this employee or team workspace memory") + u'.';
    }
    return {};
}

} // namespace MemoryPanelPrompts
