/*
 * Decodes a project's market and words two sentences about how its languages were chosen. Decoding
 * keeps an absent field as an empty optional, and the sentence methods rely on that: they return
 * nothing when the name they need is missing or empty. The hash follows the equality over all
 * fields.
 */
#include "Models/Agents/ProjectMarket.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a project's market";
}

ProjectMarket ProjectMarket::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectMarket m;
    m.language = StrictJson::optString(o, u"language", record);
    m.currency = StrictJson::optString(o, u"currency", record);
    m.country = StrictJson::optString(o, u"country", record);
    m.timezone = StrictJson::optString(o, u"timezone", record);
    m.platforms = StrictJson::optStringList(o, u"platforms", record);
    m.languageName = StrictJson::optString(o, u"language_name", record);
    m.languageInferred = StrictJson::optBool(o, u"language_inferred", record);
    m.ownerLanguage = StrictJson::optString(o, u"owner_language", record);
    m.ownerLanguageName = StrictJson::optString(o, u"owner_language_name", record);
    m.ownerLanguageSource = StrictJson::optString(o, u"owner_language_source", record);
    m.countryName = StrictJson::optString(o, u"country_name", record);
    m.timezoneSource = StrictJson::optString(o, u"timezone_source", record);
    m.typicalCurrency = StrictJson::optString(o, u"typical_currency", record);
    m.typicalTimezone = StrictJson::optString(o, u"typical_timezone", record);
    return m;
}

std::optional<QString> ProjectMarket::resolvedLine() const
{
    if (!languageName || languageName->isEmpty())
        return std::nullopt;
    // Only an explicit true adds the remark about inference; a missing flag reads like false. With
    // "Swedish" and no flag the result is "Clients are written to in Swedish."
    if (languageInferred == true)
        return QStringLiteral("Clients are written to in ") + *languageName
            + QStringLiteral(" \u2014 inferred from your description, not chosen by you.");
    return QStringLiteral("Clients are written to in ") + *languageName + QLatin1Char('.');
}

// The source decides first whether there is anything to tell, then the name is checked, and last
// the source picks the ending. "profile" has its own ending; any source other than "none",
// "setting" and "profile" gets the one about the project's description.
std::optional<QString> ProjectMarket::ownerResolvedLine() const
{
    if (!ownerLanguageSource || *ownerLanguageSource == QLatin1String("none")
        || *ownerLanguageSource == QLatin1String("setting"))
        return std::nullopt;
    if (!ownerLanguageName || ownerLanguageName->isEmpty())
        return std::nullopt;
    if (*ownerLanguageSource == QLatin1String("profile"))
        return QStringLiteral("We talk to you in ") + *ownerLanguageName + QStringLiteral(" \u2014 from your profile.");
    return QStringLiteral("We talk to you in ") + *ownerLanguageName
        + QStringLiteral(" \u2014 from how you described the project.");
}

// Each optional goes through RecordHash::optional before it is combined. Project's hash takes in a
// market through this function, so a change in any market field also feeds into the hash of the
// project.
size_t qHash(const ProjectMarket& m, size_t seed)
{
    using RecordHash::optional;
    return qHashMulti(seed, optional(m.language), optional(m.currency), optional(m.country), optional(m.timezone),
                      optional(m.platforms), optional(m.languageName), optional(m.languageInferred),
                      optional(m.ownerLanguage), optional(m.ownerLanguageName), optional(m.ownerLanguageSource),
                      optional(m.countryName), optional(m.timezoneSource), optional(m.typicalCurrency),
                      optional(m.typicalTimezone));
}
