/*
 * Decodes and encodes one delivered batch of table rows with the table's total, leaving the
 * content of each row to ChatTableRow.
 */
#include "Models/Artifacts/ChatTableRowsResponse.h"

#include "Models/Json/StrictJson.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
constexpr QStringView record = u"a table's rows";
}

ChatTableRowsResponse ChatTableRowsResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ChatTableRowsResponse r;
    r.rows = StrictJson::list(o.value(u"rows"), u"rows", &ChatTableRow::fromJson, record);
    // The total is read by itself and not compared with the list: 50 rows may come with a total of
    // 1200. A total that is no whole number fails the reply, as 0 would claim an empty table.
    const std::optional<qint64> total = Json::toInteger(o.value(u"total"));
    if (!total)
        throw StrictJson::mistyped(u"total", "a whole number", record);
    r.total = *total;
    return r;
}

QJsonValue ChatTableRowsResponse::toJson() const
{
    QJsonArray list;
    for (const ChatTableRow& row : rows)
        list.append(row.toJson());
    return QJsonObject{{QStringLiteral("rows"), list}, {QStringLiteral("total"), total}};
}
