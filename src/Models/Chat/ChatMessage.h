#pragma once

#include "Models/Chat/MessageMetadata.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <limits>
#include <optional>

// One message of a conversation, as the service sends it in history pages, send
// replies and "message-insert" events.
//
// Decoding is forgiving: any JSON object becomes a message, with defaults in place of
// fields it cannot read, so one odd field never loses a message.
//
// Identifiers. The service's identifiers are positive and grow with time; the client's
// optimistic copies use -1, -2, ... (per chat). A message whose "id" cannot be read gets
// a synthetic identifier instead of 0, so that two such messages never collapse into
// one when the list merges by identifier. Synthetic identifiers live in a reserved range
// at the very bottom of the 64-bit space, [-2^63, -2^62):
//  - it cannot meet the service's identifiers (positive) nor the optimistic ones (small
//    negatives; a chat would have to send 2^62 messages to reach it);
//  - being below every other identifier, a synthetic one never counts as the newest
//    message (the "since" of a heal request) and sorts before the rest, where 0 sorted;
//  - it is a hash of the message's whole object, so the same message delivered twice
//    (history, then the stream) gets the same identifier and is recognised as a repeat;
//    equal messages inside one reply are told apart by their position among their twins.
// A readable value is kept as it stands (a synthetic identifier written back out reads
// back unchanged); the service's own identifiers never reach the reserved range.
struct ChatMessage {
    qint64 id = 0;
    QString role = QStringLiteral("assistant");
    QString content;
    std::optional<QString> createdAt;      // "created_at", unparsed
    std::optional<QString> conversationId; // "conversation_id"
    std::optional<QString> agentID;        // "agent_id"
    MessageMetadata metadata;

    static constexpr qint64 syntheticIdFloor = std::numeric_limits<qint64>::min();
    static constexpr qint64 syntheticIdCeiling = -(qint64(1) << 62); // first value above the range

    // Whether an identifier is a synthetic one (the service's was unreadable).
    static constexpr bool isSyntheticId(qint64 id) { return id < syntheticIdCeiling; }
    // Whether an identifier is a client's temporary one (an optimistic copy). Use this,
    // not `id < 0`, wherever optimistic copies are dropped: synthetic ones are real messages.
    static constexpr bool isOptimisticId(qint64 id) { return id < 0 && !isSyntheticId(id); }

    // Reads the "id" member as the service means it: a whole JSON number, or a text of
    // ASCII digits with an optional leading "+" or "-" and nothing else, within 64 bits.
    // Absent when that fails (missing, null, blanks, fraction, overflow, other types).
    static std::optional<qint64> readIdentifier(const QJsonValue& value);
    // The synthetic identifier of a message object whose "id" is unreadable; `occurrence`
    // separates equal objects within one reply (0 for the first).
    static qint64 syntheticId(const QJsonObject& object, int occurrence = 0);

    // Throws DecodeError only when the value is not an object.
    static ChatMessage fromJson(const QJsonValue& value);
    // The same, for the `occurrence`-th of equal unreadable-id messages in one reply.
    static ChatMessage fromJsonInReply(const QJsonValue& value, int occurrence);
    QJsonObject toJson() const;

    bool operator==(const ChatMessage&) const = default;
};

// Decodes a list of message objects strictly (any non-object fails the whole list),
// keeping messages that are equal in every field but an unreadable "id" distinct.
QList<ChatMessage> decodeChatMessageList(const QJsonValue& value);
