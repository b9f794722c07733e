/*
 * Pairs the "ok" flag with the nested computer state, and hands the inner object to ComputerState
 * in both directions.
 */
#include "Models/Browser/ComputerStateResponse.h"

#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a cloud computer's reply";
}

ComputerStateResponse ComputerStateResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ComputerStateResponse r;
    r.ok = StrictJson::boolean(o, u"ok", record);
    const QJsonValue computer = o.value(u"computer");
    // Missing, null and wrongly typed all fail this one test and give the same error, named after
    // the reply.
    if (!computer.isObject())
        throw StrictJson::mistyped(u"computer", "an object", record);
    r.computer = ComputerState::fromJson(computer);
    return r;
}

QJsonObject ComputerStateResponse::toJson() const
{
    return {{QStringLiteral("ok"), ok}, {QStringLiteral("computer"), computer.toJson()}};
}
