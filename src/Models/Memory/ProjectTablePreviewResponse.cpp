/*
 * Decodes a table preview; keepAtMost is a separate step that fromJson does not run.
 */
#include "Models/Memory/ProjectTablePreviewResponse.h"

#include "Models/Json/KeepFirst.h"
#include "Models/Json/StrictJson.h"

#include <algorithm>

namespace {
constexpr QStringView record = u"the table's rows";
}

ProjectTablePreviewResponse ProjectTablePreviewResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectTablePreviewResponse r;
    // Tested first, so a missing or null table is reported as a field of this reply.
    if (!o.value(u"table").isObject())
        throw StrictJson::mistyped(u"table", "an object", record);
    r.table = ProjectKnowledgeTable::fromJson(o.value(u"table"));
    r.rows = StrictJson::list(o.value(u"rows"), u"rows", &ProjectTablePreviewRow::fromJson, record);
    r.total = Json::integer(o, u"total");
    r.limit = Json::integer(o, u"limit");
    return r;
}

void ProjectTablePreviewResponse::keepAtMost(qsizetype rowCount, qsizetype columnCount)
{
    // Must precede the cut, while rows still has what came: 120 rows with a total of 100 and a
    // rowCount of 50 give total 120, then 50 rows.
    total = std::max(total, qint64(rows.size()));
    limit = std::min(limit, qint64(rowCount));
    Json::keepFirst(rows, rowCount);
    Json::keepFirst(table.columns, columnCount);
}
