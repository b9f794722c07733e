#include "Core/Foundation/JsonElements.h"

#include "Core/Foundation/JsonSkim.h"

namespace Json {

bool Elements::next(qsizetype& at, QJsonValue& out) const
{
    if (!m_inBytes) {
        if (at >= m_array.size())
            return false;
        out = m_array.at(at++);
        return true;
    }
    // `at` counts from the opening bracket: past it before the first element, else past the
    // element last read (the commas between were checked when the array was found).
    const char* const base = m_body.constData();
    const char* const end = base + m_end;
    const char* p = Skim::space(base + m_begin + (at == 0 ? 1 : at), end);
    if (p < end && *p == ',')
        p = Skim::space(p + 1, end);
    if (p >= end || *p == ']')
        return false;
    // The elements stand two levels deep: in the array, in the reply's object.
    const char* const last = Skim::value(p, end, 2);
    if (!last)
        throw NotJson();
    std::optional<QJsonValue> element = Skim::parse(p, last);
    if (!element)
        throw NotJson();
    out = std::move(*element);
    at = qsizetype(last - base) - m_begin;
    return true;
}

bool Elements::allJson() const
{
    try {
        forEach([](const QJsonValue&) {});
    } catch (const NotJson&) {
        return false;
    }
    return true;
}

} // namespace Json
