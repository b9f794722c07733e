/*
 * Turns Markdown text into a flat list of blocks in one forward pass over its lines. The text is
 * normalized first, then the parser tests each line against the block kinds in a fixed order, and
 * the first match wins. Lines that match nothing collect as a pending paragraph, which is flushed
 * before any other block is added so that the output keeps document order. Blocks of several lines
 * are read by their own methods, which return the index where the main loop goes on. The same line
 * tests also decide where a list item's text ends.
 */
#include "Models/Markdown/MarkdownBlockParser.h"

#include "Models/Markdown/MarkdownNormalizers.h"
#include "Models/Markdown/MarkdownSyntax.h"

#include <unicode/uchar.h>

using namespace MarkdownSyntax;

namespace {

// Exactly three marks are needed: "----" stays paragraph text, and "- - -" is read as a bullet
// with the text "- -".
bool isRule(QStringView trimmed)
{
    return trimmed == u"---" || trimmed == u"***" || trimmed == u"___";
}

// A run of one to three ASCII digits at `at` followed by "." or ")": the number and the
// offset after the mark. A digit of another script makes no list number.
std::optional<std::pair<int, qsizetype>> listNumber(QStringView line, qsizetype at)
{
    qsizetype end = at;
    int number = 0;
    while (end < line.size() && isAsciiDigit(line[end].unicode())) {
        // A fourth digit rejects the whole run, so a line starting "2024. " is no list item and
        // the number stays at 999 or below.
        if (end - at == 3)
            return std::nullopt;
        number = number * 10 + (line[end].unicode() - u'0');
        ++end;
    }
    if (end == at || end >= line.size() || (line[end] != u'.' && line[end] != u')'))
        return std::nullopt;
    return std::pair{number, end + 1};
}

// "\s+\S" at `at`: the offset of that first non-space character.
std::optional<qsizetype> spaceThenText(QStringView line, qsizetype at)
{
    if (at >= line.size() || !isIcuSpace(line[at].unicode()))
        return std::nullopt;
    while (at < line.size() && isIcuSpace(line[at].unicode()))
        ++at;
    // A marker with nothing but white space after it is not a list item.
    if (at >= line.size())
        return std::nullopt;
    return at;
}

// "[ \t]{0,8}" before a marker: the offset of the marker, or nothing past eight.
std::optional<qsizetype> markerOffset(QStringView line)
{
    qsizetype k = 0;
    while (k < line.size() && (line[k] == u' ' || line[k] == u'\t'))
        ++k;
    // The limit counts characters, so a tab is one here although indentOf counts it as four
    // columns.
    if (k > 8)
        return std::nullopt;
    return k;
}

bool isBlankLine(QStringView line)
{
    return trimBlanks(line).isEmpty();
}

// Holds a reference to the text and views into it, so the text must outlive the parser and stay
// unchanged. An instance is good for one run, because the output list is not cleared.
class Parser {
public:
    explicit Parser(const QString& text) : m_text(text), m_lines(lines(text)) {}

