/*
 * Decides which of a chat's messages are drawn and reshapes the rows made from them. Rules that
 * depend on how a message is presented ask the resolver's cache for its variant on the given
 * surface, so the same message can be treated differently in solo and team chats. Nothing is kept
 * here between calls, and the lists passed in are left unchanged.
 */
#include "Models/Transcript/TranscriptRows.h"

#include "Models/Chat/ChatFeedNoise.h"
#include "Models/Transcript/MessageChoices.h"
#include "Models/Transcript/MessagePresentationResolver.h"
#include "Models/Text/TextTrim.h"
#include "Models/Billing/TokenFormat.h"

namespace {

MessageVariant variantOf(const ChatMessage& message, ChatSurface surface)
{
    return MessagePresentationResolver::cachedVariant(message, surface);
}

bool isArtifactOrMedia(const ChatRowItem& row, ChatSurface surface)
{
    const ChatMessage* message = row.message();
    if (!message)
        return false;
    const MessageVariant variant = variantOf(*message, surface);
    return variant == MessageVariant::artifact || variant == MessageVariant::media;
}

} // namespace

namespace TranscriptRows {

bool isRendered(const ChatMessage& message, ChatSurface surface)
{
    // This test comes first because it overrides the others: an echo is dropped even when it has
    // text. After it, one reason is enough to draw a reply, and a plain one with no text, error,
    // image or document is left out.
    if (ChatFeedNoise::isRedundantChatDelivery(message))
        return false;
    if (message.role != QLatin1String("assistant"))
        return true;
    if (!TextTrim::isBlank(MessagePresentationResolver::displayText(message)))
        return true;
    if (variantOf(message, surface) != MessageVariant::plain)
        return true;
    const JSONObject& meta = message.metadata.raw;
    if (MessageMetadata::nonEmptyText(meta, QStringLiteral("error")))
        return true;
    if (MessageMetadata::text(meta, QStringLiteral("image_url")))
        return true;
    return message.metadata.generatedImageURL() || message.metadata.generatedDocumentURL();
}

QList<ChatMessage> computeRenderedMessages(const QList<ChatMessage>& messages, ChatSurface surface)
{
    QList<ChatMessage> out;
    for (const ChatMessage& message : messages)
        if (isRendered(message, surface))
            out.append(message);
    return out;
}

std::optional<QString> spendLabel(const ChatMessage& usage)
{
    const auto it = usage.metadata.raw.constFind(QStringLiteral("cost_usd"));
    if (it == usage.metadata.raw.constEnd())
        return std::nullopt;
    const std::optional<double> cost = it->numberValue();
    // Written as a negated comparison so that a NaN is refused along with zero and negative costs.
    if (!cost || !(*cost > 0))
        return std::nullopt;
    return TokenFormat::diamonds(*cost);
}

QList<ChatRowItem> collapseArtifactRuns(const QList<ChatRowItem>& rows, ChatSurface surface)
{
    // Where the first run of two begins; without one the rows come back as they are (shared,
    // nothing copied).
    qsizetype i = 0;
    // Stops with `i` on the second row of the first adjacent pair, or at the end when there is no
    // such pair.
    for (bool previous = false; i < rows.size(); ++i) {
        const bool current = isArtifactOrMedia(rows[i], surface);
        if (previous && current)
            break;
        previous = current;
    }
    if (i == rows.size())
        return rows;
    // `i` is at least 1 here, because `previous` starts out false. For the rows text, media,
    // artifact it steps back from 2 to 1, so only the text row is copied ahead and the run is met
    // from its start.
    --i;
    QList<ChatRowItem> out;
    out.reserve(rows.size());
    out.append(rows.first(i));
    while (i < rows.size()) {
        if (!isArtifactOrMedia(rows[i], surface)) {
            out.append(rows[i++]);
            continue;
        }
        qsizetype end = i + 1;
        while (end < rows.size() && isArtifactOrMedia(rows[end], surface))
            ++end;
        if (end - i == 1) {
            out.append(rows[i]);
        } else {
            QList<ChatMessage> chips;
            chips.reserve(end - i);
            // Each row of the run has a message to dereference, since `isArtifactOrMedia` is false
            // for a row without one.
            for (qsizetype k = i; k < end; ++k)
                chips.append(*rows[k].message());
            out.append(ChatRowItem::artifactChips(std::move(chips)));
        }
        i = end;
    }
    return out;
}

TeamChoices teamChoices(const QList<ChatMessage>& rendered)
{
    for (auto it = rendered.crbegin(); it != rendered.crend(); ++it) {
        if (variantOf(*it, ChatSurface::team) == MessageVariant::service)
            continue;
        // The search ends at the first message that is not a service notice, whatever it is. A
        // user's answer after the offer therefore clears the choices, and no older reply is looked
        // at.
        if (it->role != QLatin1String("assistant"))
            return {};
        const auto parsed = MessageChoices::of(*it);
        if (!parsed || parsed->options.size() < 2)
            return {};
        return {it->id, parsed->options};
    }
    return {};
}

QList<ChatRowItem> unwindowedChatRows(const QList<ChatRowItem>& rows, ChatSurface surface, bool focusMode)
{
    if (surface != ChatSurface::team || !focusMode)
        return rows;
    QList<ChatRowItem> out;
    for (const ChatRowItem& row : rows) {
        const ChatMessage* message = row.message();
        // Focus mode also drops rows that hold no single message, so a row of collapsed chips does
        // not pass.
        if (!message || message->role == QLatin1String("step"))
            continue;
        switch (variantOf(*message, ChatSurface::team)) {
        case MessageVariant::progress:
        case MessageVariant::event:
        case MessageVariant::service:
        case MessageVariant::usage:
            // Goes on with the next row of the loop, not just out of the switch. The default
            // branch keeps the row, so a variant not listed above stays visible in focus mode.
            continue;
        default:
            out.append(row);
        }
    }
    return out;
}

} // namespace TranscriptRows
