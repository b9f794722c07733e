#pragma once

#include "Models/Chat/ChatMessage.h"

#include <QString>
#include <QStringList>

#include <optional>

// What an approval card says, read afresh from its message at every drawing. Metadata of
// the wrong JSON type counts as absent and falls back; nothing here fails.
struct ApprovalCardContent {
    // Which row of the status table the card takes.
    enum class Look { approved, rejected, open, applying, other };

    QString status;       // "status" lower-cased; "pending" when absent or not text
    Look look = Look::open;
    QString statusIcon;   // a symbol name
    QString statusLabel;  // the outcome's words; empty while open
    QString title;
    QString summary;
    QStringList details;
    std::optional<QString> createdAgentID; // "created_agent_id" when it is text

    static constexpr qsizetype summaryLimit = 700; // user-perceived characters
    static inline const QString summaryFallback = QStringLiteral("Review the proposed changes before anything is run.");

    // `fallbackTitle` is the presentation's title, for kinds without a title of their own.
    static ApprovalCardContent of(const ChatMessage& message, const QString& fallbackTitle);

    // Open while the status is empty or "pending"; every other status is resolved.
    bool isOpen() const { return look == Look::open; }

    bool operator==(const ApprovalCardContent&) const = default;
};
