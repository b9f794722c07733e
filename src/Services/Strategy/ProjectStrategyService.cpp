/*
 * Reads a project's strategy and posts the owner's answer to a proposal, all at one path built
 * from the encoded slug. Accepting and dismissing differ only in the action text and the time
 * allowed; both hand over to one private method that builds the body and sends it. Each call
 * yields a full state, so a caller can replace what it holds.
 */
#include "Services/Strategy/ProjectStrategyService.h"

#include "Net/Http/APIClient.h"
#include "Net/Http/PathSegment.h"

namespace {

QString strategyPath(QStringView slug)
{
    return QStringLiteral("api/v2/projects/") + pathSegment(slug) + QStringLiteral("/strategy");
}

} // namespace

QCoro::Task<ProjectStrategyState> ProjectStrategyService::state(QString slug, CancellationToken cancel) const
{
    auto request = m_api->get<ProjectStrategyState>(strategyPath(slug), QueryItems(), std::move(cancel));
    co_return co_await request;
}

QCoro::Task<ProjectStrategyState> ProjectStrategyService::accept(QString slug, QString proposalId,
                                                                 CancellationToken cancel) const
{
    // Returns the task of answer() without awaiting it, so this is a plain function, not a
    // coroutine; the arguments move on into the parameters of answer(), whose coroutine keeps them
    // while the request runs.
    return answer(std::move(slug), QStringLiteral("accept"), std::move(proposalId), acceptTimeout, std::move(cancel));
}

QCoro::Task<ProjectStrategyState> ProjectStrategyService::dismiss(QString slug, QString proposalId,
                                                                  CancellationToken cancel) const
{
    return answer(std::move(slug), QStringLiteral("dismiss"), std::move(proposalId), dismissTimeout,
                  std::move(cancel));
}

QCoro::Task<ProjectStrategyState> ProjectStrategyService::answer(QString slug, QString action, QString proposalId,
                                                                 double timeout, CancellationToken cancel) const
{
    JSONObject body{{QStringLiteral("action"), std::move(action)}, {QStringLiteral("proposal_id"), std::move(proposalId)}};
    auto request = m_api->postJSON<ProjectStrategyState>(strategyPath(slug), std::move(body), timeout, std::move(cancel));
    co_return co_await request;
}
