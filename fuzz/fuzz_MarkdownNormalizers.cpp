// The normalisers never crash or hang, give the same text for the same text, and change
// nothing when applied to what they gave (a repaired text needs no second repair); the
// linear scanner of inline tokens finds exactly the matches of the fixed pattern.
#include "FuzzInput.h"
#include "MarkdownPatterns.h"
#include "Models/Markdown/MarkdownBlockParser.h"
#include "Models/Markdown/MarkdownNormalizers.h"
#include "Models/Markdown/MarkdownSyntax.h"

using FuzzInput::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    using N = MarkdownNormalizers;
    for (QString (*normalize)(const QString&) : {N::stripGoalMarkers, N::normalizeListMarkers, N::normalizeEmphasisPadding,
                                                  N::normalizeGluedLists, N::cleanOrphanEmphasis, N::boldLeadingLabel})
    {
        const QString once = normalize(text);
        require(normalize(text) == once);
        require(normalize(once) == once);
    }
    const QString unified = MarkdownSyntax::unifyLineBreaks(text);
    require(MarkdownSyntax::unifyLineBreaks(unified) == unified && !unified.contains(QStringLiteral("\r\n")));

    const QList<MDBlock> single{MDBlock::paragraph(text)};
    require(N::splitReadableProse(single) == N::splitReadableProse(single));
    const QList<MDBlock> parsed = MarkdownBlockParser::parse(text);
    require(N::splitReadableProse(parsed) == N::splitReadableProse(parsed));
    const QList<MDBlock> split = N::splitReadableProse(single);
    require(N::splitReadableProse(split) == split);

    if (FuzzInput::comparable(text)) {
        static const QRegularExpression tokens = icuReading(N::inlineTokenPattern(), false);
        require(N::inlineTokenRanges(text) == matchSpans(tokens, text));
    }
    return 0;
}
