#pragma once

// The strict reader of the service's JSON and how a reply type is read from it. The
// request pipeline decodes replies through JsonDecode<T>; records provide their own
// readers (Models/JsonDecode.h has the lenient member readers they use).

#include "Core/Foundation/DecodeError.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>

#include <concepts>
#include <optional>
#include <type_traits>

namespace Json {

// Parses a whole reply body; any JSON value may stand at the top. Throws DecodeError.
QJsonValue parseDocument(const QByteArray& body);

// Items of an array, each decoded by `decode`; items that throw DecodeError are
// skipped. A value that is not an array gives an empty list. Only for lists whose
// elements may be left out one by one; a list read whole is StrictJson::list.
template <class Decode>
auto listSkippingFailures(const QJsonValue& value, Decode decode)
{
    using T = std::decay_t<decltype(decode(std::declval<QJsonValue>()))>;
    QList<T> out;
    if (!value.isArray())
        return out;
    const QJsonArray arr = value.toArray();
    out.reserve(arr.size());
    for (const auto& item : arr) {
        try {
            out.append(decode(item));
        } catch (const DecodeError&) {
        }
    }
    return out;
}

} // namespace Json

// How a reply type is read from JSON. Records provide `static T fromJson(const QJsonValue&)`;
// JSONValue, string-keyed maps of it, optionals and lists are read generically.
template <class T>
struct JsonDecode {
    static T decode(const QJsonValue& value) { return T::fromJson(value); }
};

template <class T>
struct JsonDecode<std::optional<T>> {
    // JSON null gives no value; anything else reads as T.
    static std::optional<T> decode(const QJsonValue& value)
    {
        if (value.isNull())
            return std::nullopt;
        return JsonDecode<T>::decode(value);
    }
};

// A reply that is a bare array skips the elements it cannot read.
template <class T>
struct JsonDecode<QList<T>> {
    static QList<T> decode(const QJsonValue& value)
    {
        if (!value.isArray())
            throw DecodeError(QStringLiteral("Expected an array."));
        return Json::listSkippingFailures(value, [](const QJsonValue& v) { return JsonDecode<T>::decode(v); });
    }
};

namespace Json {

// A reply body read as T: by T::fromBody where T reads its bytes itself (a long list element
// by element, see ReplyObject), else JsonDecode<T> over the parsed body. Throws DecodeError.
template <class T>
T decodeBody(const QByteArray& body)
{
    if constexpr (requires { { T::fromBody(body) } -> std::same_as<T>; })
        return T::fromBody(body);
    else
        return JsonDecode<T>::decode(parseDocument(body));
}

} // namespace Json
