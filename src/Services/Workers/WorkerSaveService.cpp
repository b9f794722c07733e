#include "Services/Workers/WorkerSaveService.h"

#include "Net/Http/APIClient.h"
#include "Net/Http/PathSegment.h"
#include "Services/Workers/WorkerReplies.h"

namespace {

using WorkerReplies::readObject;

const QString agentsPath = QStringLiteral("api/v2/custom-agents");

} // namespace

QCoro::Task<JSONObject> WorkerSaveService::create(JSONObject body) const
{
    return readObject(m_api->postJSONRaw(agentsPath, std::move(body)));
}

QCoro::Task<JSONObject> WorkerSaveService::dryRun(QString workerId) const
{
    return readObject(m_api->postJSONRaw(agentsPath + QLatin1Char('/') + pathSegment(workerId) + QStringLiteral("/dry-run"),
                                         JSONObject{}));
}

QCoro::Task<void> WorkerSaveService::deploy(QString workerId) const
{
    auto request = m_api->postJSONRaw(agentsPath + QLatin1Char('/') + pathSegment(workerId) + QStringLiteral("/deploy"),
                                      JSONObject{});
    co_await request;
}
