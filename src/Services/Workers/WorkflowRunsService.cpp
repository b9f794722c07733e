#include "Services/Workers/WorkflowRunsService.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/StrictJson.h"
#include "Net/Http/APIClient.h"

namespace {

struct RunsReply {
    QList<WorkflowRun> runs;

    static RunsReply fromJson(const QJsonValue& value)
    {
        const QJsonObject o = Json::object(value, u"the runs");
        return {StrictJson::list(o.value(u"runs"), u"runs", &WorkflowRun::fromJson)};
    }
};

} // namespace

QCoro::Task<QList<WorkflowRun>> WorkflowRunsService::list(QString agentId, int limit, CancellationToken cancel) const
{
    const QueryItems query{{QStringLiteral("agent_id"), agentId}, {QStringLiteral("limit"), QString::number(limit)}};
    auto request = m_api->get<RunsReply>(QStringLiteral("api/v2/workflow-runs"), query, std::move(cancel));
    const RunsReply reply = co_await request;
    QList<WorkflowRun> own;
    for (const WorkflowRun& run : reply.runs)
        if (run.customAgentId == agentId)
            own << run;
    co_return own;
}
