// The normalisers never crash or hang, give the same text for the same text, and the
// linear scanner of inline tokens finds exactly the matches of the fixed pattern.
#include "FuzzInput.h"
#include "MarkdownPatterns.h"
#include "Models/MarkdownBlockParser.h"
#include "Models/MarkdownNormalizers.h"

using FuzzInput::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    using N = MarkdownNormalizers;
    for (QString (*normalize)(const QString&) : {N::stripGoalMarkers, N::normalizeListMarkers, N::normalizeEmphasisPadding,
                                                  N::normalizeGluedLists, N::cleanOrphanEmphasis, N::boldLeadingLabel})
        require(normalize(text) == normalize(text));

    const QList<MDBlock> single{MDBlock::paragraph(text)};
    require(N::splitReadableProse(single) == N::splitReadableProse(single));
    const QList<MDBlock> parsed = MarkdownBlockParser::parse(text);
    require(N::splitReadableProse(parsed) == N::splitReadableProse(parsed));

    if (FuzzInput::comparable(text)) {
        static const QRegularExpression tokens = icuReading(N::inlineTokenPattern(), false);
        require(N::inlineTokenRanges(text) == matchSpans(tokens, text));
    }
    return 0;
}
