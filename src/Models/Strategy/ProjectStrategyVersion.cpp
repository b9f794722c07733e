/*
 * Reads one saved strategy version, in which only the object itself and its id are required.
 */
#include "Models/Strategy/ProjectStrategyVersion.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/LooseNumber.h"

ProjectStrategyVersion ProjectStrategyVersion::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a strategy version");
    ProjectStrategyVersion v;
    v.id = Json::string(o, u"id");
    // Falls back to 0 when no whole number can be read.
    v.version = LooseNumber::toInt(o, u"version").value_or(0);
    v.contentMd = Json::stringOr(o, u"content_md");
    v.focusLine = Json::stringOr(o, u"focus_line");
    v.rationale = Json::stringOr(o, u"rationale");
    v.decisions = Json::recordOrAbsent<StrategyDecisions>(o, u"decisions");
    // An absent author becomes "owner", so fromProposal is false for it.
    v.createdBy = Json::stringOr(o, u"created_by", QStringLiteral("owner"));
    v.createdAt = Json::optString(o, u"created_at");
    return v;
}