    QList<MDBlock> run()
    {
        const qsizetype n = m_lines.size();
        qsizetype i = 0;
        while (i < n) {
            const QStringView line = m_lines[i];
            const QStringView trimmed = trimBlanks(line);
            if (trimmed.startsWith(u"```")) {
                flush();
                i = fence(i);
                continue;
            }
            if (trimmed.isEmpty()) {
                flush();
                ++i;
                continue;
            }
            if (isRule(trimmed)) {
                flush();
                m_out.append(MDBlock::rule());
                ++i;
                continue;
            }
            if (const auto h = MarkdownBlockParser::heading(trimmed)) {
                flush();
                m_out.append(MDBlock::heading(h->first, h->second.toString()));
                ++i;
                continue;
            }
            // Tested before lists and quotes, so "- a | b" above a separator line becomes a table
            // header. The two lines need not have the same number of cells.
            if (trimmed.contains(u'|') && i + 1 < n && MarkdownBlockParser::isTableSeparator(m_lines[i + 1])) {
                flush();
                i = table(i, trimmed);
                continue;
            }
            if (const auto item = MarkdownBlockParser::bulletItem(line)) {
                flush();
                i = list(i, *item, false);
                continue;
            }
            // The untrimmed line is passed because the item's indent is measured from its leading
            // blanks.
            if (const auto item = MarkdownBlockParser::orderedItem(line)) {
                flush();
                i = list(i, *item, true);
                continue;
            }
            // Reached when no text follows the mark: "3." gives olnum(3), while "3. tea" was taken
            // as a list item above.
            if (const auto number = MarkdownBlockParser::bareOrderedNum(trimmed)) {
                flush();
                m_out.append(MDBlock::olnum(*number));
                ++i;
                continue;
            }
            if (trimmed.startsWith(u'>')) {
                flush();
                i = quote(i);
                continue;
            }
            // Two indexes are enough, since any line of another kind flushes and the pending lines
            // are therefore consecutive.
            if (m_pendingFirst < 0)
                m_pendingFirst = i;
            m_pendingLast = i;
            ++i;
        }
        // Text that ends inside a paragraph has no later line to flush it.
        flush();
        return m_out;
    }

private:
    // The lines first..last joined with "\n": the stretch of text they span.
    QString span(qsizetype first, qsizetype last) const
    {
        // The pointer arithmetic works only while every line, even an empty one, is a view into
        // m_text itself. The slice keeps the line breaks between the lines as they are in the
        // text.
        const qsizetype begin = m_lines[first].data() - m_text.constData();
        const qsizetype end = m_lines[last].data() - m_text.constData() + m_lines[last].size();
        return m_text.sliced(begin, end - begin);
    }

    // Does nothing when no paragraph is pending, so callers need not check first.
    void flush()
    {
        if (m_pendingFirst < 0)
            return;
        m_out.append(MDBlock::paragraph(span(m_pendingFirst, m_pendingLast)));
        m_pendingFirst = m_pendingLast = -1;
    }

    // Any line starting with three backticks closes the block, whatever follows them, and text
    // after the opening backticks is dropped. Without a closing line the code runs to the end of
    // the text; the result is then one past the line count, which also ends the main loop.
    qsizetype fence(qsizetype open)
    {
        const qsizetype n = m_lines.size();
        qsizetype close = open + 1;
        while (close < n && !trimBlanks(m_lines[close]).startsWith(u"```"))
            ++close;
        // With the closing line right after the opening one there is no line to span, and the
        // range would be reversed.
        m_out.append(MDBlock::code(close > open + 1 ? span(open + 1, close - 1) : QString()));
        return close + 1;
    }

    qsizetype table(qsizetype headerLine, QStringView trimmedHeader)
    {
        const qsizetype n = m_lines.size();
        QList<QStringList> rows;
        // Skips the header and the separator, which the caller has already checked exists.
        qsizetype i = headerLine + 2;
        for (; i < n; ++i) {
            const QStringView row = trimBlanks(m_lines[i]);
            // The pipe is the sole test for a row, so a line such as "- a | b" directly below the
            // table is still a row.
            if (row.isEmpty() || !row.contains(u'|'))
                break;
            rows.append(MarkdownBlockParser::splitRow(row));
        }
        m_out.append(MDBlock::table(MarkdownBlockParser::splitRow(trimmedHeader), std::move(rows)));
        return i;
    }

    qsizetype quote(qsizetype first)
    {
        const qsizetype n = m_lines.size();
        QString text;
        qsizetype i = first;
        for (; i < n; ++i) {
            const QStringView trimmed = trimBlanks(m_lines[i]);
            if (!trimmed.startsWith(u'>'))
                break;
            if (i > first)
                text.append(u'\n');
            // One ">" is removed per line, so ">> a" leaves "> a" as text.
            text.append(trimBlanks(trimmed.sliced(1)));
        }
        m_out.append(MDBlock::quote(text));
        return i;
    }

