#include "Services/Workers/WorkerGenerationService.h"

#include "Net/Http/APIClient.h"
#include "Net/Http/PathSegment.h"
#include "Services/Workers/WorkerReplies.h"

namespace {

using WorkerReplies::readObject;

const QString jobsPath = QStringLiteral("api/v2/custom-agents/jobs/");

} // namespace

QCoro::Task<JSONObject> WorkerGenerationService::generate(QString description, QString sessionId,
                                                          CancellationToken cancel) const
{
    JSONObject body{{QStringLiteral("description"), std::move(description)},
                    {QStringLiteral("agent_type"), QStringLiteral("worker")},
                    {QStringLiteral("forceReady"), true},
                    {QStringLiteral("generation_session_id"), std::move(sessionId)}};
    return readObject(m_api->postJSONRaw(QStringLiteral("api/v2/custom-agents/generate"), std::move(body), cancel), cancel);
}

QCoro::Task<JSONObject> WorkerGenerationService::revise(JSONObject body, CancellationToken cancel) const
{
    return readObject(m_api->postJSONRaw(QStringLiteral("api/v2/custom-agents/revise-draft"), std::move(body), cancel),
                      cancel);
}

QCoro::Task<JSONObject> WorkerGenerationService::job(QString jobId, CancellationToken cancel) const
{
    return readObject(m_api->getRaw(jobsPath + pathSegment(jobId), {}, cancel), cancel);
}

QCoro::Task<void> WorkerGenerationService::abort(QString jobId) const
{
    try {
        auto request = m_api->postJSONRaw(jobsPath + pathSegment(jobId) + QStringLiteral("/abort"), JSONObject{});
        co_await request;
    } catch (...) {
    }
}
