/*
 * Chooses the one-tap replies by walking the drawn messages from newest to oldest and letting the
 * first one that is not a service notice decide. That walk also yields the message's presentation,
 * which the report and error rules then read. A team chat's choices are not worked out here: they
 * come ready in the derived rows and are only matched to their row by message id.
 */
#include "Models/Transcript/RecoveryChips.h"

#include "Models/Transcript/MessageChoices.h"
#include "Models/Transcript/MessagePresentationResolver.h"

namespace RecoveryChips {

namespace {

SoloChoiceChip chip(const QString& icon, const QString& label, std::optional<QString> sendText)
{
    SoloChoiceChip out;
    out.icon = icon;
    out.label = label;
    out.sendText = std::move(sendText);
    return out;
}

SoloChoiceChip fixTopIssue()
{
    return chip(QStringLiteral("\U0001F6E0"), QStringLiteral("Fix the top issue"),
                QStringLiteral("Start with the most important issue from this report and fix it."));
}

} // namespace

QList<SoloChoiceChip> soloChoiceChips(const Chat& chat, const DerivedRowsBox& derived)
{
    if (chat.isTeam || chat.isThinking || !chat.historyLoaded)
        return {};

    // `last` points into `derived.rendered`, so it is good only while that list lives. If every
    // message is a service notice it stays null while `presentation` still holds the last notice
    // tried, so the null test must come before the rules below.
    const ChatMessage* last = nullptr;
    MessagePresentation presentation;
    for (auto it = derived.rendered.crbegin(); it != derived.rendered.crend(); ++it) {
        presentation = MessagePresentationResolver::cachedResolve(*it, ChatSurface::solo);
        if (presentation.variant != MessageVariant::service) {
            last = &*it;
            break;
        }
    }
    if (!last || last->role == QLatin1String("user") || last->id < 1)
        return {};

    const bool isAssistant = last->role == QLatin1String("assistant");
    if (isAssistant) {
        const std::optional<ChatChoiceParse::Result> parsed = MessageChoices::of(*last);
        // Choices win over the report chips, even when the reply is a report. A single parsed
        // option is not a choice, and such a reply goes on to the rules below.
        if (parsed && parsed->options.size() >= 2) {
            QList<SoloChoiceChip> chips;
            for (const QString& option : parsed->options)
                chips.append(chip(QString(), option, option));
            return chips;
        }
    }
    if (isAssistant && presentation.variant == MessageVariant::report) {
        const QString kind = MessageMetadata::text(last->metadata.raw, QStringLiteral("kind")).value_or(QString());
        // A kind such as "Weekly_Goal" matches in any letter case and drops the goal chip; a
        // missing kind reads as empty and keeps both chips.
        if (kind.contains(QLatin1String("goal"), Qt::CaseInsensitive))
            return {fixTopIssue()};
        return {fixTopIssue(), chip(QStringLiteral("\U0001F3AF"), QStringLiteral("Track as a goal"), std::nullopt)};
    }
    if (presentation.variant == MessageVariant::alert && presentation.tone == MessageTone::error) {
        return {
            chip(QStringLiteral("\U0001F501"), QStringLiteral("Try again"), QStringLiteral("Try that again, please.")),
            chip(QStringLiteral("\u23ED\uFE0F"), QStringLiteral("Skip and continue"),
                 QStringLiteral("Skip that step and continue with the rest.")),
            chip(QStringLiteral("\U0001F9ED"), QStringLiteral("Try another approach"),
                 QStringLiteral("Try a different approach for that step.")),
        };
    }
    return {};
}

QStringList choiceChipsFor(const ChatRowItem& row, const DerivedRowsBox& derived)
{
    const ChatMessage* message = row.message();
    if (!message || !derived.teamChoiceMessageId || *derived.teamChoiceMessageId != message->id)
        return {};
    return derived.teamChoices;
}

} // namespace RecoveryChips
