#include "Services/Goals/GoalProposalService.h"

#include "Net/Http/PathSegment.h"

QString GoalProposalService::path(QStringView slug)
{
    return QStringLiteral("api/v2/projects/") + pathSegment(slug) + QStringLiteral("/goals/proposals");
}

JSONObject GoalProposalService::acceptBody(const QString& proposalID, const QString& objective)
{
    JSONObject body{{QStringLiteral("proposal_id"), proposalID}, {QStringLiteral("decision"), QStringLiteral("accepted")}};
    const QString trimmed = objective.trimmed();
    if (!trimmed.isEmpty())
        body.insert(QStringLiteral("objective"), trimmed);
    return body;
}

JSONObject GoalProposalService::dismissBody(const QString& proposalID)
{
    return {{QStringLiteral("proposal_id"), proposalID}, {QStringLiteral("decision"), QStringLiteral("dismissed")}};
}

QCoro::Task<GoalProposalsState> GoalProposalService::proposals(QString slug, CancellationToken cancel) const
{
    auto request = m_api->get<GoalProposalsState>(path(slug), {}, cancel);
    co_return co_await request;
}

QCoro::Task<void> GoalProposalService::accept(QString slug, QString proposalID, QString objective,
                                              CancellationToken cancel) const
{
    auto posting = m_api->postJSONRaw(path(slug), acceptBody(proposalID, objective), cancel);
    co_await posting;
}

QCoro::Task<void> GoalProposalService::dismiss(QString slug, QString proposalID, CancellationToken cancel) const
{
    auto posting = m_api->postJSONRaw(path(slug), dismissBody(proposalID), cancel);
    co_await posting;
}
