#include "Models/Json/JsonDecode.h"

#include "Core/Foundation/JSONValue.h"

#include <QVariant>

#include <cmath>

namespace Json {

QJsonObject object(const QJsonValue& value, QStringView what)
{
    if (!value.isObject())
        throw DecodeError(QStringLiteral("Expected an object for %1.").arg(what));
    return value.toObject();
}

static DecodeError missing(QStringView key)
{
    return DecodeError(QStringLiteral("No value for key \"%1\".").arg(key));
}

static DecodeError mistyped(QStringView key, const char* type)
{
    return DecodeError(QStringLiteral("Expected %1 for key \"%2\".").arg(QLatin1String(type)).arg(key));
}

std::optional<qint64> toInteger(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    if (value.toVariant().typeId() == QMetaType::LongLong)
        return value.toInteger();
    const double d = value.toDouble();
    if (std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
        return qint64(d);
    return std::nullopt;
}

QString string(const QJsonObject& obj, QStringView key)
{
    const QJsonValue v = obj.value(key);
    if (v.isUndefined() || v.isNull())
        throw missing(key);
    if (!v.isString())
        throw mistyped(key, "a string");
    return v.toString();
}

qint64 integer(const QJsonObject& obj, QStringView key)
{
    const QJsonValue v = obj.value(key);
    if (v.isUndefined() || v.isNull())
        throw missing(key);
    if (auto i = toInteger(v))
        return *i;
    throw mistyped(key, "a whole number");
}

double number(const QJsonObject& obj, QStringView key)
{
    const QJsonValue v = obj.value(key);
    if (v.isUndefined() || v.isNull())
        throw missing(key);
    if (!v.isDouble())
        throw mistyped(key, "a number");
    return v.toDouble();
}

bool boolean(const QJsonObject& obj, QStringView key)
{
    const QJsonValue v = obj.value(key);
    if (v.isUndefined() || v.isNull())
        throw missing(key);
    if (!v.isBool())
        throw mistyped(key, "a boolean");
    return v.toBool();
}

std::optional<QString> optString(const QJsonObject& obj, QStringView key)
{
    const QJsonValue v = obj.value(key);
    if (v.isString())
        return v.toString();
    return std::nullopt;
}

std::optional<qint64> optInteger(const QJsonObject& obj, QStringView key)
{
    return toInteger(obj.value(key));
}

std::optional<double> optNumber(const QJsonObject& obj, QStringView key)
{
    const QJsonValue v = obj.value(key);
    if (v.isDouble())
        return v.toDouble();
    return std::nullopt;
}

std::optional<bool> optBool(const QJsonObject& obj, QStringView key)
{
    const QJsonValue v = obj.value(key);
    if (v.isBool())
        return v.toBool();
    return std::nullopt;
}

std::optional<QJsonObject> optObject(const QJsonObject& obj, QStringView key)
{
    const QJsonValue v = obj.value(key);
    if (v.isObject())
        return v.toObject();
    return std::nullopt;
}

std::optional<JSONValue> optValue(const QJsonObject& obj, QStringView key)
{
    const QJsonValue v = obj.value(key);
    if (v.isUndefined())
        return std::nullopt;
    return JSONValue::fromJson(v);
}

QString stringOr(const QJsonObject& obj, QStringView key, const QString& fallback)
{
    return optString(obj, key).value_or(fallback);
}

qint64 integerOr(const QJsonObject& obj, QStringView key, qint64 fallback)
{
    return optInteger(obj, key).value_or(fallback);
}

double numberOr(const QJsonObject& obj, QStringView key, double fallback)
{
    return optNumber(obj, key).value_or(fallback);
}

bool boolOr(const QJsonObject& obj, QStringView key, bool fallback)
{
    return optBool(obj, key).value_or(fallback);
}

QStringList stringList(const QJsonObject& obj, QStringView key)
{
    QStringList out;
    const QJsonValue v = obj.value(key);
    if (!v.isArray())
        return out;
    for (const auto& item : v.toArray())
        if (item.isString())
            out.append(item.toString());
    return out;
}

} // namespace Json

