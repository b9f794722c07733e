/*
 * Reads a marketplace workflow from JSON and makes its two display lines, the creator label and
 * the counts. The fallbacks are split: absent counts become 0 while reading, absent creator names
 * are handled on display.
 */
#include "Models/Marketplace/WorkflowMarketplaceItem.h"

#include "Core/Foundation/Config.h"
#include "Models/Json/JsonDecode.h"

namespace {

// Adds a plain "s" unless the count is exactly 1, so 0 gives "0 steps"; a noun with an irregular
// plural does not fit.
QString counted(qint64 count, QStringView noun)
{
    return QString::number(count) + u' ' + noun.toString() + (count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

QString WorkflowMarketplaceItem::creatorLabel() const
{
    // An empty handle counts as absent. "mia" and "@mia" both show as "@mia".
    if (creatorHandle && !creatorHandle->isEmpty())
        return creatorHandle->startsWith(u'@') ? *creatorHandle : u'@' + *creatorHandle;
    if (creatorFullName && !creatorFullName->isEmpty())
        return *creatorFullName;
    return Config::serviceName + QStringLiteral(" creator");
}

QString WorkflowMarketplaceItem::metadata() const
{
    return counted(playbookStepsCount, u"step") + QStringLiteral(" \u00b7 ") + counted(toolsCount, u"tool")
        + QStringLiteral(" \u00b7 ") + counted(installsCount, u"add");
}

WorkflowMarketplaceItem WorkflowMarketplaceItem::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a marketplace workflow");
    WorkflowMarketplaceItem item;
    // Uses the strict reader, unlike the members below.
    item.id = Json::string(o, u"id");
    item.name = Json::stringOr(o, u"name");
    item.description = Json::optString(o, u"description");
    item.role = Json::optString(o, u"role");
    item.owned = Json::boolOr(o, u"owned");
    item.installedAgentId = Json::optString(o, u"installed_agent_id");
    item.installsCount = Json::optInteger(o, u"installs_count").value_or(0);
    item.playbookStepsCount = Json::optInteger(o, u"playbook_steps_count").value_or(0);
    item.toolsCount = Json::optInteger(o, u"tools_count").value_or(0);
    item.creatorHandle = Json::optString(o, u"creator_handle");
    item.creatorFullName = Json::optString(o, u"creator_full_name");
    return item;
}
