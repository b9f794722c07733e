/*
 * Picks the one view for a transcript row and fills only the fields that view needs. of() settles
 * grouped rows from the item's kind alone and hands a single message to ofMessage(), which tries
 * the special cards one after another and returns at the first match. A card that lacks something
 * it needs is passed over, so the message can still end as an ordinary presentation.
 */
#include "Models/Transcript/ChatRowContent.h"

#include "Models/Transcript/MessagePresentationResolver.h"

namespace {

std::optional<QString> kindOf(const ChatMessage& message)
{
    return MessageMetadata::text(message.metadata.raw, QStringLiteral("kind"));
}

bool isStep(const ChatMessage& message)
{
    return message.role == QLatin1String("step");
}

// Narrower than QString::trimmed(): line breaks and other white space at the ends are kept.
QString trimmedSpacesAndTabs(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    // Both loops check the bounds first, so an empty or all-blank text ends with start == end and
    // gives an empty result.
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace

std::optional<QString> ChatRowContent::phoneVerifyOwner(const ChatMessage& message, const QString& fallback)
{
    // An agent id of "\t a1 " gives "a1"; one of only blanks counts as missing and lets the
    // fallback decide.
    if (message.agentID) {
        const QString trimmed = trimmedSpacesAndTabs(*message.agentID);
        if (!trimmed.isEmpty())
            return trimmed;
    }
    if (!fallback.isEmpty())
        return fallback;
    return std::nullopt;
}

ChatRowContent ChatRowContent::ofMessage(const ChatMessage& message, ChatSurface surface,
                                         const QString& phoneVerifyAgentID)
{
    ChatRowContent out;
    const std::optional<QString> kind = kindOf(message);
    const JSONObject& raw = message.metadata.raw;

    // The order of these checks is the precedence: a message whose metadata would satisfy two
    // cards gets the earlier one, so moving a block changes what is shown.
    if (auto email = InboundEmailDisplay::of(message)) {
        out.kind = Kind::inboundEmail;
        out.inboundEmail = std::move(email);
        return out;
    }
    if (auto write = OwnerMemoryWriteCard::from(message.metadata)) {
        out.kind = Kind::memoryWrite;
        out.memoryWrite = std::move(write);
        return out;
    }
    if (auto promotion = OwnerMemoryPromotionCard::from(message.metadata)) {
        out.kind = Kind::memoryPromotion;
        out.memoryPromotion = std::move(promotion);
        return out;
    }
    if (auto conflict = OwnerMemoryConflictCard::from(message.metadata)) {
        out.kind = Kind::memoryConflict;
        out.memoryConflict = std::move(conflict);
        return out;
    }
    if (auto phone = PhoneVerifyCard::from(message.metadata)) {
        // Without an employee to submit for, the card is not used and the message goes on to the
        // checks below.
        if (const std::optional<QString> owner = phoneVerifyOwner(message, phoneVerifyAgentID)) {
            out.kind = Kind::phoneVerify;
            out.phoneVerify = std::move(phone);
            out.phoneOwner = *owner;
            return out;
        }
    }
    // Payment setup and the live browser are recognised on "step" messages only; the same metadata
    // under another role reaches the presentation.
    if (isStep(message)) {
        if (auto payment = PaymentSetupPrompt::from(message.metadata)) {
            out.kind = Kind::paymentSetup;
            out.paymentSetup = std::move(payment);
            return out;
        }
        // An absent kind compares unequal, so no separate check is needed.
        if (kind == QLatin1String("browser_view")) {
            // A browser step without a live address is not an error; it is drawn as a presentation
            // instead.
            if (const std::optional<QString> live = message.metadata.browserLiveURL()) {
                out.kind = Kind::browserLive;
                out.liveURL = *live;
                out.startURL = MessageMetadata::text(raw, QStringLiteral("start_url"));
                out.expiresAt = MessageMetadata::text(raw, QStringLiteral("expires_at"));
                return out;
            }
        }
    }
    out.kind = Kind::presentation;
    // Resolved last, so messages taken by a card never cost a resolver call.
    out.presentation = MessagePresentationResolver::cachedResolve(message, surface);
    return out;
}

ChatRowContent ChatRowContent::of(const ChatRowItem& item, ChatSurface surface, const QString& phoneVerifyAgentID)
{
    ChatRowContent out;
    switch (item.kind()) {
    case ChatRowItem::Kind::single:
        // message() is non-null here because the kind is `single`.
        return ofMessage(*item.message(), surface, phoneVerifyAgentID);
    case ChatRowItem::Kind::stepGroup:
        // Only the kind is set for grouped rows; their messages stay in the item, where the view
        // has to read them.
        out.kind = Kind::reasoningCard;
        break;
    case ChatRowItem::Kind::artifactChips:
        out.kind = Kind::artifactChips;
        break;
    case ChatRowItem::Kind::goalReview:
        out.kind = Kind::nothing;
        break;
    }
    return out;
}
