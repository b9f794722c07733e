#pragma once

#include "Core/Foundation/JsonDecodeBase.h"
#include "Core/Foundation/JsonElements.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Json {

// A reply that is a JSON object as its record reads it: its members, and the arrays under
// the names the record reads as lists, handed out element by element (Elements). Made from
// a parsed object, or from a reply's bytes: then the lists' elements stay in the bytes and
// are parsed one at a time as they are read, so a long list never stands parsed whole.
class ReplyObject {
public:
    explicit ReplyObject(QJsonObject object) : m_members(std::move(object)) {}

    // The reply in `body` with the arrays under `lists` left in the bytes. None when the body
    // is not for a skim: not an object, punctuation out of place, nesting past
    // Skim::maxDepth, a member name with an escape, a list's name twice, or members that do
    // not parse. Such a body is for the whole parse, which names what is wrong with it.
    static std::optional<ReplyObject> scan(const QByteArray& body, std::initializer_list<QStringView> lists);

    // The members; from bytes, all but the arrays under the lists' names.
    const QJsonObject& members() const { return m_members; }
    // The elements of the array under `key`; none when `key` holds no array (members() then
    // has what it holds, if anything).
    std::optional<Elements> list(QStringView key) const;
    // Whether every element of the lists in the bytes is JSON (each is parsed and let go).
    bool allJson() const;

private:
    ReplyObject() = default;
    // This reply with the members in `others` (an object's text but for its closing brace)
    // when the reply's object closes at `p` and nothing but white space follows.
    std::optional<ReplyObject> take(QByteArray& others, const char* p, const char* end);

    QJsonObject m_members;
    std::vector<std::pair<QString, Elements>> m_lists;
};

// The elements that decode, each by `decode`, in their order; those that throw DecodeError
// are skipped. No elements (a member that holds no array) give an empty list.
template <class Decode>
auto listSkippingFailures(const std::optional<Elements>& elements, Decode decode)
{
    using T = std::decay_t<decltype(decode(std::declval<QJsonValue>()))>;
    QList<T> out;
    if (!elements)
        return out;
    out.reserve(elements->size());
    elements->forEach([&](const QJsonValue& item) {
        try {
            out.append(decode(item));
        } catch (const DecodeError&) {
        }
    });
    return out;
}

// Reads a reply body with `read` (a function of a ReplyObject), the arrays under `lists`
// element by element; `whole` reads what a skim does not take from the parsed body (the
// record's fromJson over Json::parseDocument). The outcome is the whole parse's in every
// case: a body that turns out not to be JSON on the way is parsed whole after all, and so
// is one whose record fails where some element further on is not JSON (the whole parse
// names that first).
template <class Read, class Whole>
auto readObject(const QByteArray& body, std::initializer_list<QStringView> lists, Read read, Whole whole)
    -> decltype(whole(QJsonValue()))
{
    if (const std::optional<ReplyObject> reply = ReplyObject::scan(body, lists)) {
        try {
            try {
                return read(*reply);
            } catch (const DecodeError&) {
                if (reply->allJson())
                    throw;
            }
        } catch (const Elements::NotJson&) {
        }
    }
    return whole(parseDocument(body));
}

} // namespace Json
