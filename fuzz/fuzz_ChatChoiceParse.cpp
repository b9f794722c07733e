// The one-click answers at the end of a reply. Whatever the text and the metadata hold,
// a result offers none or two to four answers, each one line of collapsed white space
// between 1 and 80 user-perceived characters, well-formed UTF-16; its text is the start
// of the message; and the answers written back as a marker line after that text read as
// the same result.
// The input is the message text, then, after a U+0001, the metadata's "choice_options",
// one per line.
#include "FuzzInput.h"
#include "Models/Chat/ChatChoiceParse.h"
#include "Models/Markdown/MarkdownSyntax.h"

#include <QRegularExpression>

using FuzzInput::require;

namespace {

void checkOption(const QString& option)
{
    static const QRegularExpression space(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption);
    require(!option.isEmpty() && option.front() != u' ' && option.back() != u' ');
    require(!option.contains(QStringLiteral("  ")) && QStringView(option).isValidUtf16());
    const qsizetype graphemes = ChatChoiceParse::graphemeCount(option);
    require(graphemes >= 1 && graphemes <= 80);
    for (auto it = space.globalMatch(option); it.hasNext();)
        require(it.next().captured() == QLatin1String(" "));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = FuzzInput::text(data, size);
    const qsizetype split = input.indexOf(QChar(1));
    const QString text = split < 0 ? input : input.left(split);
    JSONObject metadata;
    if (split >= 0) {
        JSONValue::Array options;
        for (const QString& line : input.sliced(split + 1).split(u'\n'))
            options.append(JSONValue(line));
        metadata.insert(QStringLiteral("choice_options"), JSONValue(options));
    }

    const auto result = ChatChoiceParse::parse(text, metadata);
    require(result == ChatChoiceParse::parse(text, metadata));
    if (!result) {
        require(split < 0);
        return 0;
    }
    require(result->options.isEmpty() || (result->options.size() >= 2 && result->options.size() <= 4));
    for (const QString& option : result->options)
        checkOption(option);
    // The text shown is the start of the message (unpaired surrogates as U+FFFD).
    require(MarkdownSyntax::wellFormed(text).startsWith(result->text));

    // Answers from the marker line hold no "|": written back, they read the same.
    if (split < 0 && !result->options.isEmpty()) {
        const QString written = result->text + QStringLiteral("\nOPTIONS: ") + result->options.join(QStringLiteral(" | "));
        require(ChatChoiceParse::parse(written, {}) == result);
    }
    return 0;
}
