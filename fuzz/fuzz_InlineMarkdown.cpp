// The inline pass never crashes or hangs and gives the same runs for the same text; every
// run that is a link goes to an http or https address with a host; the parentheses around
// cited links go exactly where the fixed pattern says.
#include "FuzzInput.h"
#include "MarkdownPatterns.h"
#include "Models/Markdown/InlineMarkdown.h"
#include "Models/Foundation/SafeHTTPURL.h"

using FuzzInput::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    const QList<InlineRun> runs = InlineMarkdown::runs(text);
    require(runs == InlineMarkdown::runs(text));
    for (const InlineRun& run : runs) {
        if (!run.link)
            continue;
        const QString address = run.link->toString(QUrl::FullyEncoded);
        const std::optional<QUrl> safe = SafeHTTPURL::parse(QStringView(address));
        require(safe.has_value());
        const QString scheme = safe->scheme().toLower();
        require((scheme == u"http" || scheme == u"https") && !safe->host().isEmpty());
    }

    if (FuzzInput::comparable(text)) {
        static const QRegularExpression parens = icuReading(InlineMarkdown::sourceParensPattern(), false);
        QString stripped = text;
        stripped.replace(parens, QStringLiteral("\\1"));
        require(InlineMarkdown::stripSourceParens(text) == stripped);
    }
    return 0;
}
