/*
 * Builds the conflict card from message metadata: it checks the kind, filters the entries, then
 * reads how the conflict was settled. Bad entries are dropped one by one, and the card is given up
 * only when none is left.
 */
#include "Models/Cards/OwnerMemoryConflictCard.h"

std::optional<OwnerMemoryConflictCard> OwnerMemoryConflictCard::from(const MessageMetadata& metadata)
{
    const JSONObject& raw = metadata.raw;
    if (MessageMetadata::text(raw, QStringLiteral("kind")) != QLatin1String("memory_disagreement"))
        return std::nullopt;

    OwnerMemoryConflictCard card;
    if (const auto list = raw.constFind(QStringLiteral("conflicts")); list != raw.constEnd())
        if (const JSONValue::Array* items = list->arrayValue())
            for (const JSONValue& item : *items) {
                const JSONObject* entry = item.objectValue();
                if (!entry)
                    continue;
                // Missing text and blank text both come out empty, so the check below treats them
                // alike.
                const auto read = [entry](const char* key) {
                    return MessageMetadata::text(*entry, QLatin1String(key)).value_or(QString()).trimmed();
                };
                Conflict conflict{read("key"), read("old_value"), read("new_value")};
                // One empty side is allowed: a key with only a new value stays, a key with neither
                // value is dropped.
                if (!conflict.key.isEmpty() && !(conflict.oldValue.isEmpty() && conflict.newValue.isEmpty()))
                    card.conflicts.append(std::move(conflict));
            }
    if (card.conflicts.isEmpty())
        return std::nullopt;
    card.resolved = !MessageMetadata::text(raw, QStringLiteral("resolved_at")).value_or(QString()).isEmpty();
    card.resolution = MessageMetadata::text(raw, QStringLiteral("resolution")).value_or(QString());
    return card;
}
