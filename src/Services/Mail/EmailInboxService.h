#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Mail/AgentEmailPage.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class APIClient;

// An employee's mailbox on the service: a page of its mail, newest first, and marking
// messages read. The page's failures are the client's, unchanged; marking read never fails.
class EmailInboxService {
public:
    // Which direction a page holds.
    enum class Filter { all, incoming, outgoing };

    static constexpr int pageSize = 30;

    explicit EmailInboxService(APIClient& api) : m_api(&api) {}

    // The text sent as "direction": "all", "in", "out".
    static QString directionText(Filter filter);

    // GET "api/v2/user/email-inbox" with "agent_id", "direction", "limit"=30 and, only with a
    // cursor, "before_id", in that order.
    QCoro::Task<AgentEmailPage> list(QString agentId, Filter filter, std::optional<qint64> beforeId = std::nullopt,
                                     CancellationToken cancel = {}) const;
    // POST "api/v2/user/email-inbox?action=read" with {"message_ids": [...]} as whole JSON
    // numbers in the given order; nothing for an empty list. Every failure is swallowed.
    QCoro::Task<void> markRead(QList<qint64> ids, CancellationToken cancel = {}) const;

private:
    APIClient* m_api;
};
