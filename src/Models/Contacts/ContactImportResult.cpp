/*
 * Reads and writes the answer to one chunk of an import. The two counts pass through
 * requiredInteger, which makes the optional integer reader a mandatory one, and the refused rows
 * are handled by the nested Rejected type, whose two keys may both be absent.
 */
#include "Models/Contacts/ContactImportResult.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {

// Throws when the reader finds no number, so that a missing count is not mistaken for the 0 the
// fields start with.
qint64 requiredInteger(const QJsonObject& o, QStringView key, QStringView of)
{
    const std::optional<qint64> n = StrictJson::optInteger(o, key, of);
    if (!n)
        throw StrictJson::mistyped(key, "an integer", of);
    return *n;
}

} // namespace

ContactImportResult::Rejected ContactImportResult::Rejected::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"refused row");
    const QStringView of = u"a refused row";
    return {StrictJson::optInteger(o, u"line", of), StrictJson::optString(o, u"reason", of)};
}

QJsonObject ContactImportResult::Rejected::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("line"), line);
    JsonWrite::optional(o, QStringLiteral("reason"), reason);
    return o;
}

ContactImportResult ContactImportResult::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"import result");
    const QStringView of = u"an import result";
    ContactImportResult r;
    r.created = requiredInteger(o, u"created", of);
    r.updated = requiredInteger(o, u"updated", of);
    r.batchID = StrictJson::string(o, u"batch_id", of);
    r.rejected = StrictJson::optList(o, u"rejected", &Rejected::fromJson, of);
    return r;
}

QJsonObject ContactImportResult::toJson() const
{
    // These three keys are written whatever their value, zero counts included, because fromJson
    // requires them.
    QJsonObject o{{QStringLiteral("created"), created},
                  {QStringLiteral("updated"), updated},
                  {QStringLiteral("batch_id"), batchID}};
    JsonWrite::optional(o, QStringLiteral("rejected"), rejected);
    return o;
}
