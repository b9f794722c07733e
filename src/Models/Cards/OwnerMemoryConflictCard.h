#pragma once

#include "Models/Chat/MessageMetadata.h"

#include <QList>
#include <QString>

#include <optional>

// New information that contradicted what an employee knew ("memory_disagreement"): the
// owner keeps the new value, brings the old one back or keeps both.
struct OwnerMemoryConflictCard {
    struct Conflict {
        QString key;      // never empty; identifies the entry
        QString oldValue; // trimmed; at least one of the two values is not empty
        QString newValue;

        bool operator==(const Conflict&) const = default;
    };

    QList<Conflict> conflicts; // never empty, in the order sent, duplicates kept
    bool resolved = false;     // "resolved_at" is a non-empty text
    QString resolution;        // "resolution" as sent when it is text, else empty

    // A record when "kind" is "memory_disagreement" and at least one entry of "conflicts"
    // is an object with a key and a value.
    static std::optional<OwnerMemoryConflictCard> from(const MessageMetadata& metadata);

    bool operator==(const OwnerMemoryConflictCard&) const = default;
};
