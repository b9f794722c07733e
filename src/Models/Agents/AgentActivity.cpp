#include "Models/Agents/AgentActivity.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/StrictJson.h"

AgentActivity AgentActivity::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"activity");
    AgentActivity a;
    a.lastMessageAt = StrictJson::optString(o, u"last_message_at");
    a.scheduledTaskId = StrictJson::optString(o, u"scheduled_task_id");
    a.nextRunAt = StrictJson::optString(o, u"next_run_at");
    return a;
}
