#include "Services/Chat/TeamChatService.h"

#include "Net/Http/PathSegment.h"

QString TeamChatService::chatPath(QStringView slug, QStringView suffix)
{
    return QStringLiteral("api/v2/orchestrator-chat/") + pathSegment(slug) + suffix.toString();
}

QueryItems TeamChatService::loadQuery(std::optional<int> limit, std::optional<qint64> before)
{
    QueryItems query;
    if (before)
        query.append({QStringLiteral("before"), QString::number(*before)});
    if (limit)
        query.append({QStringLiteral("limit"), QString::number(*limit)});
    return query;
}

JSONObject TeamChatService::sendBody(const QString& text, const QList<Attachment>& attachments)
{
    JSONObject body;
    body.insert(QStringLiteral("text"), text);
    if (!attachments.isEmpty())
        body.insert(QStringLiteral("attachments"), Attachment::chatPayloads(attachments));
    return body;
}

QCoro::Task<TeamChatResponse> TeamChatService::load(QString slug, std::optional<int> limit,
                                                    std::optional<qint64> before, CancellationToken cancel)
{
    const qsizetype most = limit ? *limit : -1;
    auto request = m_api->getTrimmed<TeamChatResponse>(
        chatPath(slug), loadQuery(limit, before),
        [most](TeamChatResponse& reply) { ChatHistoryPage::keepNewest(reply.messages, reply.page, most); }, cancel);
    co_return co_await request;
}

QCoro::Task<void> TeamChatService::send(QString slug, QString text, QList<Attachment> attachments,
                                        CancellationToken cancel)
{
    auto request = m_api->postJSONRaw(chatPath(slug), sendBody(text, attachments), cancel);
    co_await request;
}

QCoro::Task<void> TeamChatService::markRead(QString slug, CancellationToken cancel)
{
    try {
        auto request = m_api->postJSONRaw(chatPath(slug, u"/read"), JSONObject{}, cancel);
        co_await request;
    } catch (const std::exception&) {
        // Read marking is best effort: the next one catches up.
    }
}
