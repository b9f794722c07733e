#pragma once

#include "Models/Chat/MessageMetadata.h"

#include <QString>

#include <optional>

// A fact that several employees learned on their own, offered for the owner's shared
// profile.
struct OwnerMemoryPromotionCard {
    QString fact;         // trimmed, never empty
    qint64 agentCount = 2; // how many employees learned it
    QString resolution;   // "promote", "dismiss", or empty while undecided

    // The source is the "memory_promotion" object when there is one (whatever "kind" says),
    // else the metadata itself when "kind" is "memory_promotion"; a record only when the
    // source's "fact" holds text. "agent_count" counts when it is a number (truncated, held
    // to the 64-bit range), else 2. "resolution" is read from the top level only.
    static std::optional<OwnerMemoryPromotionCard> from(const MessageMetadata& metadata);

    bool operator==(const OwnerMemoryPromotionCard&) const = default;
};
