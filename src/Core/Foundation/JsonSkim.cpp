#include "Core/Foundation/JsonSkim.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <bitset>

namespace Json::Skim {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Past the closing quote of the string whose opening quote is at `p`; null when it has none.
const char* string(const char* p, const char* end)
{
    for (++p; p < end; ++p) {
        if (*p == '"')
            return p + 1;
        // An escape takes the character after it (an escaped quote ends nothing); the parser
        // reads what the escape means.
        if (*p == '\\' && ++p == end)
            return nullptr;
    }
    return nullptr;
}

// Where a number or a literal stops: white space or punctuation.
bool endsScalar(char c)
{
    return isSpace(c) || c == ',' || c == ':' || c == '[' || c == ']' || c == '{' || c == '}' || c == '"';
}

} // namespace

const char* space(const char* p, const char* end)
{
    while (p < end && isSpace(*p))
        ++p;
    return p;
}

const char* value(const char* p, const char* end, int depth)
{
    if (p >= end)
        return nullptr;
    if (*p == '"')
        return string(p, end);
    if (*p != '[' && *p != '{') {
        const char* from = p;
        while (p < end && !endsScalar(*p))
            ++p;
        return p == from ? nullptr : p;
    }
    // Which bracket each open level began with (set: a brace), to pair the closing ones.
    std::bitset<maxDepth> braces;
    int open = 0;
    while (p < end) {
        const char c = *p;
        if (c == '"') {
            p = string(p, end);
            if (!p)
                return nullptr;
            continue;
        }
        if (c == '[' || c == '{') {
            if (depth + open + 1 > maxDepth)
                return nullptr;
            braces[size_t(open)] = c == '{';
            ++open;
        } else if (c == ']' || c == '}') {
            if (open == 0 || braces[size_t(open - 1)] != (c == '}'))
                return nullptr;
            if (--open == 0)
                return p + 1;
        }
        ++p;
    }
    return nullptr;
}

std::optional<QJsonValue> parse(const char* begin, const char* end)
{
    const qsizetype size = qsizetype(end - begin);
    QJsonParseError error{};
    if (*begin == '[' || *begin == '{') {
        // Read in place: the bytes are not copied.
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromRawData(begin, size), &error);
        if (error.error != QJsonParseError::NoError)
            return std::nullopt;
        return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    }
    // The parser takes only an object or an array at the top: a scalar is read as the one
    // element of an array.
    QByteArray wrapped;
    wrapped.reserve(size + 2);
    wrapped.append('[').append(begin, size).append(']');
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    const QJsonArray array = document.array();
    if (array.size() != 1)
        return std::nullopt;
    return array.first();
}

} // namespace Json::Skim
