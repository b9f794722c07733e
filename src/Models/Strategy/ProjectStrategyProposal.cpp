/*
 * Reads a strategy proposal leniently: apart from the value being an object and having its id,
 * every field falls back on its own.
 */
#include "Models/Strategy/ProjectStrategyProposal.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/LooseNumber.h"

ProjectStrategyProposal ProjectStrategyProposal::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a strategy proposal");
    ProjectStrategyProposal p;
    p.id = Json::string(o, u"id");
    // No usable number gives 0, the member's own default.
    p.baseVersion = LooseNumber::toInt(o, u"base_version").value_or(0);
    p.proposedMd = Json::stringOr(o, u"proposed_md");
    p.proposedFocusLine = Json::stringOr(o, u"proposed_focus_line");
    p.summary = Json::stringOr(o, u"summary");
    p.rationale = Json::stringOr(o, u"rationale");
    p.proposedDecisions = Json::recordOrAbsent<StrategyDecisions>(o, u"proposed_decisions");
    // Repeats the default in the struct; change both together.
    p.status = Json::stringOr(o, u"status", QStringLiteral("pending"));
    p.createdAt = Json::optString(o, u"created_at");
    return p;
}
