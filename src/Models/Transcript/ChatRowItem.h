#pragma once

#include "Models/Chat/ChatMessage.h"
#include "Models/Goals/GoalReviewItem.h"

#include <QList>
#include <QStringView>

#include <variant>

// One row of a chat transcript: a single message, a run of work steps drawn as one
// reasoning card, a run of artifacts drawn as chips, or a goal review placed among them.
//
// Its `scrollId` is the row's identity in the list and its scroll target. A row that has
// no message of its own (a goal review) gets a synthetic identifier from a text. Those
// identifiers live in a range of their own, [-2^62, -2^61), chosen so that they meet no
// message identifier:
//  - the service's identifiers are positive;
//  - optimistic copies count down from -1 (a chat would have to send 2^61 messages to
//    reach the range);
//  - identifiers made up for messages whose "id" could not be read lie below it, in
//    [-2^63, -2^62) (ChatMessage::isSyntheticId);
//  - 0 stands for an empty chips row only.
class ChatRowItem {
public:
    enum class Kind { single, stepGroup, artifactChips, goalReview };

    // Consecutive work steps: the first, those in between (in order) and the last. A group
    // made from a run holds at least two messages; a group made for the newest step while a
    // reply is being produced holds one message, as both first and last.
    struct StepGroup {
        ChatMessage first;
        QList<ChatMessage> middle;
        ChatMessage last;
        bool operator==(const StepGroup&) const = default;
    };

    static constexpr qint64 syntheticIdFloor = ChatMessage::syntheticIdCeiling; // -2^62, inclusive
    static constexpr qint64 syntheticIdCeiling = -(qint64(1) << 61);            // -2^61, exclusive

    static ChatRowItem single(ChatMessage message);
    static ChatRowItem stepGroup(ChatMessage first, QList<ChatMessage> middle, ChatMessage last);
    static ChatRowItem artifactChips(QList<ChatMessage> messages);
    static ChatRowItem goalReview(GoalReviewItem review);

    Kind kind() const { return Kind(m_value.index()); }
    // The payload of the row's own case; null for the other cases.
    const ChatMessage* message() const { return std::get_if<ChatMessage>(&m_value); }
    const StepGroup* group() const { return std::get_if<StepGroup>(&m_value); }
    const QList<ChatMessage>* chips() const { return std::get_if<QList<ChatMessage>>(&m_value); }
    const GoalReviewItem* review() const { return std::get_if<GoalReviewItem>(&m_value); }

    // A group's messages in order (first, middle, last; a one-message group gives its
    // message twice); the chips' messages; the single message; nothing for a review.
    QList<ChatMessage> messages() const;

    // The single message's id; the first step's id; the first chip's id, 0 without chips;
    // the synthetic identifier of a review's run identifier.
    qint64 scrollId() const;

    // The identifier of a row or anchor without a message of its own: the 64-bit FNV-1a
    // hash of the text's UTF-8 bytes, brought into [syntheticIdFloor, syntheticIdCeiling).
    static qint64 syntheticId(QStringView text);
    static constexpr bool isSyntheticId(qint64 id) { return id >= syntheticIdFloor && id < syntheticIdCeiling; }

    // Same case, equal payloads (messages field by field, lists in order).
    bool operator==(const ChatRowItem&) const = default;

private:
    using Value = std::variant<ChatMessage, StepGroup, QList<ChatMessage>, GoalReviewItem>;
    explicit ChatRowItem(Value value) : m_value(std::move(value)) {}
    Value m_value;
};
