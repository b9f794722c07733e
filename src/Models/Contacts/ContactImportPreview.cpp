/*
 * Converts the answer of an import's dry run from and to JSON, key by key. Only the rows are a
 * plain member; the remarks about the file are optionals, which keeps a remark that was not made
 * apart from a zero, a false or an empty list.
 */
#include "Models/Contacts/ContactImportPreview.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

ContactImportPreview ContactImportPreview::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"import preview");
    const QStringView of = u"an import preview";
    ContactImportPreview p;
    // The element reader is JSONValue's own, so the rows stay plain JSON and their columns are not
    // checked here.
    p.rows = StrictJson::list(o.value(QStringLiteral("rows")), u"rows", &JSONValue::fromJson, of);
    p.columns = StrictJson::optStringList(o, u"columns", of);
    p.skipped = StrictJson::optInteger(o, u"skipped", of);
    p.warnings = StrictJson::optStringList(o, u"warnings", of);
    p.total = StrictJson::optInteger(o, u"total", of);
    p.truncated = StrictJson::optBool(o, u"truncated", of);
    p.maxRows = StrictJson::optInteger(o, u"max_rows", of);
    p.delimiter = StrictJson::optString(o, u"delimiter", of);
    p.headerless = StrictJson::optBool(o, u"headerless", of);
    return p;
}

QJsonObject ContactImportPreview::toJson() const
{
    // The rows go in unconditionally, even when the list is empty, because fromJson reads them as
    // a required key.
    QJsonObject o{{QStringLiteral("rows"), JsonWrite::value(rows)}};
    JsonWrite::optional(o, QStringLiteral("columns"), columns);
    JsonWrite::optional(o, QStringLiteral("skipped"), skipped);
    JsonWrite::optional(o, QStringLiteral("warnings"), warnings);
    JsonWrite::optional(o, QStringLiteral("total"), total);
    JsonWrite::optional(o, QStringLiteral("truncated"), truncated);
    JsonWrite::optional(o, QStringLiteral("max_rows"), maxRows);
    JsonWrite::optional(o, QStringLiteral("delimiter"), delimiter);
    JsonWrite::optional(o, QStringLiteral("headerless"), headerless);
    return o;
}
