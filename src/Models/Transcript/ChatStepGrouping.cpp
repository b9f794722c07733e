/*
 * Folds runs of work steps into group rows and sorts the messages of a turn. The private `joining`
 * classifies a message once for both public predicates and for the row building, so they cannot
 * disagree on what counts as a step. Row building walks the list with a start and an end index,
 * where each run begins at the message that ended the one before. The sorting uses its own, wider
 * notion of a turn, and reads message metadata and content but no presentation.
 */
#include "Models/Transcript/ChatStepGrouping.h"

#include "Models/Transcript/MessagePresentationResolver.h"
#include "Models/Text/UnicodeRegex.h"

#include <algorithm>
#include <vector>

namespace {

// Which way a message may take part in a step group.
enum class Joining { none, groupable, collaboration };

const QRegularExpression& collaborationPattern()
{
    // Compiled on the first call and reused, because the test runs for many messages each time
    // rows are built.
    static const QRegularExpression re =
        UnicodeRegex::compile(QStringLiteral("teammate|delegate|worker|handoff|background"));
    return re;
}

QString metaText(const ChatMessage& message, const QString& key)
{
    return MessageMetadata::text(message.metadata.raw, key).value_or(QString());
}

// The two predicates share their first tests and the presentation; they ask for different
// variants, so at most one holds.
Joining joining(const ChatMessage& message, ChatSurface surface)
{
    const JSONObject& meta = message.metadata.raw;
    const auto kind = MessageMetadata::text(meta, QStringLiteral("kind"));
    const bool isStep = message.role == QLatin1String("step");
    // An absent kind compares unequal to the text, so an ordinary message without metadata leaves
    // here, before its presentation is looked up.
    if (!isStep && kind != QLatin1String("goal_step"))
        return Joining::none;
    if (kind == QLatin1String("browser_view"))
        return Joining::none;
    // Any value except JSON null keeps the message out of groups, even false or an empty object.
    if (const auto it = meta.constFind(QStringLiteral("payment_setup")); it != meta.constEnd() && !it->isNull())
        return Joining::none;
    const MessageVariant variant = MessagePresentationResolver::cachedVariant(message, surface);
    if (variant == MessageVariant::progress)
        return Joining::groupable;
    // A "goal_step" without the step role can join as progress but never as a collaboration event.
    if (variant != MessageVariant::event || !isStep)
        return Joining::none;
    QString tool;
    // The first key that holds text wins, so "tool" and "name" count only when "tool_id" has none.
    for (const auto* key : {"tool_id", "tool", "name"}) {
        if (auto s = MessageMetadata::text(meta, QString::fromLatin1(key))) {
            tool = *s;
            break;
        }
    }
    const QString haystack = kind.value_or(QString()).toLower() + QLatin1Char(' ') + tool.toLower();
    return UnicodeRegex::found(collaborationPattern(), haystack) ? Joining::collaboration : Joining::none;
}

} // namespace

