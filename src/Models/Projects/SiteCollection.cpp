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
    c.status = Json::optString(o, u"status").value_or(QStringLiteral("inactive"));
    c.tableID = identifier(o.value(u"table_id"));
    c.tableName = Json::optString(o, u"table_name");
    try {
        for (const QJsonValue& item : o.value(u"columns").toArray())
            c.columns.append(Column::fromJson(item));
    } catch (const DecodeError&) {
        c.columns.clear();
    }
    c.receivedCount = std::max<qint64>(0, LooseNumber::toInt(o, u"received_count").value_or(0));
    c.lastReceivedAt = Json::optString(o, u"last_received_at");
    return c;
}

QJsonObject SiteCollection::toJson() const
{
    QJsonArray columnList;
    for (const Column& column : columns)
        columnList.append(column.toJson());
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("collection"), collection},
                  {QStringLiteral("status"), status},
                  {QStringLiteral("columns"), columnList},
                  {QStringLiteral("received_count"), receivedCount}};
    if (tableID)
        o.insert(QStringLiteral("table_id"), *tableID);
    if (tableName)
        o.insert(QStringLiteral("table_name"), *tableName);
    if (lastReceivedAt)
        o.insert(QStringLiteral("last_received_at"), *lastReceivedAt);
    return o;
}

SiteCollection::Column SiteCollection::Column::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a site collection's column");
    return {Json::string(o, u"id"), Json::string(o, u"name"), Json::string(o, u"type")};
}

QJsonObject SiteCollection::Column::toJson() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("type"), type}};
}
