#pragma once

#include "Core/Foundation/DecodeError.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStringView>

#include <type_traits>
#include <utility>

namespace Json {

// A list read as one value, leniently: one element that fails to decode empties it, and
// so does a member that is there but is not a list. `dropped` tells such a reply from one
// that held no elements (a screen says it could not read what arrived).
template <class T>
struct WholeList {
    QList<T> items;
    bool dropped = false;
};

template <class Decode>
auto wholeListOrEmpty(const QJsonObject& obj, QStringView key, Decode decode)
{
    using T = std::decay_t<decltype(decode(std::declval<QJsonValue>()))>;
    WholeList<T> out;
    const QJsonValue v = obj.value(key);
    if (v.isUndefined() || v.isNull())
        return out;
    if (!v.isArray()) {
        out.dropped = true;
        return out;
    }
    const QJsonArray arr = v.toArray();
    out.items.reserve(arr.size());
    try {
        for (const auto& item : arr)
            out.items.append(decode(item));
    } catch (const DecodeError&) {
        out.items.clear();
        out.dropped = true;
    }
    return out;
}

} // namespace Json
