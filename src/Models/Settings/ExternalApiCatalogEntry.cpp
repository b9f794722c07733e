/*
 * Reads one entry of the outside API catalogue, passing the same record name to each read for its
 * errors.
 */
#include "Models/Settings/ExternalApiCatalogEntry.h"

#include "Models/Json/StrictJson.h"

#include <QJsonObject>

namespace {
constexpr QStringView record = u"an outside API";
}

ExternalApiCatalogEntry ExternalApiCatalogEntry::fromJson(const QJsonValue& value)
{
    // Comes before the member reads, so a value that is no object throws before any of them is
    // tried.
    const QJsonObject o = Json::object(value, record);
    ExternalApiCatalogEntry e;
    e.slug = StrictJson::string(o, u"slug", record);
    e.label = StrictJson::string(o, u"label", record);
    e.baseUrl = StrictJson::optString(o, u"base_url", record);
    e.summary = StrictJson::optString(o, u"summary", record);
    e.docsUrl = StrictJson::optString(o, u"docs_url", record);
    e.category = StrictJson::optString(o, u"category", record);
    return e;
}
