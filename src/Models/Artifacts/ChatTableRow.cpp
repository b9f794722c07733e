/*
 * Reads and writes one table row. The identifier must pass the strict reader, while the cells are
 * copied key by key through JSONValue, with no check against the table's columns.
 */
#include "Models/Artifacts/ChatTableRow.h"

#include "Models/Json/StrictJson.h"

#include <QJsonObject>

namespace {
constexpr QStringView record = u"a table row";
}

ChatTableRow ChatTableRow::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ChatTableRow row;
    row.id = StrictJson::string(o, u"id", record);
    const QJsonValue data = o.value(u"data");
    // A missing or null "data" is not an object either and fails here; toObject() alone would turn
    // both into an empty object and the row would pass as blank.
    if (!data.isObject())
        throw StrictJson::mistyped(u"data", "an object", record);
    const QJsonObject cells = data.toObject();
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it)
        row.data.insert(it.key(), JSONValue::fromJson(it.value()));
    return row;
}

QJsonValue ChatTableRow::toJson() const
{
    QJsonObject cells;
    for (auto it = data.constBegin(); it != data.constEnd(); ++it)
        cells.insert(it.key(), it.value().toJson());
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("data"), cells}};
}
