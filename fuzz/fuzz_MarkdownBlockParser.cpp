// The block parser never crashes or hangs, gives the same blocks for the same text, keeps
// the shapes its blocks promise, and its hand-written line tests agree with their patterns.
#include "FuzzInput.h"
#include "MarkdownPatterns.h"
#include "Models/Markdown/MarkdownBlockParser.h"
#include "Models/Markdown/MarkdownSyntax.h"

using FuzzInput::require;

// Each input takes two separate passes. The whole text is parsed into blocks, whose fields are
// held to the limits of their kind; then, if the text is comparable, its single lines go both to
// the parser's item readers and to reference patterns, without using the blocks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    const QList<MDBlock> blocks = MarkdownBlockParser::parse(text);
    require(blocks == MarkdownBlockParser::parse(text));
    for (const MDBlock& block : blocks) {
        switch (block.kind) {
        case MDBlock::Kind::heading: require(block.level >= 1 && block.level <= 6); break;
        case MDBlock::Kind::bullet:
        case MDBlock::Kind::ordered:
            require(!block.items.isEmpty() && block.indent >= 0 && block.indent <= 32);
            // Bullets share this check, so their start must stay in range too.
            require(block.start >= 0 && block.start <= 999);
            break;
        case MDBlock::Kind::olnum: require(block.number >= 0 && block.number <= 999); break;
        case MDBlock::Kind::table: require(!block.header.isEmpty()); break;
        case MDBlock::Kind::paragraph: require(!MarkdownSyntax::trimBlanks(block.text).isEmpty()); break;
        default: break;
        }
    }

    if (FuzzInput::comparable(text)) {
        // The closing \S means a marker followed only by blanks is no item.
        static const QRegularExpression bullet = icuReading(R"(^[ \t]{0,8}[-*+•]\s+\S)", false);
        static const QRegularExpression ordered = icuReading(R"(^[ \t]{0,8}(\d{1,3})[.)]\s+\S)", false);
        for (const QString& line : text.split(u'\n')) {
            require(MarkdownBlockParser::bulletItem(line).has_value() == bullet.match(line).hasMatch());
            const auto m = ordered.match(line);
            // The reader must refuse a number with any digit outside ASCII, even where \d matches
            // it. Without a match the capture is empty and this stays false.
            bool ascii = m.hasMatch();
            for (const QChar c : m.capturedView(1))
                ascii = ascii && c.unicode() < 0x80;
            const auto item = MarkdownBlockParser::orderedItem(line);
            require(item.has_value() == ascii);
            // Leading zeros count for nothing: "007) x" must give 7.
            require(!item || item->number == m.captured(1).toInt());
        }
    }
    return 0;
}
