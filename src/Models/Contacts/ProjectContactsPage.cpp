/*
 * Converts a page of a project's contacts, with its totals and assignees, between JSON and
 * structs. The page and its assignees are strict while each contact is lenient inside, so an odd
 * phone in a contact is tolerated but a mistyped total throws.
 */
#include "Models/Contacts/ProjectContactsPage.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

ProjectContactsPage::Assignee ProjectContactsPage::Assignee::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"assignee");
    const QStringView of = u"an assignee";
    // The braces fill the members in the order they are declared. Both are QString, so swapping
    // either the arguments or the declarations would still compile and exchange the two texts.
    return {StrictJson::string(o, u"id", of), StrictJson::string(o, u"label", of)};
}

QJsonObject ProjectContactsPage::Assignee::toJson() const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("label"), label}};
}

ProjectContactsPage ProjectContactsPage::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"project contacts page");
    const QStringView of = u"a project contacts page";
    ProjectContactsPage page;
    page.contacts = StrictJson::list(o.value(QStringLiteral("contacts")), u"contacts", &CrmContact::fromJson, of);
    page.total = StrictJson::optInteger(o, u"total", of);
    page.nextCursor = StrictJson::optString(o, u"next_cursor", of);
    // The totals stay optional so that a count that was not sent differs from a count of 0.
    page.unassignedTotal = StrictJson::optInteger(o, u"unassigned_total", of);
    page.unrepliedTotal = StrictJson::optInteger(o, u"unreplied_total", of);
    // An absent list is accepted, but once one is sent, an assignee lacking either text throws and
    // the page is lost.
    page.assignees = StrictJson::optList(o, u"assignees", &Assignee::fromJson, of);
    return page;
}

QJsonObject ProjectContactsPage::toJson() const
{
    QJsonObject o{{QStringLiteral("contacts"), JsonWrite::value(contacts)}};
    JsonWrite::optional(o, QStringLiteral("total"), total);
    JsonWrite::optional(o, QStringLiteral("next_cursor"), nextCursor);
    JsonWrite::optional(o, QStringLiteral("unassigned_total"), unassignedTotal);
    JsonWrite::optional(o, QStringLiteral("unreplied_total"), unrepliedTotal);
    JsonWrite::optional(o, QStringLiteral("assignees"), assignees);
    return o;
}
