#include "Models/StrictJson.h"

namespace StrictJson {

namespace {
bool absent(const QJsonValue& v)
{
    return v.isUndefined() || v.isNull();
}

DecodeError mistyped(QStringView key, const char* type)
{
    return DecodeError(QStringLiteral("Expected %1 for key \"%2\".").arg(QLatin1String(type)).arg(key));
}
} // namespace

std::optional<QString> optString(const QJsonObject& obj, QStringView key)
{
    const QJsonValue v = obj.value(key);
    if (absent(v))
        return std::nullopt;
    if (!v.isString())
        throw mistyped(key, "a string");
    return v.toString();
}

std::optional<qint64> optInteger(const QJsonObject& obj, QStringView key)
{
    const QJsonValue v = obj.value(key);
    if (absent(v))
        return std::nullopt;
    if (auto i = Json::toInteger(v))
        return i;
    throw mistyped(key, "a whole number");
}

std::optional<bool> optBool(const QJsonObject& obj, QStringView key)
{
    const QJsonValue v = obj.value(key);
    if (absent(v))
        return std::nullopt;
    if (!v.isBool())
        throw mistyped(key, "a boolean");
    return v.toBool();
}

std::optional<QJsonObject> optObject(const QJsonObject& obj, QStringView key)
{
    const QJsonValue v = obj.value(key);
    if (absent(v))
        return std::nullopt;
    if (!v.isObject())
        throw mistyped(key, "an object");
    return v.toObject();
}

} // namespace StrictJson
