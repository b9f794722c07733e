#pragma once

// The outline of JSON in a reply's bytes, found without parsing: where a value ends, what
// white space is. A skim checks the brackets and the strings' quotes only; what stands
// between them is left for the parser (QJsonDocument) to read, span by span. It may refuse
// more than the parser does, never less: a body it refuses is parsed whole.

#include <QByteArray>
#include <QJsonValue>

#include <optional>

namespace Json::Skim {

// The deepest nesting a skim follows (the parser itself allows 1024): a span parsed apart
// sits less deep than in its document, so the skim answers for the levels above it.
inline constexpr int maxDepth = 512;

// Past the white space at `p`: the four characters the parser skips, no others.
const char* space(const char* p, const char* end);

// The end of the value that begins at `p`, which stands `depth` levels deep (a member of the
// reply's object stands one level deep): past its closing quote or bracket, or past the run
// of characters a number or a literal may hold. Null when no value's outline begins there: an
// unterminated string, brackets that do not pair up or nest past maxDepth, an empty scalar.
const char* value(const char* p, const char* end, int depth);

// The value spelled by the bytes [begin, end) (one value's outline, as value() found it), read
// by the parser; none when the parser refuses it.
std::optional<QJsonValue> parse(const char* begin, const char* end);

} // namespace Json::Skim
