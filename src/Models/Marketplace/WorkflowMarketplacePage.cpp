/*
 * Turns a page's JSON into workflows by handing each item to WorkflowMarketplaceItem::fromJson on
 * its own, so one without an "id" drops out and the others stay.
 */
#include "Models/Marketplace/WorkflowMarketplacePage.h"

#include "Models/Json/JsonDecode.h"

WorkflowMarketplacePage WorkflowMarketplacePage::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"the workflow marketplace");
    WorkflowMarketplacePage page;
    page.workflows = Json::requiredListSkippingFailures(o, u"workflows", [](const QJsonValue& item) {
        return WorkflowMarketplaceItem::fromJson(item);
    });
    page.nextCursor = Json::optString(o, u"next_cursor");
    return page;
}
