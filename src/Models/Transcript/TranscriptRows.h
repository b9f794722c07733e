#pragma once

#include "Models/Chat/ChatMessage.h"
#include "Models/Transcript/ChatRowItem.h"
#include "Models/Chat/ChatSurface.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The per-message and per-row rules that turn a chat's messages into transcript rows
// (DerivedRowsStore runs them, once per message, as messages arrive).
namespace TranscriptRows {

// Whether a message is drawn at all: not a delivery echo (ChatFeedNoise); every message
// that is not an employee's reply; a reply with text (blanks trimmed, a line break
// counts), with a card presentation, with an error, an "image_url" or a generated image
// or document.
bool isRendered(const ChatMessage& message, ChatSurface surface);
// The drawn messages, in order.
QList<ChatMessage> computeRenderedMessages(const QList<ChatMessage>& messages, ChatSurface surface);

// The label of a spend line ("cost_usd" a JSON number above 0), formatted as tokens.
std::optional<QString> spendLabel(const ChatMessage& usage);

// Each run of two or more adjacent single rows presented as artifact or media becomes
// one chips row; every other row stays.
QList<ChatRowItem> collapseArtifactRuns(const QList<ChatRowItem>& rows, ChatSurface surface);

struct TeamChoices {
    std::optional<qint64> messageId;
    QStringList choices;
    bool operator==(const TeamChoices&) const = default;
};
// Team chats: the newest drawn message that is not a service notice, when it is an
// employee's reply offering at least two choices.
TeamChoices teamChoices(const QList<ChatMessage>& rendered);

// Team focus mode: in a team chat with focus on, only single rows of messages that are
// not steps and not presented as progress, event, service or usage; otherwise every row.
QList<ChatRowItem> unwindowedChatRows(const QList<ChatRowItem>& rows, ChatSurface surface, bool focusMode);

} // namespace TranscriptRows
