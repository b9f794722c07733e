#include "Models/Project.h"

#include "Models/JsonDecode.h"

namespace {

DecodeError mistyped(QStringView key, const char* type)
{
    return DecodeError(QStringLiteral("Expected %1 for key \"%2\" of a project.").arg(QLatin1String(type)).arg(key));
}

QString requiredString(const QJsonObject& o, QStringView key)
{
    const QJsonValue v = o.value(key);
    if (!v.isString())
        throw mistyped(key, "a string");
    return v.toString();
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

} // namespace

Project Project::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a project");
    Project p;
    p.id = requiredString(o, u"id");
    p.slug = requiredString(o, u"slug");
    p.label = requiredString(o, u"label");
    p.brief = requiredString(o, u"brief");
    p.status = requiredString(o, u"status");
    const QJsonValue settings = o.value(u"settings");
    if (!settings.isUndefined() && !settings.isNull())
        p.settings = ProjectSettings::fromJson(settings);
    const QJsonValue count = o.value(u"members_count");
    if (!count.isUndefined() && !count.isNull()) {
        const auto whole = Json::toInteger(count);
        if (!whole)
            throw mistyped(u"members_count", "a whole number");
        p.membersCount = *whole;
    }
    p.websiteUrl = strictString(o, u"website_url");
    p.metricsCurrency = strictString(o, u"metrics_currency");
    return p;
}
