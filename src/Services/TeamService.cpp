#include "Services/TeamService.h"

#include "Net/APIClient.h"
#include "Net/PathSegment.h"

TeamService::TeamService(APIClient& api)
    : m_api(&api)
{
}

QString TeamService::teamPath(QStringView slug)
{
    return QStringLiteral("api/v2/teams/") + pathSegment(slug);
}

QCoro::Task<AddMemberResponse> TeamService::addMember(QString slug, QString brief, CancellationToken cancel) const
{
    JSONObject body;
    body.insert(QStringLiteral("brief"), brief);
    return m_api->postJSON<AddMemberResponse>(teamPath(slug) + QStringLiteral("/members"), std::move(body),
                                              addMemberTimeout, std::move(cancel));
}

QCoro::Task<void> TeamService::memberAction(QString slug, QString agentId, QString action,
                                            CancellationToken cancel) const
{
    APIClient* api = m_api;
    JSONObject body;
    body.insert(QStringLiteral("action"), action);
    co_await api->patchJSONRaw(teamPath(slug) + QStringLiteral("/members/") + pathSegment(agentId), std::move(body),
                               cancel);
}
