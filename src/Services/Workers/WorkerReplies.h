#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"

#include <QByteArray>
#include <QCoroTask>

// The worker services' replies, read off the main thread as an object; anything else (not
// JSON, a list, a scalar) as an empty one.
namespace WorkerReplies {

JSONObject objectOf(const QByteArray& body);
QCoro::Task<JSONObject> readObject(QCoro::Task<QByteArray> request, CancellationToken cancel = {});

} // namespace WorkerReplies
