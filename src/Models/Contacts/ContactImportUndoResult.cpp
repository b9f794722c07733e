/*
 * Reads and writes the single count of an undone import. It stays optional, so a reply without a
 * count is not shown as 0 archived contacts.
 */
#include "Models/Contacts/ContactImportUndoResult.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

ContactImportUndoResult ContactImportUndoResult::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"import undo");
    return {StrictJson::optInteger(o, u"archived", u"an import undo")};
}

QJsonObject ContactImportUndoResult::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("archived"), archived);
    return o;
}
