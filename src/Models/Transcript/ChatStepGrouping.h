#pragma once

#include "Models/Chat/ChatMessage.h"
#include "Models/Transcript/ChatRowItem.h"
#include "Models/Chat/ChatSurface.h"
#include "Models/Transcript/ReasoningBlock.h"
#include "Models/Transcript/ReasoningCardModel.h"
#include "Models/Transcript/ReasoningStage.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// How a conversation's messages become transcript rows, and how a run of work steps
// becomes a reasoning card. Every operation is a pure function of its arguments and of
// the messages' presentations, which it takes from the resolver's shared cache.
//
// The road from messages to rows: team chats first put each turn in order
// (`orderedTurns`), then `rows` folds runs of steps into step groups; the artifact runs
// are folded into chips by TranscriptRows; the message list turns a trailing lone step
// into a one-message group while a reply is being produced (`collapsingTailSingle`).
namespace ChatStepGrouping {

// ---- Rows ------------------------------------------------------------------------------

// One row per message, except that each run of consecutive steps of one turn (or, without
// a turn, of one actor) becomes a step group. Every message lands in exactly one row, in order.
QList<ChatRowItem> rows(const QList<ChatMessage>& messages, ChatSurface surface);

// Team chats: inside each turn (consecutive messages, none the owner's, with metadata
// sharing a non-empty "work_id") the messages are sorted stably by `turnRank`, so steps
// come first and the chain report last. Nothing else moves.
QList<ChatMessage> orderedTurns(const QList<ChatMessage>& messages);
// The "work_id" that makes a message part of a turn for `orderedTurns`: absent for the
// owner's messages, messages without metadata and a missing, empty or non-text "work_id".
std::optional<QString> turnWorkId(const ChatMessage& message);
// 3 for a chain report (kind "chain_report", any case), 0 for a step, 1 for a task report,
// a spend note or a text starting with "⏳", 2 for anything else.
int turnRank(const ChatMessage& message);
// The chat turn a step belongs to: "work_id" when "work_kind" is "chat_turn", unless the
// step is the turn's terminal one ("work_terminal" true).
std::optional<QString> chatTurnID(const ChatMessage& message);

// A step (role "step" or kind "goal_step") presented as progress, not a browser view, not
// a payment setup.
bool isGroupable(const ChatMessage& message, ChatSurface surface);
// A step presented as an event of working with another employee (hand-offs, delegation,
// workers, background runs), not a browser view, not a payment setup.
bool isInternalCollabEvent(const ChatMessage& message, ChatSurface surface);

// While `live`, a trailing single row of a groupable step or collaboration event becomes
// a one-message group (the same message as first and last), so that the newest step shows
// as a card from the moment it arrives. Anything else comes back unchanged.
QList<ChatRowItem> collapsingTailSingle(QList<ChatRowItem> rows, ChatSurface surface, bool live);

// ---- Reasoning cards -------------------------------------------------------------------

inline constexpr int handoffScore = 65;
inline constexpr int eventScore = 60;
inline constexpr int stepScore = 45;
inline constexpr qsizetype highlightedStages = 4;
inline constexpr qsizetype foldWindow = 6;

// The card of a step group: its messages in order (a one-message group gives its message
// twice), the conversation's surface, whether the turn's steps are still settling, and an
// objective (may be empty).
ReasoningCardModel reasoningCard(const QList<ChatMessage>& messages, ChatSurface surface, bool live,
                                 const QString& objective);
// Consecutive stages whose actors are equal ignoring case form one block.
QList<ReasoningBlock> blockify(const QList<ReasoningStage>& stages);
// A key under which a running step and its finished form compare equal ("Searching the
// web" and "Searched the web").
QString stepDedupKey(const QString& text);
// The payload, or "" when it only repeats the title (ignoring case, dots, ellipses and
// spacing, or one beginning with the other).
QString payloadUnlessEcho(const QString& payload, const QString& title);
// "@research_bot" and "research-bot" become "Research Bot".
QString personName(const QString& raw);
// Up to three names joined with ", "; more give the first two and " +" the rest's count.
QString nameList(const QStringList& names);

// Lower-case status words of running and failed steps.
const QSet<QString>& runningStatuses();
const QSet<QString>& failedStatuses();

} // namespace ChatStepGrouping
