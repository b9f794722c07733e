/*
 * Maps the detail answer to a contact and its optional history and back, leaving the nested
 * records to their own readers and writers.
 */
#include "Models/Contacts/ContactDetail.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

ContactDetail ContactDetail::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"contact detail");
    ContactDetail d;
    // For a missing key value() gives an undefined value, so refusing it is left to CrmContact's
    // reader.
    d.contact = CrmContact::fromJson(o.value(QStringLiteral("contact")));
    d.activities = StrictJson::optList(o, u"activities", &CrmContactActivity::fromJson, u"a contact detail");
    return d;
}

QJsonObject ContactDetail::toJson() const
{
    QJsonObject o{{QStringLiteral("contact"), contact.toJson()}};
    JsonWrite::optional(o, QStringLiteral("activities"), activities);
    return o;
}