    std::optional<MarkdownBlockParser::ListItem> sameKind(QStringView line, bool ordered) const
    {
        return ordered ? MarkdownBlockParser::orderedItem(line) : MarkdownBlockParser::bulletItem(line);
    }

    // Collects items of one kind and one indent; an item of another kind or indent ends the block
    // and the main loop starts a new one. "1. a", "  - b", "2. c" thus gives three blocks: ordered
    // from 1, bullet at indent 2, ordered from 2.
    qsizetype list(qsizetype firstLine, const MarkdownBlockParser::ListItem& first, bool ordered)
    {
        const qsizetype n = m_lines.size();
        QStringList items{first.text.toString()};
        qsizetype i = firstLine + 1;
        while (i < n) {
            const QStringView line = m_lines[i];
            // The bullet character and the later numbers are not compared, so "- a" and "* b"
            // share a list.
            if (const auto item = sameKind(line, ordered); item && item->indent == first.indent) {
                items.append(item->text.toString());
                ++i;
                continue;
            }
            if (const auto more = MarkdownBlockParser::lazyContinuation(line)) {
                QString& last = items.last();
                last.append(u'\n');
                last.append(*more);
                ++i;
                continue;
            }
            if (!isBlankLine(line))
                break;
            // Blank lines do not end a list if the next line with text is a matching item.
            // Otherwise the index stays at the first blank line, which the main loop skips, and
            // text after the gap becomes its own block.
            qsizetype next = i + 1;
            while (next < n && isBlankLine(m_lines[next]))
                ++next;
            if (next == n) {
                i = next;
                break;
            }
            if (const auto item = sameKind(m_lines[next], ordered); item && item->indent == first.indent) {
                i = next;
                continue;
            }
            break;
        }
        m_out.append(ordered ? MDBlock::ordered(first.indent, first.number, std::move(items))
                             : MDBlock::bullet(first.indent, std::move(items)));
        return i;
    }

    const QString& m_text;
    QList<QStringView> m_lines;
    QList<MDBlock> m_out;
    qsizetype m_pendingFirst = -1;
    qsizetype m_pendingLast = -1;
};

} // namespace

// Line breaks are unified last, so the parser splits and slices text in its final form. The
// prepared text must stay a named local, since the parser refers to it; the blocks returned own
// their strings.
QList<MDBlock> MarkdownBlockParser::parse(const QString& text)
{
    QString prepared = MarkdownNormalizers::stripGoalMarkers(wellFormed(text));
    prepared = MarkdownNormalizers::normalizeListMarkers(prepared);
    prepared = MarkdownNormalizers::normalizeEmphasisPadding(prepared);
    prepared = MarkdownNormalizers::normalizeGluedLists(prepared);
    prepared = unifyLineBreaks(prepared);
    return Parser(prepared).run();
}

bool MarkdownBlockParser::isPictograph(QStringView character)
{
    // One matching code point is enough. U+FE0F asks for emoji display of the character before it,
    // so a heart U+2764 counts with it but not alone.
    for (const char32_t c : character.toUcs4()) {
        if (c == 0xFE0F || u_hasBinaryProperty(UChar32(c), UCHAR_EMOJI_PRESENTATION))
            return true;
        // Digits and "#" also carry the Emoji property, so it is trusted only from U+1F000 up.
        // This catches U+1F336, which has no default emoji presentation.
        if (c >= 0x1F000 && u_hasBinaryProperty(UChar32(c), UCHAR_EMOJI))
            return true;
    }
    return false;
}

// "## Tea" gives level 2 and "Tea"; "#Tea" and seven marks give nothing. The text is a view into
// the caller's line.
std::optional<std::pair<int, QStringView>> MarkdownBlockParser::heading(QStringView trimmedLine)
{
    qsizetype level = 0;
    while (level < trimmedLine.size() && trimmedLine[level] == u'#')
        ++level;
    if (level < 1 || level > 6 || level >= trimmedLine.size() || trimmedLine[level] != u' ')
        return std::nullopt;
    return std::pair{int(level), trimBlanks(trimmedLine.sliced(level))};
}

