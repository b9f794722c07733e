#include "Models/Json/StrictJson.h"

#include "Core/Foundation/JSONValue.h"

namespace StrictJson {

namespace {
bool absent(const QJsonValue& v)
{
    return v.isUndefined() || v.isNull();
}
} // namespace

DecodeError mistyped(QStringView key, const char* type, QStringView of)
{
    QString text = QStringLiteral("Expected %1 for key \"%2\"").arg(QLatin1String(type)).arg(key);
    if (!of.isEmpty())
        text.append(QLatin1String(" of ")).append(of);
    return DecodeError(text + QLatin1Char('.'));
}

QString string(const QJsonObject& obj, QStringView key, QStringView of)
{
    const QJsonValue v = obj.value(key);
    if (!v.isString())
        throw mistyped(key, "a string", of);
    return v.toString();
}

bool boolean(const QJsonObject& obj, QStringView key, QStringView of)
{
    const QJsonValue v = obj.value(key);
    if (!v.isBool())
        throw mistyped(key, "a boolean", of);
    return v.toBool();
}

std::optional<QString> optString(const QJsonObject& obj, QStringView key, QStringView of)
{
    const QJsonValue v = obj.value(key);
    if (absent(v))
        return std::nullopt;
    if (!v.isString())
        throw mistyped(key, "a string", of);
    return v.toString();
}

std::optional<qint64> optInteger(const QJsonObject& obj, QStringView key, QStringView of)
{
    const QJsonValue v = obj.value(key);
    if (absent(v))
        return std::nullopt;
    if (auto i = Json::toInteger(v))
        return i;
    throw mistyped(key, "a whole number", of);
}

std::optional<double> optNumber(const QJsonObject& obj, QStringView key, QStringView of)
{
    const QJsonValue v = obj.value(key);
    if (absent(v))
        return std::nullopt;
    if (!v.isDouble())
        throw mistyped(key, "a number", of);
    return v.toDouble();
}

std::optional<bool> optBool(const QJsonObject& obj, QStringView key, QStringView of)
{
    const QJsonValue v = obj.value(key);
    if (absent(v))
        return std::nullopt;
    if (!v.isBool())
        throw mistyped(key, "a boolean", of);
    return v.toBool();
}

std::optional<QJsonObject> optObject(const QJsonObject& obj, QStringView key, QStringView of)
{
    const QJsonValue v = obj.value(key);
    if (absent(v))
        return std::nullopt;
    if (!v.isObject())
        throw mistyped(key, "an object", of);
    return v.toObject();
}

std::optional<JSONValue> optValue(const QJsonObject& obj, QStringView key)
{
    const QJsonValue v = obj.value(key);
    if (absent(v))
        return std::nullopt;
    return JSONValue::fromJson(v);
}

std::optional<QStringList> optStringList(const QJsonObject& obj, QStringView key, QStringView of)
{
    const QJsonValue v = obj.value(key);
    if (absent(v))
        return std::nullopt;
    if (!v.isArray())
        throw mistyped(key, "an array of strings", of);
    QStringList out;
    for (const auto& item : v.toArray()) {
        if (!item.isString())
            throw mistyped(key, "an array of strings", of);
        out.append(item.toString());
    }
    return out;
}

QStringList stringList(const QJsonObject& obj, QStringView key, QStringView of)
{
    if (auto list = optStringList(obj, key, of))
        return *list;
    throw mistyped(key, "an array of strings", of);
}

} // namespace StrictJson
