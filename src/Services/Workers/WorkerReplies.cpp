#include "Services/Workers/WorkerReplies.h"

#include "Net/Http/APIClient.h"

namespace WorkerReplies {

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

} // namespace WorkerReplies
