#pragma once

#include "Net/Http/JSONValue.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/Cancellation.h"

#include <QCoroTask>
#include <QString>

// The owner's decisions on what an employee remembered, under
// "api/v2/custom-agents/<id>/memory/". Each posts the chat message's identifier (every
// digit) with "workspace_scope": "agent"; the replies are not read. Holds its client and
// nothing else; failures are the client's APIError, unchanged.
class MemoryService {
public:
    explicit MemoryService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    // ".../memory/undo": takes back what the message reported as written.
    QCoro::Task<void> undoMemoryWrite(QString agentId, qint64 messageId, CancellationToken cancel = {});
    // ".../memory/promote" with "choice" ("promote" or "dismiss").
    QCoro::Task<void> decideMemoryPromotion(QString agentId, qint64 messageId, QString choice,
                                            CancellationToken cancel = {});
    // ".../memory/resolve" with "choice" ("keep_new", "restore_old" or "keep_both").
    QCoro::Task<void> resolveMemoryConflict(QString agentId, qint64 messageId, QString choice,
                                            CancellationToken cancel = {});

    static QString memoryPath(QStringView agentId, QStringView action);
    static JSONObject decisionBody(qint64 messageId, const std::optional<QString>& choice);

private:
    QCoro::Task<void> post(QString agentId, QString action, qint64 messageId, std::optional<QString> choice,
                           CancellationToken cancel);

    APIClient* m_api;
};
