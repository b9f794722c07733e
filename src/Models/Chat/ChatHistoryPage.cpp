/*
 * Reads and writes the paging block of a history reply, and cuts an oversized page down while
 * keeping that block in step with the messages left. The cut selects by identifier without sorting
 * the messages, so their order survives.
 */
#include "Models/Chat/ChatHistoryPage.h"

#include "Models/Json/StrictJson.h"

#include <algorithm>
#include <vector>

ChatHistoryPage ChatHistoryPage::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the history page");
    ChatHistoryPage page;
    page.hasMore = Json::boolean(o, u"has_more");
    page.oldestId = StrictJson::optInteger(o, u"oldest_id");
    page.newestId = StrictJson::optInteger(o, u"newest_id");
    page.limit = StrictJson::optInteger(o, u"limit");
    return page;
}

void ChatHistoryPage::keepNewest(QList<ChatMessage>& messages, std::optional<ChatHistoryPage>& page, qsizetype count)
{
    if (count < 0 || messages.size() <= count)
        return;
    QList<ChatMessage> kept;
    if (count > 0) {
        std::vector<qint64> ids;
        ids.reserve(size_t(messages.size()));
        for (const ChatMessage& m : std::as_const(messages))
            ids.push_back(m.id);
        // The lowest identifier kept; of the messages that carry it, the first ones go up
        // to the count.
        const auto nth = ids.begin() + (ids.size() - size_t(count));
        // Partial ordering is enough, since only the value at nth matters. For identifiers 5, 9,
        // 7, 7 and a count of 2, nth is index 2 and holds 7; one identifier is above it, so one 7
        // is kept, the first to arrive.
        std::nth_element(ids.begin(), nth, ids.end());
        const qint64 lowest = *nth;
        qsizetype above = 0;
        for (const qint64 id : ids)
            above += id > lowest ? 1 : 0;
        qsizetype atLowest = count - above;
        kept.reserve(count);
        for (ChatMessage& m : messages) {
            // The counter drops only for messages at the lowest identifier, because the tests
            // before it short-circuit.
            if (m.id > lowest || (m.id == lowest && atLowest-- > 0))
                kept.append(std::move(m));
        }
    }
    messages = std::move(kept);
    if (!page)
        page = ChatHistoryPage();
    page->hasMore = true;
    page->limit = count;
    // A count of zero leaves no message to read from, so oldestId stays as it came.
    if (!messages.isEmpty())
        page->oldestId = std::min_element(messages.cbegin(), messages.cend(), [](const ChatMessage& a, const ChatMessage& b) {
                             return a.id < b.id;
                         })->id;
}

QJsonObject ChatHistoryPage::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("has_more"), hasMore);
    if (oldestId)
        o.insert(QStringLiteral("oldest_id"), *oldestId);
    if (newestId)
        o.insert(QStringLiteral("newest_id"), *newestId);
    if (limit)
        o.insert(QStringLiteral("limit"), *limit);
    return o;
}
