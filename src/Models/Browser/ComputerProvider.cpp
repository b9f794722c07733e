/*
 * Converts one selectable browser engine between JSON and the record; ComputerState uses it for
 * each entry of its engine list.
 */
#include "Models/Browser/ComputerProvider.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a browser engine";
}

ComputerProvider ComputerProvider::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ComputerProvider p;
    p.id = StrictJson::string(o, u"id", record);
    p.label = StrictJson::string(o, u"label", record);
    p.configured = StrictJson::boolean(o, u"configured", record);
    // The key is in camel case, unlike the underscored keys of the computer state around it, and
    // must stay the same in toJson.
    p.residentialProxy = StrictJson::optBool(o, u"residentialProxy", record);
    return p;
}

QJsonObject ComputerProvider::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id}, {QStringLiteral("label"), label}, {QStringLiteral("configured"), configured}};
    JsonWrite::optional(o, QStringLiteral("residentialProxy"), residentialProxy);
    return o;
}