// Needs a pipe and a dash, so "---" alone is not a separator. Colons as in "|:--|--:|" are
// accepted, but the alignment is not reported.
bool MarkdownBlockParser::isTableSeparator(QStringView line)
{
    const QStringView trimmed = trimBlanks(line);
    bool pipe = false;
    bool dash = false;
    for (const QChar c : trimmed) {
        switch (c.unicode()) {
        case u'|': pipe = true; break;
        case u'-': dash = true; break;
        case u':': case u' ': break;
        default: return false;
        }
    }
    return pipe && dash;
}

QStringList MarkdownBlockParser::splitRow(QStringView line)
{
    QStringView row = trimBlanks(line);
    // One pipe is dropped at each edge, as it would add an empty cell there. Inner empty cells
    // stay: "| a || b |" gives "a", "" and "b".
    if (row.startsWith(u'|'))
        row = row.sliced(1);
    if (row.endsWith(u'|'))
        row.chop(1);
    QStringList cells;
    for (const QStringView cell : row.split(u'|'))
        cells.append(trimBlanks(cell).toString());
    return cells;
}

// A tab followed by two spaces gives 6; tabs add four wherever they stand, with no tab stops.
int MarkdownBlockParser::indentOf(QStringView prefix)
{
    int columns = 0;
    for (const QChar c : prefix)
        columns += c == u'\t' ? 4 : 1;
    return columns;
}

std::optional<MarkdownBlockParser::ListItem> MarkdownBlockParser::bulletItem(QStringView line)
{
    const auto marker = markerOffset(line);
    if (!marker || *marker >= line.size())
        return std::nullopt;
    const char16_t c = line[*marker].unicode();
    if (c != u'-' && c != u'*' && c != u'+' && c != u'•')
        return std::nullopt;
    // The white space required here keeps "**bold**" from being read as a bullet.
    const auto text = spaceThenText(line, *marker + 1);
    if (!text)
        return std::nullopt;
    return ListItem{indentOf(line.first(*marker)), 0, trimBlanks(line.sliced(*text))};
}

// For "  12) tea" the marker is at 2, the number is 12 with the mark ending at 5, and the text
// starts at 6, giving indent 2. "3.14" fails because no space follows the dot.
std::optional<MarkdownBlockParser::ListItem> MarkdownBlockParser::orderedItem(QStringView line)
{
    const auto marker = markerOffset(line);
    if (!marker)
        return std::nullopt;
    const auto number = listNumber(line, *marker);
    if (!number)
        return std::nullopt;
    const auto text = spaceThenText(line, number->second);
    if (!text)
        return std::nullopt;
    return ListItem{indentOf(line.first(*marker)), number->first, trimBlanks(line.sliced(*text))};
}

std::optional<int> MarkdownBlockParser::bareOrderedNum(QStringView trimmedLine)
{
    const auto number = listNumber(trimmedLine, 0);
    if (!number)
        return std::nullopt;
    qsizetype i = number->second;
    while (i < trimmedLine.size() && isIcuSpace(trimmedLine[i].unicode()))
        ++i;
    // "$": the end, or before one final line terminator that is not white space (VT, NEL).
    const qsizetype left = trimmedLine.size() - i;
    if (left == 0 || (left == 1 && (trimmedLine[i] == u'\x0B' || trimmedLine[i] == u'\x85')))
        return number->first;
    return std::nullopt;
}

// Returns the trimmed line when it can extend the list item above it. The tests repeat the block
// starts the main loop knows, so a kind added there must be added here or lists will swallow it.
// Blank lines give nothing, leaving the list to look past them.
std::optional<QStringView> MarkdownBlockParser::lazyContinuation(QStringView line)
{
    const QStringView trimmed = trimBlanks(line);
    if (trimmed.isEmpty() || trimmed.startsWith(u"```") || trimmed.startsWith(u'>') || isRule(trimmed)
        || heading(trimmed) || bulletItem(line) || orderedItem(line) || bareOrderedNum(trimmed)
        || isTableSeparator(line))
        return std::nullopt;
    return trimmed;
}
