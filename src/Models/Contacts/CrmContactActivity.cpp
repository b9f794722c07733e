/*
 * Converts one history entry between JSON and its struct, throwing instead of filling gaps with
 * defaults. Kind is kept as the text received; CrmCopy::activityLabel turns such a value into
 * wording.
 */
#include "Models/Contacts/CrmContactActivity.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

CrmContactActivity CrmContactActivity::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"contact activity");
    const QStringView of = u"a contact activity";
    CrmContactActivity a;
    a.id = StrictJson::string(o, u"id", of);
    a.kind = StrictJson::string(o, u"kind", of);
    a.summary = StrictJson::string(o, u"summary", of);
    a.actorAgentID = StrictJson::optString(o, u"actor_agent_id", of);
    a.occurredAt = StrictJson::optString(o, u"occurred_at", of);
    return a;
}

QJsonObject CrmContactActivity::toJson() const
{
    // The three required texts are written even when empty, so fromJson finds them again; the
    // actor and the time appear only when present.
    QJsonObject o{{QStringLiteral("id"), id}, {QStringLiteral("kind"), kind}, {QStringLiteral("summary"), summary}};
    JsonWrite::optional(o, QStringLiteral("actor_agent_id"), actorAgentID);
    JsonWrite::optional(o, QStringLiteral("occurred_at"), occurredAt);
    return o;
}
