#include "Models/Mail/AgentEmailPage.h"

#include "Models/Json/JsonDecode.h"

#include <QJsonObject>

AgentEmailPage AgentEmailPage::fromJson(const QJsonValue& value)
{
    // A reply that is no object at all is unreadable, not an empty page.
    const QJsonObject o = Json::object(value, u"a mailbox page");
    AgentEmailPage page;
    page.items = Json::listSkippingFailures(o.value(u"items"), &AgentEmailMessage::fromJson);
    page.nextBeforeId = Json::optInteger(o, u"next_before_id");
    page.unreadTotal = Json::optInteger(o, u"unread_total");
    return page;
}
