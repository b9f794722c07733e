#pragma once

#include "Models/Transcript/ChatRowItem.h"
#include "Models/Chat/ChatSurface.h"
#include "Models/Goals/GoalReviewItem.h"

#include <QList>
#include <QMap>
#include <QString>

// The message list's rules over its rows: which rows are drawn, where a hairline parts the
// replies of two team members, whether a row's work has settled, whether the newest row
// already shows running work, and whether a goal review sits right under its run's
// message. Pure functions; presentations come from the resolver's shared cache.
namespace MessageListRules {

// The rows drawn: the newest step folded into a live group while a reply is pending, the
// newest `renderWindow` rows of them, then the goal reviews placed among those.
QList<ChatRowItem> drawnRows(const QList<ChatRowItem>& unwindowed, ChatSurface surface, bool isThinking,
                             int renderWindow, const QList<GoalReviewItem>& reviews);

// Whether the button that shows earlier rows stands above the rows.
bool hasEarlierRows(int renderWindow, qsizetype unwindowedCount, bool hasMoreHistory);

// A spoken reply: a single message, not the owner's and not a step, presenting as a plain
// or report bubble.
bool isSpeechRow(const ChatRowItem& row, ChatSurface surface);

// A lower-cased key telling apart who wrote a row: "goal-review", "user", the member's
// handle (directly, or through the roster's "id:" / "name:" aliases), a task report's
// delegate, else "agent". An empty chips row has the empty key.
QString rowAuthor(const ChatRowItem& row, const QMap<QString, QString>& aliases);

// Whether a hairline stands above the row at `index`: team chats only, between two speech
// rows of different authors.
bool hasSeparatorBefore(const QList<ChatRowItem>& rows, qsizetype index, ChatSurface surface,
                        const QMap<QString, QString>& aliases);

// A row's work counts as settled unless it is the newest row while a reply is pending.
bool stepsSettled(const QList<ChatRowItem>& rows, const ChatRowItem& row, bool isThinking);

// Whether the newest row already shows running work, so that no working indicator is added.
bool lastRowShowsRunningProgress(const QList<ChatRowItem>& rows, ChatSurface surface);

// Whether the goal review at `index` sits right under a single message of its own run.
bool isReviewAnchored(const QList<ChatRowItem>& rows, qsizetype index);

} // namespace MessageListRules
