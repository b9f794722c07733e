/*
 * Reads the company's name and website without ever throwing.
 */
#include "Models/Settings/CompanyProfile.h"

#include <QJsonObject>

CompanyProfile CompanyProfile::fromJson(const QJsonValue& value)
{
    // A value that is no object becomes an empty one, so both lookups find nothing.
    const QJsonObject o = value.toObject();
    const auto text = [&o](const char* key) {
        const QJsonValue member = o.value(QLatin1String(key));
        return member.isString() ? member.toString() : QString();
    };
    return {text("company_name"), text("company_website")};
}
