#include "Models/Projects/SiteCollection.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/LooseNumber.h"

#include <QJsonArray>

namespace {

// A text identifier, or a JSON integer written with every digit.
std::optional<QString> identifier(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble() && value.toVariant().typeId() == QMetaType::LongLong)
        return QString::number(value.toInteger());
    return std::nullopt;
}

} // namespace

SiteCollection SiteCollection::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a site collection");
    const std::optional<QString> id = identifier(o.value(u"id"));
    if (!id)
        throw DecodeError(QStringLiteral("a site collection without an id"));
    SiteCollection c;
    c.id = *id;
    c.collection = Json::stringOr(o, u"collection");
    c.status = Json::stringOr(o, u"status");
    c.tableID = identifier(o.value(u"table_id"));
    c.tableName = Json::optString(o, u"table_name");
    const QJsonArray columns = o.value(u"columns").toArray();
    for (const QJsonValue& item : columns) {
        if (!item.isObject())
            continue;
        const QJsonObject column = item.toObject();
        const std::optional<QString> columnID = identifier(column.value(u"id"));
        if (!columnID)
            continue;
        c.columns.append({*columnID, Json::stringOr(column, u"name"), Json::stringOr(column, u"type")});
    }
    c.receivedCount = std::max<qint64>(0, LooseNumber::toInt(o, u"received_count").value_or(0));
    c.lastReceivedAt = Json::optString(o, u"last_received_at");
    return c;
}
