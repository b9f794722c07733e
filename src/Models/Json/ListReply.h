#pragma once

#include "Models/Json/StrictJson.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStringView>

#include <algorithm>
#include <cstddef>

namespace Json {

// The name of a reply's member, fixed when a reply type is named: ListReply<T, u"calls">.
template <std::size_t N>
struct MemberName {
    char16_t text[N] = {};
    constexpr MemberName(const char16_t (&name)[N]) { std::copy_n(name, N, text); }
    QStringView view() const { return QStringView(text, qsizetype(N - 1)); }
};

// A reply that is an object holding one list under `key`, read whole: a missing or null
// list, or one item that T::fromJson cannot read, fails the reply; other members are
// ignored. The replies of a service that only unwraps the list.
template <class T, MemberName key>
struct ListReply {
    QList<T> items;

    // Throws DecodeError.
    static ListReply fromJson(const QJsonValue& value)
    {
        const QJsonObject o = Json::object(value, u"a reply");
        return {StrictJson::list(o.value(key.view()), key.view(), &T::fromJson, u"a reply")};
    }
};

} // namespace Json
