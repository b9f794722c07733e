#include "Services/Workers/WorkerRunService.h"

#include "Core/Foundation/JSONValue.h"
#include "Models/Json/JsonDecode.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/PathSegment.h"

#include <QSet>

namespace {

// One run as the run list gives it.
struct Run {
    QString id;
    std::optional<QString> customAgentId;
    std::optional<QString> status;
};

QList<Run> decodeRuns(const QByteArray& body)
{
    const QJsonObject root = Json::object(Json::parseDocument(body), u"the run list");
    const QJsonValue runs = root.value(u"runs");
    if (!runs.isArray())
        throw DecodeError(QStringLiteral("the run list has no \"runs\""));
    QList<Run> out;
    for (const QJsonValue& item : runs.toArray()) {
        const QJsonObject o = Json::object(item, u"a run");
        Run run;
        run.id = Json::string(o, u"id");
        for (const auto& [key, field] : {std::pair{u"custom_agent_id", &run.customAgentId}, {u"status", &run.status}}) {
            const QJsonValue v = o.value(key);
            if (v.isString())
                *field = v.toString();
            else if (!v.isUndefined() && !v.isNull())
                throw DecodeError(QStringLiteral("a run has a mistyped member"));
        }
        out.append(run);
    }
    return out;
}

// The worker's newest runs, read off the main thread. The client is passed by value: the
// service that asked may be gone when the reply comes.
QCoro::Task<QList<Run>> runsOf(APIClient* api, QString agentId, CancellationToken cancel)
{
    auto request = api->getRaw(QStringLiteral("api/v2/workflow-runs"),
                               {{QStringLiteral("agent_id"), agentId}, {QStringLiteral("limit"), QStringLiteral("50")}},
                               cancel);
    QByteArray body = co_await request;
    co_return co_await APIClient::readInBackground(std::move(body), &decodeRuns, cancel);
}

QCoro::Task<std::optional<QString>> firstActive(APIClient* api, QString agentId, CancellationToken cancel)
{
    auto request = runsOf(api, agentId, std::move(cancel));
    const QList<Run> runs = co_await request;
    for (const Run& run : runs)
        if (run.customAgentId == agentId && !WorkerRunService::isFinishedStatus(run.status.value_or(QString())))
            co_return run.id;
    co_return std::nullopt;
}

QCoro::Task<void> cancelRun(APIClient* api, QString runId, CancellationToken cancel)
{
    const QString path = QStringLiteral("api/v2/workflow-runs/") + pathSegment(runId) + QStringLiteral("/cancel");
    auto request = api->postJSONRaw(path, JSONObject(), std::move(cancel));
    co_await request;
}

} // namespace

QCoro::Task<std::optional<QString>> WorkerRunService::activeRun(QString agentId, CancellationToken cancel) const
{
    return firstActive(m_api, std::move(agentId), std::move(cancel));
}

QCoro::Task<void> WorkerRunService::cancel(QString runId, CancellationToken cancel) const
{
    return cancelRun(m_api, std::move(runId), std::move(cancel));
}

bool WorkerRunService::isFinishedStatus(const QString& status)
{
    static const QSet<QString> finished{
        QStringLiteral("success"),   QStringLiteral("error"), QStringLiteral("cancelled"),
        QStringLiteral("canceled"),  QStringLiteral("completed"), QStringLiteral("done"),
        QStringLiteral("succeeded"), QStringLiteral("failed"),
    };
    return finished.contains(status.toLower());
}
