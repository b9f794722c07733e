#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Chat/Attachment.h"
#include "Models/Chat/ChatHistoryResponse.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Chat/SendResponse.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/MultipartFile.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The chat endpoints of one employee's conversation, under
// "api/v2/custom-agents/<id>/chat". Holds no state besides its client; failures are the
// client's APIError, passed on unchanged (stop and markRead excepted, see below).
class ChatService {
public:
    explicit ChatService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    // GET .../chat. With `since`, the one query item "since" (limit and before ignored);
    // otherwise "before" then "limit", each when given; no query at all with neither. A
    // page of more messages than the limit is cut to its newest ones before it comes back
    // (ChatHistoryPage::keepNewest).
    QCoro::Task<ChatHistoryResponse> history(QString agentId, std::optional<int> limit = std::nullopt,
                                             std::optional<qint64> since = std::nullopt,
                                             std::optional<qint64> before = std::nullopt,
                                             CancellationToken cancel = {});

    // POST .../chat with "mode": "live", "client_request_id", the trimmed "text" when not
    // empty, and "attachments" (their chat payloads) when there are any.
    QCoro::Task<SendResponse> send(QString agentId, QString text, QList<Attachment> attachments,
                                   QString clientRequestId, CancellationToken cancel = {});

    // POST .../chat/stop, with "conversation_id" when not empty. True only when the reply
    // says "stopped": true; a reply that cannot be read gives false. Request failures throw.
    QCoro::Task<bool> stop(QString agentId, QString conversationId, CancellationToken cancel = {});

    // POST .../chat/files as a multipart form; the reply's "files".
    QCoro::Task<QList<Attachment>> uploadFiles(QString agentId, QList<MultipartFile> files,
                                               CancellationToken cancel = {});

    // GET .../chat/step/<stepId in decimal>: the full text of a shortened step.
    QCoro::Task<ChatMessage> expandStep(QString agentId, qint64 stepId, CancellationToken cancel = {});

    // POST .../chat/read with an empty object. Never fails: reply and errors are ignored.
    QCoro::Task<void> markRead(QString agentId, CancellationToken cancel = {});

    // How each request is formed, for callers and tests that need it without sending.
    static QString chatPath(QStringView agentId, QStringView suffix = {});
    static QueryItems historyQuery(std::optional<int> limit, std::optional<qint64> since,
                                   std::optional<qint64> before);
    static JSONObject sendBody(const QString& text, const QList<Attachment>& attachments,
                               const QString& clientRequestId);
    // The "stopped" flag of a stop reply; false for anything that does not read.
    static bool readStopped(const QByteArray& reply);

private:
    APIClient* m_api;
};
