/*
 * Turns a memory scope into its text and back.
 */
#include "Models/Memory/OwnerMemoryScope.h"

QString OwnerMemoryScopes::rawValue(OwnerMemoryScope scope)
{
    // Any value other than account is written as "workspace", so a new enumerator needs its own
    // case here and in fromRaw.
    return scope == OwnerMemoryScope::account ? QStringLiteral("account") : QStringLiteral("workspace");
}

std::optional<OwnerMemoryScope> OwnerMemoryScopes::fromRaw(const QString& raw)
{
    if (raw == QLatin1String("account"))
        return OwnerMemoryScope::account;
    if (raw == QLatin1String("workspace"))
        return OwnerMemoryScope::workspace;
    return std::nullopt;
}
