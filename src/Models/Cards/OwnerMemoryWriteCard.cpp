/*
 * Builds the card for a memory change from message metadata and chooses the rows it lists. The
 * kind decides whether there is a card at all; facts, document and undo state are optional, and
 * their absence does not reject it.
 */
#include "Models/Cards/OwnerMemoryWriteCard.h"

#include "Models/Memory/OwnerMemoryDocs.h"

QStringList OwnerMemoryWriteCard::lines() const
{
    if (!facts.isEmpty())
        return facts;
    if (!docTitle.isEmpty())
        return {docTitle};
    return {};
}

std::optional<OwnerMemoryWriteCard> OwnerMemoryWriteCard::from(const MessageMetadata& metadata)
{
    const JSONObject& raw = metadata.raw;
    const QString kind = MessageMetadata::text(raw, QStringLiteral("kind")).value_or(QString());
    OwnerMemoryWriteCard card;
    if (kind == QLatin1String("memory_write"))
        card.variant = Variant::write;
    else if (kind == QLatin1String("memory_forget"))
        card.variant = Variant::forget;
    else if (kind == QLatin1String("memory_compact"))
        card.variant = Variant::compact;
    else
        return std::nullopt;

    if (const auto facts = raw.constFind(QStringLiteral("facts")); facts != raw.constEnd())
        if (const JSONValue::Array* items = facts->arrayValue())
            for (const JSONValue& item : *items)
                if (const auto fact = item.stringValue(); fact && !fact->trimmed().isEmpty())
                    card.facts.append(fact->trimmed());

    const QString file = MessageMetadata::text(raw, QStringLiteral("file")).value_or(QString());
    // Title and scope are set together or not at all, so an unlisted file leaves both at their
    // defaults.
    if (const auto doc = file.isEmpty() ? std::nullopt : OwnerMemoryDocs::doc(file)) {
        card.docTitle = doc->title;
        card.docScope = doc->scope;
    }

    // Text decides by being non-empty, so "" means not undone. A value that is not text is asked
    // for a boolean, and counts as not undone when it has none.
    if (const auto undone = raw.constFind(QStringLiteral("undone_at")); undone != raw.constEnd()) {
        if (const auto when = undone->stringValue())
            card.undone = !when->isEmpty();
        else
            card.undone = undone->boolValue().value_or(false);
    }
    return card;
}
