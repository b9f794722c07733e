#include "Services/Teams/TeamService.h"

#include "Net/Http/APIClient.h"
#include "Net/Http/PathSegment.h"

TeamService::TeamService(APIClient& api, double addMemberTimeout)
    : m_api(&api)
    , m_addMemberTimeout(addMemberTimeout)
{
}

QString TeamService::teamPath(QStringView slug)
{
    return QStringLiteral("api/v2/teams/") + pathSegment(slug);
}

TeamPatchResponse TeamService::readPatchReply(const QByteArray& body)
{
    if (body.trimmed().isEmpty())
        return TeamPatchResponse{};
    return APIClient::decode<TeamPatchResponse>(body);
}

JSONObject TeamService::reviewerBody(const QString& handle)
{
    return {{QStringLiteral("reviewer_handle"), JSONValue(handle)}};
}

JSONObject TeamService::handoffDepthBody(qint64 depth)
{
    return {{QStringLiteral("handoff_depth"), JSONValue(depth)}};
}

JSONObject TeamService::loopBody(const LoopToolConfig& loop)
{
    return {
        {QStringLiteral("loop_mode"), JSONValue(loop.enabled)},
        {QStringLiteral("loop_max_iterations"), JSONValue(loop.iterations)},
        {QStringLiteral("loop_max_tokens"), JSONValue(loop.maxTokens)},
        {QStringLiteral("loop_max_cost_usd"), JSONValue(loop.maxCostUsd)},
        {QStringLiteral("loop_quality_threshold"), JSONValue(loop.quality)},
        {QStringLiteral("loop_stop_on_no_improvement"), JSONValue(loop.stopOnNoImprove)},
    };
}

JSONObject TeamService::budgetBody(double usd)
{
    return {{QStringLiteral("budget_usd_month"), JSONValue(usd)}};
}

QCoro::Task<TeamPatchResponse> TeamService::patch(QString slug, JSONObject body, CancellationToken cancel) const
{
    auto request = m_api->patchJSONRaw(teamPath(slug), std::move(body), cancel);
    QByteArray reply = co_await request;
    co_return co_await APIClient::readInBackground(std::move(reply), &TeamService::readPatchReply, cancel);
}

QCoro::Task<TeamUsageResponse> TeamService::usage(QString slug, CancellationToken cancel) const
{
    return m_api->get<TeamUsageResponse>(teamPath(slug) + QStringLiteral("/usage"), {}, std::move(cancel));
}

QCoro::Task<AddMemberResponse> TeamService::addMember(QString slug, QString brief, CancellationToken cancel) const
{
    JSONObject body;
    body.insert(QStringLiteral("brief"), brief);
    return m_api->postJSON<AddMemberResponse>(teamPath(slug) + QStringLiteral("/members"), std::move(body),
                                              m_addMemberTimeout, std::move(cancel));
}

QCoro::Task<void> TeamService::memberAction(QString slug, QString agentId, QString action,
                                            CancellationToken cancel) const
{
    JSONObject body;
    body.insert(QStringLiteral("action"), action);
    auto request = m_api->patchJSONRaw(teamPath(slug) + QStringLiteral("/members/") + pathSegment(agentId),
                                       std::move(body), std::move(cancel));
    co_await request;
}
