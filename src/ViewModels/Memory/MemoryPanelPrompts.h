#pragma once

#include "Models/Memory/MemoryEntryItem.h"

#include <QString>

#include <optional>

// The titles of the memory panel's two confirmations, which stand before anything is
// removed for good.
namespace MemoryPanelPrompts {

inline const QString removeTitle = QStringLiteral("Remove this source from the knowledge base?");
inline const QString forgetButton = QStringLiteral("Forget");
inline const QString removeButton = QStringLiteral("Remove");

// By where the pending fact lives; empty with nothing pending.
QString forgetTitle(const std::optional<MemoryEntryItem>& pending);

} // namespace MemoryPanelPrompts
