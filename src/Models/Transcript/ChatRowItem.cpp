/*
 * Builds the four kinds of row and derives from the stored payload the row's messages and its list
 * identity.
 */
#include "Models/Transcript/ChatRowItem.h"

ChatRowItem ChatRowItem::single(ChatMessage message)
{
    // The index must match the order of both Kind and Value, since kind() casts the variant's
    // index.
    return ChatRowItem(Value(std::in_place_index<0>, std::move(message)));
}

ChatRowItem ChatRowItem::stepGroup(ChatMessage first, QList<ChatMessage> middle, ChatMessage last)
{
    return ChatRowItem(Value(std::in_place_index<1>, StepGroup{std::move(first), std::move(middle), std::move(last)}));
}

ChatRowItem ChatRowItem::artifactChips(QList<ChatMessage> messages)
{
    return ChatRowItem(Value(std::in_place_index<2>, std::move(messages)));
}

ChatRowItem ChatRowItem::goalReview(GoalReviewItem review)
{
    return ChatRowItem(Value(std::in_place_index<3>, std::move(review)));
}

QList<ChatMessage> ChatRowItem::messages() const
{
    if (const auto* m = message())
        return {*m};
    if (const auto* g = group()) {
        QList<ChatMessage> out;
        out.reserve(g->middle.size() + 2);
        out.append(g->first);
        out.append(g->middle);
        out.append(g->last);
        return out;
    }
    if (const auto* c = chips())
        return *c;
    return {};
}

qint64 ChatRowItem::scrollId() const
{
    if (const auto* m = message())
        return m->id;
    if (const auto* g = group())
        return g->first.id;
    if (const auto* c = chips())
        return c->isEmpty() ? 0 : c->first().id;
    // The three other cases have returned by now, so review() is non-null.
    return syntheticId(review()->runId);
}

qint64 ChatRowItem::syntheticId(QStringView text)
{
    constexpr quint64 offsetBasis = 0xcbf29ce484222325ull;
    constexpr quint64 prime = 0x100000001b3ull;
    quint64 h = offsetBasis;
    for (const char byte : text.toUtf8()) {
        // The cast keeps bytes above 127 from being sign-extended, which would flip the upper bits
        // of the hash too.
        h ^= quint8(byte);
        // Unsigned overflow wraps modulo 2^64, as FNV-1a requires.
        h *= prime;
    }
    constexpr quint64 span = quint64(syntheticIdCeiling - syntheticIdFloor); // 2^61
    // A remainder of 0 gives -2^62 and the largest, 2^61 - 1, gives -2^61 - 1, so the exclusive
    // ceiling is never reached.
    return syntheticIdFloor + qint64(h % span);
}
