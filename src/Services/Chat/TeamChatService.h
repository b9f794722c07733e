#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Chat/Attachment.h"
#include "Models/Chat/TeamChatResponse.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// The client of a team's conversation with its orchestrator, under
// "api/v2/orchestrator-chat/<slug>". Holds its client and nothing else; each operation
// is one request, never retried. The slug goes into the path as one encoded segment.
class TeamChatService {
public:
    explicit TeamChatService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    // GET the page; query "before" (when given) then "limit" (when given). A page of more
    // messages than the limit is cut to its newest ones before it comes back.
    QCoro::Task<TeamChatResponse> load(QString slug, std::optional<int> limit = std::nullopt,
                                       std::optional<qint64> before = std::nullopt, CancellationToken cancel = {});

    // POST {"text": text} (unchanged, also when empty) with "attachments" (their chat
    // payloads, in order) only when there are any. The reply body is not read.
    QCoro::Task<void> send(QString slug, QString text, QList<Attachment> attachments, CancellationToken cancel = {});

    // POST ".../read" with an empty object. Never fails: reply and errors are ignored.
    QCoro::Task<void> markRead(QString slug, CancellationToken cancel = {});

    static QString chatPath(QStringView slug, QStringView suffix = {});
    static QueryItems loadQuery(std::optional<int> limit, std::optional<qint64> before);
    static JSONObject sendBody(const QString& text, const QList<Attachment>& attachments);

private:
    APIClient* m_api;
};
