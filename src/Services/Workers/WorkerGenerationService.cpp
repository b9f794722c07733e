#include "Services/Workers/WorkerGenerationService.h"

#include "Net/Http/APIClient.h"
#include "Net/Http/PathSegment.h"

namespace {

const QString jobsPath = QStringLiteral("api/v2/custom-agents/jobs/");

// A reply read as an object; anything else (not JSON, a list, a scalar) as an empty one.
JSONObject objectOf(const QByteArray& body)
{
    try {
        const JSONValue value = JSONValue::parse(body);
        if (const JSONObject* object = value.objectValue())
            return *object;
    } catch (...) {
    }
    return {};
}

QCoro::Task<JSONObject> readObject(QCoro::Task<QByteArray> request, CancellationToken cancel)
{
    QByteArray body = co_await std::move(request);
    auto reading = APIClient::readInBackground(std::move(body), &objectOf, std::move(cancel));
    co_return co_await reading;
}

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
