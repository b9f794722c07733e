#pragma once

// Strict readers for reply envelopes: a required member must be there with its type;
// an optional member may be missing or null, and fails the record when present with
// another type. (The lenient readers of JsonDecode.h read such a member as absent.)
//
// `of` names the record in the error text when given: "Expected a string for key "id"
// of a project." instead of "Expected a string for key "id".".

#include "Core/Foundation/ReplyObject.h"
#include "Models/Json/JsonDecode.h"

#include <optional>
#include <type_traits>

namespace StrictJson {

// "Expected <type> for key "<key>"[ of <of>]."
DecodeError mistyped(QStringView key, const char* type, QStringView of = {});

// A required text: a missing or null member fails as mistyped.
QString string(const QJsonObject& obj, QStringView key, QStringView of = {});
// A required flag: a missing or null member fails as mistyped.
bool boolean(const QJsonObject& obj, QStringView key, QStringView of = {});

std::optional<QString> optString(const QJsonObject& obj, QStringView key, QStringView of = {});
std::optional<qint64> optInteger(const QJsonObject& obj, QStringView key, QStringView of = {});
std::optional<double> optNumber(const QJsonObject& obj, QStringView key, QStringView of = {});
std::optional<bool> optBool(const QJsonObject& obj, QStringView key, QStringView of = {});
// The member when present and not null; throws when it is there but not an object.
std::optional<QJsonObject> optObject(const QJsonObject& obj, QStringView key, QStringView of = {});
// Any JSON value when present and not null.
std::optional<JSONValue> optValue(const QJsonObject& obj, QStringView key);
// A list of texts when present and not null; throws when it is not an array or one of
// its items is not a string.
std::optional<QStringList> optStringList(const QJsonObject& obj, QStringView key, QStringView of = {});
// A required list of texts: a missing or null member fails as mistyped.
QStringList stringList(const QJsonObject& obj, QStringView key, QStringView of = {});

// A nested record read by T::fromJson when the member is present and not null (the
// record's own reader decides what else it accepts).
template <class T>
std::optional<T> optRecord(const QJsonObject& obj, QStringView key)
{
    const QJsonValue v = obj.value(key);
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return T::fromJson(v);
}

// The items of an array read whole, each by `decode`: one item that fails fails the
// list. `value` is the member under `key` and must be an array.
template <class Decode>
auto list(const QJsonValue& value, QStringView key, Decode decode, QStringView of = {})
{
    using T = std::decay_t<decltype(decode(std::declval<QJsonValue>()))>;
    if (!value.isArray())
        throw mistyped(key, "an array", of);
    QList<T> out;
    const QJsonArray arr = value.toArray();
    out.reserve(arr.size());
    for (const auto& item : arr)
        out.append(decode(item));
    return out;
}

// Like list(), but absent when the member is missing or null.
template <class Decode>
auto optList(const QJsonObject& obj, QStringView key, Decode decode, QStringView of = {})
{
    using T = std::decay_t<decltype(decode(std::declval<QJsonValue>()))>;
    const QJsonValue v = obj.value(key);
    if (v.isUndefined() || v.isNull())
        return std::optional<QList<T>>();
    return std::optional<QList<T>>(list(v, key, decode, of));
}

// list() over a reply read member by member: the elements of the array under `key`, each
// by `decode`, one that fails failing the list; a member that holds no array fails as there.
template <class Decode>
auto list(const Json::ReplyObject& reply, QStringView key, Decode decode, QStringView of = {})
{
    using T = std::decay_t<decltype(decode(std::declval<QJsonValue>()))>;
    const std::optional<Json::Elements> elements = reply.list(key);
    if (!elements)
        return list(reply.members().value(key), key, decode, of);
    QList<T> out;
    out.reserve(elements->size());
    elements->forEach([&](const QJsonValue& item) { out.append(decode(item)); });
    return out;
}

// optList() over a reply read member by member.
template <class Decode>
auto optList(const Json::ReplyObject& reply, QStringView key, Decode decode, QStringView of = {})
{
    if (!reply.list(key))
        return optList(reply.members(), key, decode, of);
    return std::optional(list(reply, key, decode, of));
}

} // namespace StrictJson
