#pragma once

#include "Models/Chat/MessageMetadata.h"
#include "Models/Memory/OwnerMemoryScope.h"

#include <QString>
#include <QStringList>

#include <optional>

// A message that reports what an employee remembered ("memory_write"), forgot
// ("memory_forget") or tidied up ("memory_compact") about the owner, which the owner may
// undo.
struct OwnerMemoryWriteCard {
    enum class Variant { write, forget, compact };

    Variant variant = Variant::write;
    QStringList facts;                     // "facts": the text elements, trimmed, empty ones dropped
    QString docTitle;                      // the catalogue title of "file"; empty when not listed
    std::optional<OwnerMemoryScope> docScope; // absent when "file" is not listed
    bool undone = false;                   // "undone_at": a non-empty text, or true

    // The rows the card lists: the facts; else the document's title; else none.
    QStringList lines() const;

    // A record when "kind" (exact) is one of the three write kinds; nothing otherwise.
    static std::optional<OwnerMemoryWriteCard> from(const MessageMetadata& metadata);

    bool operator==(const OwnerMemoryWriteCard&) const = default;
};
