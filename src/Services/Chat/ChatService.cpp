#include "Services/Chat/ChatService.h"

#include "Models/Chat/FilesUploadResponse.h"
#include "Net/Http/PathSegment.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

QString ChatService::chatPath(QStringView agentId, QStringView suffix)
{
    return QStringLiteral("api/v2/custom-agents/") + pathSegment(agentId) + QStringLiteral("/chat")
        + suffix.toString();
}

QueryItems ChatService::historyQuery(std::optional<int> limit, std::optional<qint64> since,
                                     std::optional<qint64> before)
{
    if (since)
        return {{QStringLiteral("since"), QString::number(*since)}};
    QueryItems query;
    if (before)
        query.append({QStringLiteral("before"), QString::number(*before)});
    if (limit)
        query.append({QStringLiteral("limit"), QString::number(*limit)});
    return query;
}

JSONObject ChatService::sendBody(const QString& text, const QList<Attachment>& attachments,
                                 const QString& clientRequestId)
{
    JSONObject body;
    body.insert(QStringLiteral("mode"), QStringLiteral("live"));
    body.insert(QStringLiteral("client_request_id"), clientRequestId);
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty())
        body.insert(QStringLiteral("text"), trimmed);
    if (!attachments.isEmpty())
        body.insert(QStringLiteral("attachments"), Attachment::chatPayloads(attachments));
    return body;
}

bool ChatService::readStopped(const QByteArray& reply)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(reply, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonValue stopped = doc.object().value(QLatin1String("stopped"));
    return stopped.isBool() && stopped.toBool();
}

QCoro::Task<ChatHistoryResponse> ChatService::history(QString agentId, std::optional<int> limit,
                                                      std::optional<qint64> since, std::optional<qint64> before,
                                                      CancellationToken cancel)
{
    // A page asked for with a limit is cut to it; a read since an id is not limited.
    const qsizetype most = limit && !since ? *limit : -1;
    auto request = m_api->getTrimmed<ChatHistoryResponse>(
        chatPath(agentId), historyQuery(limit, since, before),
        [most](ChatHistoryResponse& reply) { ChatHistoryPage::keepNewest(reply.messages, reply.page, most); }, cancel);
    co_return co_await request;
}

QCoro::Task<SendResponse> ChatService::send(QString agentId, QString text, QList<Attachment> attachments,
                                            QString clientRequestId, CancellationToken cancel)
{
    co_return co_await m_api->postJSON<SendResponse>(chatPath(agentId), sendBody(text, attachments, clientRequestId),
                                                     std::nullopt, cancel);
}

QCoro::Task<bool> ChatService::stop(QString agentId, QString conversationId, CancellationToken cancel)
{
    JSONObject body;
    if (!conversationId.isEmpty())
        body.insert(QStringLiteral("conversation_id"), conversationId);
    QByteArray reply = co_await m_api->postJSONRaw(chatPath(agentId, u"/stop"), body, cancel);
    co_return co_await APIClient::readInBackground(std::move(reply), &ChatService::readStopped, cancel);
}

QCoro::Task<QList<Attachment>> ChatService::uploadFiles(QString agentId, QList<MultipartFile> files,
                                                        CancellationToken cancel)
{
    const FilesUploadResponse reply =
        co_await m_api->postMultipart<FilesUploadResponse>(chatPath(agentId, u"/files"), std::move(files), cancel);
    co_return reply.files;
}

QCoro::Task<ChatMessage> ChatService::expandStep(QString agentId, qint64 stepId, CancellationToken cancel)
{
    co_return co_await m_api->get<ChatMessage>(chatPath(agentId, u"/step/") + QString::number(stepId), {}, cancel);
}

QCoro::Task<void> ChatService::markRead(QString agentId, CancellationToken cancel)
{
    try {
        co_await m_api->postJSONRaw(chatPath(agentId, u"/read"), JSONObject{}, cancel);
    } catch (const std::exception&) {
        // Read marking is best effort: the next one catches up.
    }
}
