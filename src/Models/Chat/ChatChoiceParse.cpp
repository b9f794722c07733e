#include "Models/Chat/ChatChoiceParse.h"

#include "Models/Markdown/MarkdownSyntax.h"
#include "Models/Text/Graphemes.h"

#include <algorithm>

namespace ChatChoiceParse {

using MarkdownSyntax::wellFormed;

namespace {

constexpr qsizetype maxOptions = 4;
constexpr qsizetype minOptions = 2;
constexpr qsizetype maxOptionLength = 80;

const QRegularExpression& whitespaceRun()
{
    static const QRegularExpression re(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression& trailingWhitespace()
{
    // All trailing white space and line breaks, up to the very end of the text.
    static const QRegularExpression re(QStringLiteral("\\s+\\z"), QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// The pattern engine reads nothing in text that is not well-formed UTF-16: such text is
// read with U+FFFD for each unpaired surrogate.
QString clean(const QString& text)
{
    QString candidate = wellFormed(text);
    candidate.replace(whitespaceRun(), QStringLiteral(" "));
    qsizetype start = 0;
    qsizetype end = candidate.size();
    while (start < end && candidate.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && candidate.at(end - 1) == QLatin1Char(' '))
        --end;
    return candidate.mid(start, end - start);
}

// The offset of the last line feed before `end`, or -1: read back in fixed chunks the
// compiler can vectorise, since the last line of a long reply can be most of it.
qsizetype lastLineFeed(QStringView text, qsizetype end)
{
    const char16_t* units = text.utf16();
    constexpr qsizetype chunk = 64;
    qsizetype at = std::min(end, text.size());
    for (; at >= chunk; at -= chunk) {
        unsigned short found = 0; // an integer, not a flag: the loop vectorises only so
        for (qsizetype k = at - chunk; k < at; ++k)
            found |= units[k] == u'\n';
        if (found)
            break;
    }
    for (qsizetype k = at - 1; k >= 0; --k)
        if (units[k] == u'\n')
            return k;
    return -1;
}

} // namespace

const QRegularExpression* markerRe()
{
    // "$" as ICU reads it without multi-line mode: the end of the text, or
    // just before a final line terminator (CR LF, LF, VT, FF, CR, NEL, LS or PS); PCRE2's own
    // "$" knows only a final LF.
    static const QRegularExpression re(
        QStringLiteral("(?:^|\\n)[ \\t]*OPTIONS[ \\t]*:[ \\t]*([^\\n]*?)[ \\t]*"
                       "(?=(?:\\r\\n|[\\n\\x{0B}\\f\\r\\x{85}\\x{2028}\\x{2029}])?\\z)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const bool valid = re.isValid();
    return valid ? &re : nullptr;
}

qsizetype graphemeCount(const QString& text)
{
    return Graphemes::count(text);
}

std::optional<Result> parse(const QString& original, const JSONObject& metadata)
{
    std::optional<QStringList> fromMetadata;
    const auto it = metadata.constFind(QStringLiteral("choice_options"));
    if (it != metadata.constEnd() && it->arrayValue()) {
        QStringList list;
        for (const auto& item : *it->arrayValue())
            if (auto s = item.stringValue())
                list.append(*s);
        fromMetadata = std::move(list);
    }

    const QString text = wellFormed(original);
    // The marker is the last line: the pattern reads from the line break before it (the
    // one before a final line break), never through the rest of a long reply.
    QRegularExpressionMatch match;
    qsizetype from = 0; // where the text the pattern read starts
    if (const QRegularExpression* re = markerRe()) {
        const qsizetype lastBreak = text.size() >= 2 ? lastLineFeed(text, text.size() - 1) : -1;
        from = qMax<qsizetype>(0, lastBreak);
        // The marker can only begin where that last line does, so the match is anchored
        // there: a long last line that is not a marker is given up at its first characters.
        // The text is well-formed already, so the engine is spared its own pass over it.
        match = re->match(from > 0 ? text.mid(from) : text, 0, QRegularExpression::NormalMatch,
                          QRegularExpression::AnchorAtOffsetMatchOption
                              | QRegularExpression::DontCheckSubjectStringMatchOption);
    }
    const bool matched = match.hasMatch();

    if (!fromMetadata && !matched)
        return std::nullopt;

    const QStringList candidates =
        fromMetadata ? *fromMetadata : match.captured(1).split(QLatin1Char('|'));

    QStringList kept;
    for (const auto& candidate : candidates) {
        const QString cleaned = clean(candidate);
        if (!cleaned.isEmpty() && graphemeCount(cleaned) <= maxOptionLength)
            kept.append(cleaned);
    }

    Result result;
    if (kept.size() >= minOptions)
        result.options = kept.mid(0, maxOptions);
    if (matched) {
        result.text = text.left(from + match.capturedStart(0));
        result.text.remove(trailingWhitespace());
    } else {
        result.text = text;
    }
    return result;
}

} // namespace ChatChoiceParse
