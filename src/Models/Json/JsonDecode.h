#pragma once

// Small lenient readers that every record uses to decode itself from the service's JSON.
//
// A record declares `static T fromJson(const QJsonValue&)`, reads its own snake_case
// keys with these helpers and throws DecodeError only for what it cannot do without.
// Optional members stay optional (a missing, null or mistyped member reads as absent)
// and unknown kinds fall back to the record's default.
//
// Lists come in two kinds, and each reply says which it is: a list read whole, where
// one element that fails fails the reply (StrictJson::list), or a list that skips the
// elements it cannot read and keeps the rest (Json::listSkippingFailures).

#include "Core/Foundation/JsonDecodeBase.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>

class JSONValue;

namespace Json {

// The value as an object; throws DecodeError naming `what` otherwise.
QJsonObject object(const QJsonValue& value, QStringView what = u"value");

// Required members: throw DecodeError when missing or of another type.
QString string(const QJsonObject& obj, QStringView key);
qint64 integer(const QJsonObject& obj, QStringView key);
double number(const QJsonObject& obj, QStringView key);
bool boolean(const QJsonObject& obj, QStringView key);

// Optional members: absent when missing, null or of another type.
std::optional<QString> optString(const QJsonObject& obj, QStringView key);
std::optional<qint64> optInteger(const QJsonObject& obj, QStringView key);
std::optional<double> optNumber(const QJsonObject& obj, QStringView key);
std::optional<bool> optBool(const QJsonObject& obj, QStringView key);
std::optional<QJsonObject> optObject(const QJsonObject& obj, QStringView key);
std::optional<JSONValue> optValue(const QJsonObject& obj, QStringView key);

QString stringOr(const QJsonObject& obj, QStringView key, const QString& fallback = {});
qint64 integerOr(const QJsonObject& obj, QStringView key, qint64 fallback = 0);
double numberOr(const QJsonObject& obj, QStringView key, double fallback = 0);
bool boolOr(const QJsonObject& obj, QStringView key, bool fallback = false);

// Strings of an array member; other items are dropped. Missing → empty.
QStringList stringList(const QJsonObject& obj, QStringView key);

// The whole number in a JSON value (a double without fraction counts).
std::optional<qint64> toInteger(const QJsonValue& value);

// A nested record read by T::fromJson, absent when the member is missing or null and also
// when the record fails to read (a record whose failure costs only its own field).
template <class T>
std::optional<T> recordOrAbsent(const QJsonObject& obj, QStringView key)
{
    const QJsonValue v = obj.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    try {
        return T::fromJson(v);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

// Like listSkippingFailures(), but the member must be an array.
template <class Decode>
auto requiredListSkippingFailures(const QJsonObject& obj, QStringView key, Decode decode)
{
    const QJsonValue v = obj.value(key);
    if (!v.isArray())
        throw DecodeError(QStringLiteral("Expected an array for key \"%1\".").arg(key));
    return listSkippingFailures(v, decode);
}

} // namespace Json