namespace ChatStepGrouping {

bool isGroupable(const ChatMessage& message, ChatSurface surface)
{
    return joining(message, surface) == Joining::groupable;
}

bool isInternalCollabEvent(const ChatMessage& message, ChatSurface surface)
{
    return joining(message, surface) == Joining::collaboration;
}

std::optional<QString> chatTurnID(const ChatMessage& message)
{
    const JSONObject& meta = message.metadata.raw;
    if (MessageMetadata::text(meta, QStringLiteral("work_kind")) != QLatin1String("chat_turn"))
        return std::nullopt;
    auto workId = MessageMetadata::nonEmptyText(meta, QStringLiteral("work_id"));
    if (!workId)
        return std::nullopt;
    // A terminal step counts as having no turn, so it ends the run of its own turn in `rows`
    // instead of joining it.
    if (const auto it = meta.constFind(QStringLiteral("work_terminal")); it != meta.constEnd() && it->boolValue() == true)
        return std::nullopt;
    return workId;
}

QList<ChatRowItem> rows(const QList<ChatMessage>& messages, ChatSurface surface)
{
    QList<ChatRowItem> out;
    const qsizetype n = messages.size();
    qsizetype i = 0;
    while (i < n) {
        const ChatMessage& opening = messages[i];
        const Joining first = joining(opening, surface);
        if (first == Joining::none) {
            out.append(ChatRowItem::single(opening));
            ++i;
            continue;
        }
        const std::optional<QString> turn = chatTurnID(opening);
        // A collaboration event that opens a run claims no actor; the first groupable step with a
        // name does.
        QString actor = first == Joining::groupable ? opening.metadata.stepFrom() : QString();
        qsizetype end = i + 1;
        for (; end < n; ++end) {
            const ChatMessage& next = messages[end];
            const Joining joins = joining(next, surface);
            if (joins == Joining::none)
                break;
            const std::optional<QString> nextTurn = chatTurnID(next);
            // Inside a turn only the turn id matters; steps of different actors stay in one group.
            if (turn) {
                if (nextTurn != turn)
                    break;
                continue;
            }
            // A run without a turn stops at the first step that has one, so the two kinds of run
            // never mix.
            if (nextTurn)
                break;
            // Collaboration events and nameless steps join without touching the actor. With the
            // actors "", "ana", "", "bo", the first three steps form one group and "bo" opens the
            // next.
            if (joins != Joining::groupable)
                continue;
            const QString nextActor = next.metadata.stepFrom();
            if (nextActor.isEmpty())
                continue;
            if (actor.isEmpty())
                actor = nextActor; // the first named actor claims the run
            else if (nextActor != actor)
                break;
        }
        // A lone message must be handled apart: the length passed to `mid` would be -1, which Qt
        // reads as "everything to the end". A run of two gives 0, an empty middle.
        if (end - i == 1)
            out.append(ChatRowItem::single(opening));
        else
            out.append(ChatRowItem::stepGroup(opening, messages.mid(i + 1, end - i - 2), messages[end - 1]));
        i = end;
    }
    return out;
}

QList<ChatRowItem> collapsingTailSingle(QList<ChatRowItem> rows, ChatSurface surface, bool live)
{
    if (!live || rows.isEmpty())
        return rows;
    const ChatMessage* last = rows.constLast().message();
    if (!last || joining(*last, surface) == Joining::none)
        return rows;
    // Copied out first, because `last` points into the row that the next line replaces.
    const ChatMessage step = *last;
    rows.last() = ChatRowItem::stepGroup(step, {}, step);
    return rows;
}

int turnRank(const ChatMessage& message)
{
    // The chain report is tested before the role, so a step of that kind still ranks last.
    const QString kind = metaText(message, QStringLiteral("kind")).toLower();
    if (kind == QLatin1String("chain_report"))
        return 3;
    if (message.role == QLatin1String("step"))
        return 0;
    if (kind == QLatin1String("task_report") || kind == QLatin1String("turn_spend"))
        return 1;
    if (message.content.trimmed().startsWith(QStringLiteral("\u23F3")))
        return 1;
    return 2;
}

// Unlike `chatTurnID`, this ignores "work_kind" and "work_terminal", so a turn's closing message
// is sorted along with the rest.
std::optional<QString> turnWorkId(const ChatMessage& message)
{
    if (message.role == QLatin1String("user") || message.metadata.isEmpty())
        return std::nullopt;
    return MessageMetadata::nonEmptyText(message.metadata.raw, QStringLiteral("work_id"));
}

QList<ChatMessage> orderedTurns(const QList<ChatMessage>& messages)
{
    QList<ChatMessage> out; // copied on the first turn that needs sorting
    bool copied = false;
    const qsizetype n = messages.size();
    qsizetype i = 0;
    while (i < n) {
        const std::optional<QString> work = turnWorkId(messages[i]);
        if (!work) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && turnWorkId(messages[end]) == work)
            ++end;
        if (end - i >= 2) {
            // The position breaks ties, which makes the plain sort stable. Ranks 2, 0, 3, 0 at
            // positions 5 to 8 give the order 6, 8, 5, 7.
            std::vector<std::pair<int, qsizetype>> order; // (rank, position before sorting)
            order.reserve(size_t(end - i));
            for (qsizetype k = i; k < end; ++k)
                order.emplace_back(turnRank(messages[k]), k);
            std::sort(order.begin(), order.end());
            if (!copied) {
                out = messages;
                copied = true;
            }
            // Reads from the untouched input while writing to the copy, so no message is
            // overwritten before it is moved.
            for (qsizetype k = i; k < end; ++k)
                out[k] = messages[order[size_t(k - i)].second];
        }
        i = end;
    }
    return copied ? out : messages;
}

} // namespace ChatStepGrouping
