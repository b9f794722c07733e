/*
 * Unwraps the reply and leaves the mandate inside to AgentMandate's own strict reader.
 */
#include "Models/Settings/MandateResponse.h"

#include "Models/Json/StrictJson.h"

#include <QJsonObject>

MandateResponse MandateResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the mandate reply");
    return {StrictJson::optRecord<AgentMandate>(o, u"mandate")};
}
