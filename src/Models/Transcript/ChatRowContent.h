#pragma once

#include "Models/Chat/ChatMessage.h"
#include "Models/Transcript/ChatRowItem.h"
#include "Models/Chat/ChatSurface.h"
#include "Models/Cards/MessagePresentation.h"
#include "Models/Cards/InboundEmailDisplay.h"
#include "Models/Cards/OwnerMemoryConflictCard.h"
#include "Models/Cards/OwnerMemoryPromotionCard.h"
#include "Models/Cards/OwnerMemoryWriteCard.h"
#include "Models/Cards/PaymentSetupPrompt.h"
#include "Models/Cards/PhoneVerifyCard.h"

#include <QString>

#include <optional>

// Which one view draws a row of the transcript, decided in a fixed order: a group of work
// steps is a reasoning card, a run of artifacts a chips row, a goal review nothing (the
// list draws reviews itself); a single message first meets the special cards its metadata
// asks for (inbound e-mail, memory write, memory promotion, memory disagreement, phone
// verification, payment setup, live cloud browser), and only a message none of them takes
// is classified by the presentation resolver. The memory cards are those whose record
// reads from the metadata, tried in that order. Later conditions are not evaluated once one
// holds. Metadata values count only as JSON strings; anything else counts as absent.
struct ChatRowContent {
    enum class Kind {
        nothing,
        reasoningCard,
        artifactChips,
        inboundEmail,
        memoryWrite,
        memoryPromotion,
        memoryConflict,
        phoneVerify,
        paymentSetup,
        browserLive,
        presentation,
    };

    Kind kind = Kind::nothing;
    // `presentation` only: the message's presentation for the row's surface.
    std::optional<MessagePresentation> presentation;
    // `inboundEmail` only: what the e-mail card shows.
    std::optional<InboundEmailDisplay> inboundEmail;
    // The memory cards' records, each only for its own kind.
    std::optional<OwnerMemoryWriteCard> memoryWrite;
    std::optional<OwnerMemoryPromotionCard> memoryPromotion;
    std::optional<OwnerMemoryConflictCard> memoryConflict;
    // `phoneVerify` only: the card's record and the employee whose verification it submits.
    std::optional<PhoneVerifyCard> phoneVerify;
    QString phoneOwner;
    // `paymentSetup` only: what the message asks for.
    std::optional<PaymentSetupPrompt> paymentSetup;
    // `browserLive` only: the live view's address, and "start_url" / "expires_at".
    QString liveURL;
    std::optional<QString> startURL;
    std::optional<QString> expiresAt;

    static ChatRowContent of(const ChatRowItem& item, ChatSurface surface, const QString& phoneVerifyAgentID);
    static ChatRowContent ofMessage(const ChatMessage& message, ChatSurface surface, const QString& phoneVerifyAgentID);

    // The employee a phone-verification card submits for: the message's own agent id
    // trimmed of spaces and tabs when anything is left, else the fallback unchanged when
    // not empty, else none.
    static std::optional<QString> phoneVerifyOwner(const ChatMessage& message, const QString& fallback);

    bool operator==(const ChatRowContent&) const = default;
};
