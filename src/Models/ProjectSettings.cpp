#include "Models/ProjectSettings.h"

#include "Models/JsonDecode.h"

namespace {

DecodeError mistyped(QStringView key, const char* type)
{
    return DecodeError(QStringLiteral("Expected %1 for key \"%2\".").arg(QLatin1String(type)).arg(key));
}

std::optional<QString> strictString(const QJsonObject& o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isString())
        throw mistyped(key, "a string");
    return v.toString();
}

std::optional<bool> strictBool(const QJsonObject& o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isBool())
        throw mistyped(key, "a boolean");
    return v.toBool();
}

std::optional<double> strictNumber(const QJsonObject& o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (!v.isDouble())
        throw mistyped(key, "a number");
    return v.toDouble();
}

} // namespace

ProjectSettings ProjectSettings::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"project settings");
    ProjectSettings s;
    s.projectBudgetUsdMonth = strictNumber(o, u"project_budget_usd_month");
    s.projectBudgetOverride = strictBool(o, u"project_budget_override");
    s.projectLogoUrl = strictString(o, u"project_logo_url");
    s.projectLanguage = strictString(o, u"project_language");
    s.projectOwnerLanguage = strictString(o, u"project_owner_language");
    s.projectCountry = strictString(o, u"project_country");
    s.projectTimezone = strictString(o, u"project_timezone");
    s.projectTone = strictString(o, u"project_tone");
    s.projectVisibility = strictString(o, u"project_visibility");
    s.projectAutonomy = strictString(o, u"project_autonomy");
    s.projectStaffing = strictString(o, u"staffing_mode");
    s.projectDecision = strictString(o, u"decision_mode");
    s.projectNotifyEmail = strictBool(o, u"project_notify_email");
    s.publicPresentationUrl = strictString(o, u"public_presentation_url");
    return s;
}
