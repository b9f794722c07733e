/*
 * Turns a contacts page into JSON and back. Each element of "contacts" goes through
 * CrmContact::fromJson, which is lenient about everything but the id, so strictness applies to the
 * page's own members and to that one key.
 */
#include "Models/Contacts/ContactsPage.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

ContactsPage ContactsPage::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"contacts page");
    const QStringView of = u"a contacts page";
    ContactsPage page;
    // The value is taken raw, so a missing "contacts" arrives as undefined and is refused by the
    // strict list reader.
    page.contacts = StrictJson::list(o.value(QStringLiteral("contacts")), u"contacts", &CrmContact::fromJson, of);
    page.total = StrictJson::optInteger(o, u"total", of);
    page.nextCursor = StrictJson::optString(o, u"next_cursor", of);
    page.workspaceKind = StrictJson::optString(o, u"workspace_kind", of);
    return page;
}

QJsonObject ContactsPage::toJson() const
{
    QJsonObject o{{QStringLiteral("contacts"), JsonWrite::value(contacts)}};
    JsonWrite::optional(o, QStringLiteral("total"), total);
    JsonWrite::optional(o, QStringLiteral("next_cursor"), nextCursor);
    JsonWrite::optional(o, QStringLiteral("workspace_kind"), workspaceKind);
    return o;
}
