#pragma once

#include <QString>

#include <optional>

// How far one of the service's memory documents reaches.
enum class OwnerMemoryScope {
    account,   // "account": shared by all of the owner's employees
    workspace, // "workspace": the current workspace only
};

namespace OwnerMemoryScopes {
QString rawValue(OwnerMemoryScope scope);
std::optional<OwnerMemoryScope> fromRaw(const QString& raw);
} // namespace OwnerMemoryScopes
