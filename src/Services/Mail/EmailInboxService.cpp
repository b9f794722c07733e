/*
 * Pages through an employee's mail and marks messages read, both at one path: a GET lists, a POST
 * with an action in its query marks. Failures of list reach the caller, while those of markRead
 * end here.
 */
#include "Services/Mail/EmailInboxService.h"

#include "Core/Foundation/Outcome.h"
#include "Net/Http/APIClient.h"

namespace {

const QString inboxPath = QStringLiteral("api/v2/user/email-inbox");

} // namespace

QString EmailInboxService::directionText(Filter filter)
{
    switch (filter) {
    case Filter::incoming:
        return QStringLiteral("in");
    case Filter::outgoing:
        return QStringLiteral("out");
    // Leaves the switch for the shared return, which also covers a value outside the enumerators.
    // Without a default label, compilers can warn when a new enumerator is not handled.
    case Filter::all:
        break;
    }
    return QStringLiteral("all");
}

QCoro::Task<AgentEmailPage> EmailInboxService::list(QString agentId, Filter filter, std::optional<qint64> beforeId,
                                                    CancellationToken cancel) const
{
    QueryItems query{{QStringLiteral("agent_id"), std::move(agentId)},
                     {QStringLiteral("direction"), directionText(filter)},
                     {QStringLiteral("limit"), QString::number(pageSize)}};
    // Without a cursor the key is absent; a cursor of 0 is still sent, since presence is tested
    // and not the value.
    if (beforeId)
        query.append({QStringLiteral("before_id"), QString::number(*beforeId)});
    auto request = m_api->get<AgentEmailPage>(inboxPath, std::move(query), std::move(cancel));
    co_return co_await request;
}

QCoro::Task<void> EmailInboxService::markRead(QList<qint64> ids, CancellationToken cancel) const
{
    // Saves a request that would name no messages.
    if (ids.isEmpty())
        co_return;
    JSONValue::Array list;
    list.reserve(ids.size());
    for (const qint64 id : ids)
        list.append(JSONValue(id));
    JSONObject body{{QStringLiteral("message_ids"), JSONValue(std::move(list))}};
    auto request = m_api->postJSONRaw(inboxPath, QueryItems{{QStringLiteral("action"), QStringLiteral("read")}},
                                      std::move(body), std::move(cancel));
    // The reply and any failure are of no interest: the next page shows what the service holds.
    co_await attempt(std::move(request));
}
