/*
 * Reads a project's settings object into optional fields and hashes the result. fromJson fills one
 * field per key through the StrictJson readers, so a value of the wrong JSON type ends the whole
 * read instead of leaving that field empty. qHash folds in the same fields that the defaulted
 * equality compares.
 */
#include "Models/Agents/ProjectSettings.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/StrictJson.h"

ProjectSettings ProjectSettings::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"project settings");
    ProjectSettings s;
    s.projectBudgetUsdMonth = StrictJson::optNumber(o, u"project_budget_usd_month");
    s.projectBudgetOverride = StrictJson::optBool(o, u"project_budget_override");
    s.projectLogoUrl = StrictJson::optString(o, u"project_logo_url");
    s.projectLanguage = StrictJson::optString(o, u"project_language");
    s.projectOwnerLanguage = StrictJson::optString(o, u"project_owner_language");
    s.projectCountry = StrictJson::optString(o, u"project_country");
    s.projectTimezone = StrictJson::optString(o, u"project_timezone");
    s.projectTone = StrictJson::optString(o, u"project_tone");
    s.projectVisibility = StrictJson::optString(o, u"project_visibility");
    s.projectAutonomy = StrictJson::optString(o, u"project_autonomy");
    // This key and the next lack the "project_" prefix, so they cannot be derived from the field
    // names.
    s.projectStaffing = StrictJson::optString(o, u"staffing_mode");
    s.projectDecision = StrictJson::optString(o, u"decision_mode");
    s.projectNotifyEmail = StrictJson::optBool(o, u"project_notify_email");
    s.publicPresentationUrl = StrictJson::optString(o, u"public_presentation_url");
    return s;
}

size_t qHash(const ProjectSettings& s, size_t seed)
{
    using RecordHash::optional;
    // The order of the fields need not follow the struct, only stay the same between calls. A
    // field left out would still let equal settings hash alike, but settings that differ only
    // there would collide.
    return qHashMulti(seed, optional(s.projectBudgetUsdMonth), optional(s.projectBudgetOverride),
                      optional(s.projectLanguage), optional(s.projectOwnerLanguage), optional(s.projectCountry),
                      optional(s.projectTimezone), optional(s.projectTone), optional(s.projectVisibility),
                      optional(s.projectAutonomy), optional(s.projectStaffing), optional(s.projectDecision),
                      optional(s.projectNotifyEmail), optional(s.publicPresentationUrl), optional(s.projectLogoUrl));
}
