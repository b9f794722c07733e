#include "Core/Foundation/ReplyObject.h"

#include "Core/Foundation/JsonSkim.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>

namespace Json {

std::optional<ReplyObject> ReplyObject::scan(const QByteArray& body, std::initializer_list<QStringView> lists)
{
    const char* const base = body.constData();
    const char* const end = base + body.size();
    const char* p = Skim::space(base, end);
    if (p == end || *p != '{')
        return std::nullopt;
    ReplyObject reply;
    // The members that are no list, spelled as they stand, for the parser to read in one go.
    QByteArray others("{");
    // The lists' names met so far, whatever they held.
    std::vector<QStringView> met;
    p = Skim::space(p + 1, end);
    if (p < end && *p == '}')
        return reply.take(others, p, end);
    while (true) {
        if (p == end || *p != '"')
            return std::nullopt;
        const char* const keyEnd = Skim::value(p, end, 1);
        if (!keyEnd)
            return std::nullopt;
        const QByteArrayView key(p + 1, keyEnd - 1);
        // An escape could spell a list's name; such a name is the parser's to read.
        if (key.contains('\\'))
            return std::nullopt;
        const char* const colon = Skim::space(keyEnd, end);
        if (colon == end || *colon != ':')
            return std::nullopt;
        const char* const valueBegin = Skim::space(colon + 1, end);
        const auto named = std::find_if(lists.begin(), lists.end(),
                                        [&](QStringView name) { return QLatin1StringView(key) == name; });
        if (named != lists.end()) {
            // A second member of the name: the parser keeps the last, whatever either holds.
            if (std::find(met.cbegin(), met.cend(), *named) != met.cend())
                return std::nullopt;
            met.push_back(*named);
        }
        if (named != lists.end() && valueBegin < end && *valueBegin == '[') {
            // A list: its commas are checked here, its elements are parsed when they are read.
            qsizetype count = 0;
            const char* q = Skim::space(valueBegin + 1, end);
            if (q < end && *q != ']') {
                while (true) {
                    q = Skim::value(q, end, 2);
                    if (!q)
                        return std::nullopt;
                    ++count;
                    q = Skim::space(q, end);
                    if (q == end || *q != ',')
                        break;
                    q = Skim::space(q + 1, end);
                }
            }
            if (q == end || *q != ']')
                return std::nullopt;
            p = q + 1;
            reply.m_lists.emplace_back(named->toString(),
                                       Elements(body, qsizetype(valueBegin - base), qsizetype(p - base), count));
        } else {
            const char* const valueEnd = Skim::value(valueBegin, end, 1);
            if (!valueEnd)
                return std::nullopt;
            if (others.size() > 1)
                others.append(',');
            others.append(p, valueEnd - p);
            p = valueEnd;
        }
        p = Skim::space(p, end);
        if (p == end || *p != ',')
            break;
        p = Skim::space(p + 1, end);
    }
    return reply.take(others, p, end);
}

std::optional<ReplyObject> ReplyObject::take(QByteArray& others, const char* p, const char* end)
{
    // The object closes here, and only white space follows it.
    if (p == end || *p != '}' || Skim::space(p + 1, end) != end)
        return std::nullopt;
    others.append('}');
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(others, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    m_members = parsed.object();
    return std::move(*this);
}

std::optional<Elements> ReplyObject::list(QStringView key) const
{
    for (const auto& [name, elements] : m_lists)
        if (name == key)
            return elements;
    const QJsonValue value = m_members.value(key);
    if (!value.isArray())
        return std::nullopt;
    return Elements(value.toArray());
}

bool ReplyObject::allJson() const
{
    return std::all_of(m_lists.cbegin(), m_lists.cend(), [](const auto& held) { return held.second.allJson(); });
}

} // namespace Json
