// The report parser never crashes or hangs, gives the same document for the same text in
// every style, cites only http(s) addresses with a host, and its linear search for
// Markdown links finds exactly the matches of the fixed pattern. What a view shows of the
// document (MarkdownDisplayBudget) is the start of it: nothing reordered, all when not cut.
#include "FuzzInput.h"
#include "MarkdownPatterns.h"
#include "Models/Markdown/MarkdownDisplayBudget.h"
#include "Models/Markdown/ReportDocumentParser.h"

using FuzzInput::require;

namespace {
void requireSafeSources(const QList<MDReportSource>& sources)
{
    for (const MDReportSource& source : sources) {
        if (!source.url)
            continue;
        const QString scheme = source.url->scheme().toLower();
        require((scheme == u"http" || scheme == u"https") && !source.url->host().isEmpty());
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    for (const auto style : {MarkdownPresentationStyle::plain, MarkdownPresentationStyle::report}) {
        for (const bool readableProse : {false, true}) {
            const auto blocks = ReportDocumentParser::blocks(text, style, readableProse);
            require(blocks == ReportDocumentParser::blocks(text, style, readableProse));
            const MarkdownDisplayBudget::Shown shown = MarkdownDisplayBudget::shown(blocks, 1);
            require(shown.blocks.size() <= blocks.size());
            require(shown.cut || shown.blocks == blocks);
            for (qsizetype i = 0; i + 1 < shown.blocks.size(); ++i)
                require(shown.blocks[i] == blocks[i]);
            // Parsed for a budget, the text shows what it shows parsed whole.
            for (const int steps : {1, 2}) {
                const auto budgeted =
                    ReportDocumentParser::blocks(text, style, readableProse, MarkdownDisplayBudget::shownCost(steps));
                const MarkdownDisplayBudget::Shown whole = MarkdownDisplayBudget::shown(blocks, steps);
                const MarkdownDisplayBudget::Shown part = MarkdownDisplayBudget::shown(budgeted, steps);
                require(part.blocks == whole.blocks && part.cut == whole.cut);
            }
            for (const MDPresentationBlock& block : blocks) {
                require(style == MarkdownPresentationStyle::report || block.kind == MDPresentationBlock::Kind::markdown);
                for (const MDReportItem& item : block.group.items)
                    requireSafeSources(item.sources);
            }
        }
    }
    for (const int steps : {1, 2}) {
        const QString part = MarkdownDisplayBudget::parsedPart(text, steps);
        require(text.startsWith(part) && part.size() <= steps * MarkdownDisplayBudget::parsedStep);
    }
    for (const QString& line : text.split(u'\n')) {
        const auto sources = ReportDocumentParser::parseSource(line);
        require(sources == ReportDocumentParser::parseSource(line));
        requireSafeSources(sources);
    }
    require(ReportDocumentParser::splitLead(text) == ReportDocumentParser::splitLead(text));

    if (FuzzInput::comparable(text)) {
        static const QRegularExpression links = icuReading(ReportDocumentParser::markdownLinkPattern(), true);
        require(linksFound(text) == linkMatches(links, text));
    }
    return 0;
}
