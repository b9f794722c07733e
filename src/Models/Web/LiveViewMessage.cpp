/*
 * Reads a JSON body as an "expired" or "auth" message and gives nothing for other types or
 * malformed fields.
 */
#include "Models/Web/LiveViewMessage.h"

#include <QJsonObject>

std::optional<LiveViewMessage> LiveViewMessage::read(const QJsonValue& body)
{
    if (!body.isObject())
        return std::nullopt;
    const QJsonObject object = body.toObject();
    const QJsonValue type = object.value(QLatin1String("type"));
    if (object.isEmpty() || !type.isString())
        return std::nullopt;
    if (type.toString() == QLatin1String("expired"))
        return LiveViewMessage{Kind::expired, {}, false};
    if (type.toString() != QLatin1String("auth"))
        return std::nullopt;
    const QJsonValue host = object.value(QLatin1String("hostname"));
    const QJsonValue authenticated = object.value(QLatin1String("authenticated"));
    // The types are tested before converting because `toBool` turns a missing or non-boolean value
    // into false, which would pass for a real "not authenticated".
    if (!host.isString() || !authenticated.isBool())
        return std::nullopt;
    return LiveViewMessage{Kind::auth, host.toString(), authenticated.toBool()};
}
