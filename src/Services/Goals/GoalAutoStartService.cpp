#include "Services/Goals/GoalAutoStartService.h"

#include "Net/Http/PathSegment.h"

QString GoalAutoStartService::path(QStringView slug)
{
    return QStringLiteral("api/v2/projects/") + pathSegment(slug) + QStringLiteral("/goals/auto-start");
}

QString GoalAutoStartService::dialoguePath(QStringView slug, QStringView requestID)
{
    return path(slug) + QLatin1Char('/') + pathSegment(requestID);
}

JSONObject GoalAutoStartService::startBody(const QString& objective, const QString& clientRequestID)
{
    return {{QStringLiteral("objective"), objective.trimmed()},
            {QStringLiteral("client_request_id"), clientRequestID}};
}

QCoro::Task<GoalAutoStart> GoalAutoStartService::start(QString slug, QString objective, QString clientRequestID,
                                                       CancellationToken cancel) const
{
    auto request = m_api->postJSON<GoalAutoStart>(path(slug), startBody(objective, clientRequestID), m_workTimeout,
                                                  cancel);
    co_return co_await request;
}

QCoro::Task<GoalAutoStart> GoalAutoStartService::answer(QString slug, QString requestID, QString answer,
                                                        CancellationToken cancel) const
{
    auto request = m_api->postJSON<GoalAutoStart>(dialoguePath(slug, requestID) + QStringLiteral("/answer"),
                                                  JSONObject{{QStringLiteral("answer"), answer.trimmed()}},
                                                  m_workTimeout, cancel);
    co_return co_await request;
}

QCoro::Task<GoalAutoStart> GoalAutoStartService::state(QString slug, QString requestID, CancellationToken cancel) const
{
    auto request = m_api->get<GoalAutoStart>(dialoguePath(slug, requestID), {}, cancel);
    co_return co_await request;
}

QCoro::Task<GoalAutoStart> GoalAutoStartService::resume(QString slug, QString requestID, CancellationToken cancel) const
{
    auto request = m_api->postJSON<GoalAutoStart>(dialoguePath(slug, requestID) + QStringLiteral("/resume"), JSONObject{},
                                                  m_workTimeout, cancel);
    co_return co_await request;
}

QCoro::Task<void> GoalAutoStartService::cancel(QString slug, QString requestID, CancellationToken cancel) const
{
    auto request = m_api->deleteRaw(dialoguePath(slug, requestID), {}, cancel);
    co_await request;
}
