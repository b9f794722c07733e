/*
 * Answers the message list's questions about its rows without keeping any state. drawnRows makes
 * the list that is drawn, and the other functions look at rows by kind, author and presentation to
 * place separators, settle steps and decide on a working indicator. Variants and statuses are
 * taken from MessagePresentationResolver's shared caches, so asking again for an unchanged message
 * is cheap.
 */
#include "Models/Transcript/MessageListRules.h"

#include "Models/Transcript/ChatStepGrouping.h"
#include "Models/Transcript/GoalReviewRows.h"
#include "Models/Transcript/MessagePresentationResolver.h"

namespace MessageListRules {

QList<ChatRowItem> drawnRows(const QList<ChatRowItem>& unwindowed, ChatSurface surface, bool isThinking,
                             int renderWindow, const QList<GoalReviewItem>& reviews)
{
    // Cut to the window first: collapsing touches only the last row, and a long list is
    // then never copied.
    const qsizetype window = std::max(renderWindow, 0);
    // With 500 rows and a window of 120, the rows from index 380 on are kept. A negative window
    // was raised to 0 above and keeps none.
    QList<ChatRowItem> rows = window < unwindowed.size() ? unwindowed.mid(unwindowed.size() - window) : unwindowed;
    // Folding comes before the reviews are attached because it looks at the last row: a review
    // placed at the end would otherwise stand where the newest step is expected.
    rows = ChatStepGrouping::collapsingTailSingle(std::move(rows), surface, isThinking);
    return GoalReviewRows::attach(rows, reviews);
}

bool hasEarlierRows(int renderWindow, qsizetype unwindowedCount, bool hasMoreHistory)
{
    return renderWindow < unwindowedCount || hasMoreHistory;
}

bool isSpeechRow(const ChatRowItem& row, ChatSurface surface)
{
    const ChatMessage* message = row.message();
    if (!message || message->role == QLatin1String("user") || message->role == QLatin1String("step"))
        return false;
    const MessageVariant variant = MessagePresentationResolver::cachedVariant(*message, surface);
    return variant == MessageVariant::plain || variant == MessageVariant::report;
}

QString rowAuthor(const ChatRowItem& row, const QMap<QString, QString>& aliases)
{
    const ChatMessage* message = nullptr;
    switch (row.kind()) {
    case ChatRowItem::Kind::goalReview:
        return QStringLiteral("goal-review");
    case ChatRowItem::Kind::artifactChips:
        // An empty chips row has no first message to take an author from, so it leaves before
        // constFirst is reached.
        if (row.chips()->isEmpty())
            return {};
        message = &row.chips()->constFirst();
        break;
    case ChatRowItem::Kind::stepGroup:
        message = &row.group()->first;
        break;
    case ChatRowItem::Kind::single:
        message = row.message();
        break;
    }
    // Each kind has by now either returned or set the message, so it can be dereferenced here.
    if (message->role == QLatin1String("user"))
        return QStringLiteral("user");
    const JSONObject& raw = message->metadata.raw;
    if (const std::optional<QString> handle = message->metadata.memberHandle())
        return handle->toLower();
    // The lookup lower-cases the value but not the map, so the keys in aliases must already be
    // lower case: a member_id of "A7" is looked up as "id:a7". Missing text and an unknown alias
    // both give nothing, which lets the next source be tried.
    const auto alias = [&](const QString& key, const QString& prefix) -> std::optional<QString> {
        const std::optional<QString> value = MessageMetadata::text(raw, key);
        if (!value)
            return std::nullopt;
        const auto it = aliases.constFind(prefix + value->toLower());
        if (it == aliases.constEnd())
            return std::nullopt;
        return it->toLower();
    };
    if (const auto byId = alias(QStringLiteral("member_id"), QStringLiteral("id:")))
        return *byId;
    if (const auto byName = alias(QStringLiteral("member_name"), QStringLiteral("name:")))
        return *byName;
    if (MessageMetadata::text(raw, QStringLiteral("kind")) == QLatin1String("task_report")) {
        if (const std::optional<QString> delegate = MessageMetadata::text(raw, QStringLiteral("delegate_to"))) {
            // A report delegated to "team" names no single member and falls through to "agent".
            // Otherwise one leading "@" is dropped, so "@Writer" becomes "writer", the same form
            // as a handle.
            if (delegate->toLower() != QLatin1String("team")) {
                QString key = *delegate;
                if (key.startsWith(QLatin1Char('@')))
                    key.remove(0, 1);
                return key.toLower();
            }
        }
    }
    return QStringLiteral("agent");
}

bool hasSeparatorBefore(const QList<ChatRowItem>& rows, qsizetype index, ChatSurface surface,
                        const QMap<QString, QString>& aliases)
{
    if (surface != ChatSurface::team || index < 1 || index >= rows.size())
        return false;
    const ChatRowItem& row = rows.at(index);
    const ChatRowItem& previous = rows.at(index - 1);
    return isSpeechRow(row, surface) && isSpeechRow(previous, surface)
        && rowAuthor(row, aliases) != rowAuthor(previous, aliases);
}

bool stepsSettled(const QList<ChatRowItem>& rows, const ChatRowItem& row, bool isThinking)
{
    // Rows are compared by scroll identifier, not by position, and an empty list counts as
    // settled.
    if (rows.isEmpty() || row.scrollId() != rows.constLast().scrollId())
        return true;
    return !isThinking;
}

bool lastRowShowsRunningProgress(const QList<ChatRowItem>& rows, ChatSurface surface)
{
    if (rows.isEmpty())
        return false;
    const ChatRowItem& last = rows.constLast();
    switch (last.kind()) {
    case ChatRowItem::Kind::artifactChips:
    case ChatRowItem::Kind::goalReview:
        return false;
    case ChatRowItem::Kind::stepGroup:
        // The group's last step speaks for the whole group. The surface passed here does not
        // change the answer, since resolve only records it in the result and never derives the
        // status from it.
        return MessagePresentationResolver::cachedResolve(last.group()->last, ChatSurface::team).status
            == QLatin1String("running");
    case ChatRowItem::Kind::single: {
        const ChatMessage& message = *last.message();
        if (message.role != QLatin1String("step"))
            return false;
        // Both tests are needed: a step can also resolve to an alert, an artifact or a finished
        // event, which may carry a status of their own.
        const MessagePresentation presentation = MessagePresentationResolver::cachedResolve(message, surface);
        return presentation.variant == MessageVariant::progress && presentation.status == QLatin1String("running");
    }
    }
    return false;
}

bool isReviewAnchored(const QList<ChatRowItem>& rows, qsizetype index)
{
    if (index < 1 || index >= rows.size())
        return false;
    const GoalReviewItem* review = rows.at(index).review();
    // The row above must itself hold a single message; below a step group or a chips row the
    // review is not anchored.
    const ChatMessage* previous = rows.at(index - 1).message();
    if (!review || !previous)
        return false;
    return previous->metadata.goalRunId() == review->runId;
}

} // namespace MessageListRules
