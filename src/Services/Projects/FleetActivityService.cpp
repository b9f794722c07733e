#include "Services/Projects/FleetActivityService.h"

#include "Services/Projects/ProjectService.h"

QCoro::Task<FleetActivityState> FleetActivityService::project(QString slug, CancellationToken cancel) const
{
    auto request = m_api->get<FleetActivityState>(ProjectService::projectPath(slug) + QStringLiteral("/activity"),
                                                  QueryItems(), std::move(cancel));
    const FleetActivityState reply = co_await request;
    co_return reply;
}

QCoro::Task<FleetActivityState> FleetActivityService::fleet(CancellationToken cancel) const
{
    auto request = m_api->get<FleetActivityState>(QStringLiteral("api/v2/custom-agents/activity"), QueryItems(),
                                                  std::move(cancel));
    const FleetActivityState reply = co_await request;
    co_return reply;
}
