#include "Models/Markdown/MarkdownNormalizers.h"

#include "Models/Text/Graphemes.h"
#include "Models/Text/IcuRegex.h"
#include "Models/Markdown/MarkdownSyntax.h"

#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>

using namespace MarkdownSyntax;

// The patterns keep the reading ICU gives them (Models/IcuRegex.h). Where a quantifier can
// never give back a character usefully (what follows cannot match what it took), it is
// written possessive, and a run of white space or punctuation is only entered at its first
// character, so that no pattern backtracks over a long line: the matches stay the same.

namespace {

struct Patterns {
    using PO = QRegularExpression::PatternOption;
    static constexpr auto CI = PO::CaseInsensitiveOption;
    static constexpr auto ML = PO::MultilineOption;

    // Goal markers.
    QRegularExpression goalAny = compile("GOAL_(ITEM|OUTPUT_COUNT)", CI);
    QRegularExpression goalCountLine =
        compile(ICU_LINES R"(^[ \t>]*+GOAL_OUTPUT_COUNT[ \t]*+:[ \t]*+\d++[ \t]*+$)", CI | ML);
    QRegularExpression goalCountInline = compile(ICU_LINES R"((^|[\n\r\t ])GOAL_OUTPUT_COUNT[ \t]*+:[ \t]*+\d++)", CI | ML);
    QRegularExpression goalItemLineStart =
        compile(ICU_LINES R"((^|[\n\r])[ \t]*+GOAL_ITEM[ \t]*+(\d{1,3})[ \t]*+:[ \t]*+)", CI | ML);
    QRegularExpression goalItemInline = compile(R"(GOAL_ITEM[ \t]*+(\d{1,3})[ \t]*+:[ \t]*+)", CI);
    QRegularExpression blankLineRun = compile(R"(\n{3,})");

    // List markers. The symbol run before a number, "(?:[symbol]+[ \t]*)+", is the same
    // language as "a symbol, then symbols and blanks" without the nested repetition.
    QRegularExpression boldNumber =
        compile(R"(^([ \t]{0,8})(?:\*\*|__)[ \t]*+(\d{1,3}[.)])[ \t]*+(?:\*\*|__)[ \t]+)");
    QRegularExpression symbolsBeforeNumber = compile(
        R"(^([ \t]{0,8})([\p{So}\x{FE0F}\x{200D}][\p{So}\x{FE0F}\x{200D} \t]*+)(\d{1,3}[.)])[ \t]+)");
    QRegularExpression blanksAfterNumber = compile(R"(^([ \t]{0,8}\d{1,3}[.)])[ \t]{2,})");

    // Glued lists.
    QRegularExpression gluedMarker = compile(R"((?:^|[ \t])\d{1,3}[.)])" ICU_S "++(?=" ICU_NS ")");
    QRegularExpression gluedItem = compile(R"((?<![ \t])[ \t]++(\d{1,3})[.)])" ICU_S "++(?=" ICU_NS ")");

    // Readable prose.
    QRegularExpression sentenceBoundary =
        compile("(?<![.!?…])[.!?…]++(?:[\"'»”)\\]]++)?+(?=" ICU_S "++[A-ZА-ЯЁ0-9])");
    QRegularExpression abbreviation = compile("(?:" ICU_B R"(e\.g\.|)" ICU_B R"(i\.e\.|)" ICU_B R"(т\.д\.|)" ICU_B
                                              R"(т\.п\.|)" ICU_B R"(др\.|)" ICU_B R"(г\.))" ICU_END,
                                              CI);

    // Orphan emphasis.
    // A whole run of stars at a word's edge goes: a run cut short would leave marks that
    // the next pass takes again.
    QRegularExpression openingStars = compile("(^|[" ICU_S_CHARS "\\(\\[\\{«“\"'—–-])\\*++(?=" ICU_NS ")");
    QRegularExpression closingStars =
        compile("([^*" ICU_S_CHARS "])\\*++(?=" ICU_END "|[" ICU_S_CHARS "\\)\\]\\},.!?:;»”\"'—–-])");

    // Leading label.
    QRegularExpression leadingLabel =
        compile("^[A-Za-zА-Яа-яЁё][A-Za-zА-Яа-яЁё0-9 /&+_-]{1,47}:(?=" ICU_S "++" ICU_NS ")");
};

const Patterns& patterns()
{
    static const Patterns p;
    return p;
}

// Applies `fix` to every line outside a fenced block (a fence line toggles the fence and
// stays as it is) of a text whose line breaks are "\n". `fix` returns the new line or
// nothing to keep it. The text itself comes back, shared, when no line changed.
template <class Fix>
QString eachLineOutsideFences(const QString& text, Fix fix)
{
    QString out;
    bool changed = false;
    bool inFence = false;
    const qsizetype n = text.size();
    for (const QStringView line : lines(text)) {
        const qsizetype start = line.data() - text.constData();
        const qsizetype end = start + line.size();
        std::optional<QString> replacement;
        if (isFence(line))
            inFence = !inFence;
        else if (!inFence)
            replacement = fix(line);
        if (replacement && !changed) {
            changed = true;
            out.reserve(n + 64);
            out.append(QStringView(text).first(start));
        }
        if (changed) {
            if (replacement)
                out.append(*replacement);
            else
                out.append(line);
            if (end < n)
                out.append(u'\n');
        }
    }
    return changed ? out : text;
}

// Whether "goal_" occurs in any letter case: the cheap test before the marker patterns.
bool mayHoldGoalMarker(QStringView text)
{
    for (qsizetype at = text.indexOf(u'_', 4); at >= 0; at = text.indexOf(u'_', at + 1)) {
        if (text.sliced(at - 4, 4).compare(u"goal", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The UTF-16 offset of the first character that is not a space or tab.
qsizetype leadingBlanks(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    return i;
}

// The fragments joined.
QString concat(std::initializer_list<QStringView> fragments)
{
    qsizetype size = 0;
    for (QStringView fragment : fragments)
        size += fragment.size();
    QString out;
    out.reserve(size);
    for (QStringView fragment : fragments)
        out.append(fragment);
    return out;
}

// The first place at or after `from` where the character occurs twice in a row.
qsizetype nextPair(QStringView text, qsizetype from, char16_t c)
{
    for (qsizetype at = text.indexOf(QChar(c), from); at >= 0 && at + 1 < text.size(); at = text.indexOf(QChar(c), at + 1)) {
        if (text[at + 1] == c)
            return at;
    }
    return -1;
}

// How often a needle occurs without overlapping, searched from the left.
qsizetype occurrences(QStringView text, QStringView needle)
{
    qsizetype count = 0;
    for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + needle.size()))
        ++count;
    return count;
}

// Whether the text may start with a symbol of the emoji-moving pattern ([\p{So}\x{FE0F}\x{200D}]).
// Unassigned code points count too: the pattern engine's tables may be newer than Qt's.
bool mayBeSymbol(QStringView text)
{
    const char16_t c = text.front().unicode();
    if (c < 0x80)
        return false;
    if (c == 0xFE0F || c == 0x200D)
        return true;
    char32_t code = c;
    if (QChar::isHighSurrogate(c) && text.size() > 1 && QChar::isLowSurrogate(text[1].unicode()))
        code = QChar::surrogateToUcs4(c, text[1].unicode());
    const QChar::Category category = QChar::category(code);
    return category == QChar::Symbol_Other || category == QChar::Other_NotAssigned;
}

// Whether a line may hold a list number followed by two blanks (at most eight blanks,
// digits, "." or ")", two blanks); a digit of another script is left to the pattern.
bool mayHaveBlanksAfterNumber(QStringView line)
{
    qsizetype i = leadingBlanks(line);
    if (i > 8 || i == line.size())
        return false;
    const qsizetype digits = i;
    while (i < line.size() && isAsciiDigit(line[i].unicode()))
        ++i;
    if (i < line.size() && line[i].unicode() >= 0x80)
        return true;
    if (i == digits || i - digits > 3 || i + 2 >= line.size() || (line[i] != u'.' && line[i] != u')'))
        return false;
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    return blank(line[i + 1]) && blank(line[i + 2]);
}

// The offsets of every "." and ")" that follows a digit (or a character that may be one).
QList<qsizetype> numberMarks(QStringView text)
{
    QList<qsizetype> marks;
    const auto collect = [&](char16_t mark) {
        for (qsizetype at = text.indexOf(QChar(mark), 1); at >= 0; at = text.indexOf(QChar(mark), at + 1)) {
            const char16_t before = text[at - 1].unicode();
            if (isAsciiDigit(before) || before >= 0x80)
                marks.append(at);
        }
    };
    collect(u'.');
    const qsizetype dots = marks.size();
    collect(u')');
    std::inplace_merge(marks.begin(), marks.begin() + dots, marks.end());
    return marks;
}

} // namespace

QString MarkdownNormalizers::stripGoalMarkers(const QString& text)
{
    const Patterns& p = patterns();
    if (!mayHoldGoalMarker(text))
        return text;
    QString out = wellFormed(text);
    if (!p.goalAny.isValid() || !p.goalAny.match(out).hasMatch())
        return text;
    const auto apply = [&out](const QRegularExpression& re, const QString& replacement) {
        if (re.isValid())
            out.replace(re, replacement);
    };
    // Taking a marker out can join what stood around it into another ("GOAL_OUTPUT_COUNT:"
    // before an item's number), so the markers are taken out again while a pass finds any; a
    // text nested deeper than a few passes is left with what those passes gave.
    constexpr int passes = 32;
    for (int pass = 0; pass < passes; ++pass) {
        const QString before = out;
        apply(p.goalCountLine, QString());
        apply(p.goalCountInline, QStringLiteral("\\1"));
        apply(p.goalItemLineStart, QStringLiteral("\\1\\2. "));
        apply(p.goalItemInline, QStringLiteral("\\1. "));
        if (out == before || !p.goalAny.match(out).hasMatch())
            break;
    }
    apply(p.blankLineRun, QStringLiteral("\n\n"));
    return trimAll(out).toString();
}

QString MarkdownNormalizers::normalizeListMarkers(const QString& text)
{
    const Patterns& p = patterns();
    return eachLineOutsideFences(unifyLineBreaks(text), [&p](QStringView original) -> std::optional<QString> {
        // Each pattern needs its own kind of character after at most eight blanks: "**" or
        // "__", a symbol, or a digit followed by "." or ")" and two blanks.
        const qsizetype lead = leadingBlanks(original);
        if (lead > 8 || lead == original.size())
            return std::nullopt;
        std::optional<QString> line;
        const auto current = [&]() -> QStringView { return line ? QStringView(*line) : original; };
        const char16_t first = original[lead].unicode();
        if ((first == u'*' || first == u'_') && p.boldNumber.isValid()) {
            if (const auto m = p.boldNumber.match(current()); m.hasMatch())
                line = concat({m.capturedView(1), m.capturedView(2), u" ", current().sliced(m.capturedEnd())});
        } else if (mayBeSymbol(original.sliced(lead)) && p.symbolsBeforeNumber.isValid()) {
            if (const auto m = p.symbolsBeforeNumber.match(current()); m.hasMatch())
                line = concat({m.capturedView(1), m.capturedView(3), u" ", m.capturedView(2),
                               current().sliced(m.capturedEnd())});
        }
        if (mayHaveBlanksAfterNumber(current()) && p.blanksAfterNumber.isValid()) {
            if (const auto m = p.blanksAfterNumber.match(current()); m.hasMatch())
                line = concat({m.capturedView(1), u" ", current().sliced(m.capturedEnd())});
        }
        return line;
    });
}

QString MarkdownNormalizers::normalizeEmphasisPadding(const QString& text)
{
    if (!containsPair(text, u'*', u'*'))
        return text;
    return eachLineOutsideFences(unifyLineBreaks(text), [](QStringView line) -> std::optional<QString> {
        // The parts between the "**" marks, split from the left: the spans are every second one.
        QVarLengthArray<qsizetype, 16> marks;
        for (qsizetype at = nextPair(line, 0, u'*'); at >= 0; at = nextPair(line, at + 2, u'*'))
            marks.append(at);
        if (marks.size() < 2 || marks.size() % 2 == 1)
            return std::nullopt;
        bool padded = false;
        for (qsizetype i = 0; i < marks.size(); i += 2) {
            const QStringView inner = line.sliced(marks[i] + 2, marks[i + 1] - marks[i] - 2);
            const QStringView trimmed = trimBlanks(inner);
            // A star at the trimmed span's edge would join its mark ("** a * **" would
            // become "**a ***", read again as other marks): such a line stays as it is.
            if (trimmed.isEmpty() || trimmed.front() == u'*' || trimmed.back() == u'*')
                return std::nullopt;
            padded = padded || trimmed.size() != inner.size();
        }
        if (!padded)
            return std::nullopt;
        QString out;
        out.reserve(line.size());
        out.append(line.first(marks.first()));
        for (qsizetype i = 0; i < marks.size(); i += 2) {
            out.append(u"**");
            out.append(trimBlanks(line.sliced(marks[i] + 2, marks[i + 1] - marks[i] - 2)));
            out.append(u"**");
            const qsizetype next = i + 2 < marks.size() ? marks[i + 2] : line.size();
            out.append(line.sliced(marks[i + 1] + 2, next - marks[i + 1] - 2));
        }
        return out;
    });
}

QString MarkdownNormalizers::normalizeGluedLists(const QString& text)
{
    const Patterns& p = patterns();
    QString unified = unifyLineBreaks(text);
    if (unified.contains(u'\r'))
        unified.replace(u'\r', u'\n');
    if (!p.gluedMarker.isValid() || !p.gluedItem.isValid())
        return unified;
    // A marker needs a digit before "." or ")": where such pairs end, in text order.
    const QList<qsizetype> candidates = numberMarks(unified);
    if (candidates.size() < 2)
        return unified;
    qsizetype next = 0;
    return eachLineOutsideFences(unified, [&](QStringView line) -> std::optional<QString> {
        const qsizetype begin = line.data() - unified.constData();
        const qsizetype end = begin + line.size();
        while (next < candidates.size() && candidates[next] < begin)
            ++next;
        if (next + 1 >= candidates.size() || candidates[next + 1] >= end || line.contains(u'|'))
            return std::nullopt;
        int markers = 0;
        for (auto it = p.gluedMarker.globalMatch(line); it.hasNext() && markers < 2; it.next())
            ++markers;
        if (markers < 2)
            return std::nullopt;
        QString out = line.toString();
        out.replace(p.gluedItem, QStringLiteral("\n\n\\1. "));
        return out;
    });
}

// ---------------------------------------------------------------------------------------
// Readable prose.

const char* MarkdownNormalizers::inlineTokenPattern()
{
    return R"((`[^`\n]+`)|(\*\*\*[^\n]+?\*\*\*)|(\*\*[^\n]+?\*\*|__[^\n]+?__)|(\*[^*\n]+\*|_[^_\n]+_)|(\[[^\]\n]*\]\([^()\s]+\))|(https?://[^\s<>"']+))";
}

namespace {

// The first occurrence of a needle at or after a position, remembered: the scan asks with
// positions that only grow, so each part of the text is searched about once.
class NextOccurrence {
public:
    NextOccurrence(QStringView text, QStringView needle) : m_text(text), m_needle(needle) {}
    qsizetype from(qsizetype position)
    {
        if (position < m_askedFrom || (m_found >= 0 && m_found < position) || m_askedFrom < 0) {
            m_found = m_text.indexOf(m_needle, position);
            m_askedFrom = position;
        }
        return m_found;
    }

private:
    QStringView m_text;
    QStringView m_needle;
    qsizetype m_askedFrom = -1;
    qsizetype m_found = -1;
};

// The matches of the inline-token pattern, alternative by alternative, leftmost first.
class InlineTokenScanner {
public:
    explicit InlineTokenScanner(QStringView text)
        : m_text(text), m_newline(text, u"\n"), m_backtick(text, u"`"), m_triple(text, u"***"),
          m_doubleStar(text, u"**"), m_doubleUnderscore(text, u"__"), m_star(text, u"*"), m_underscore(text, u"_"),
          m_closingBracket(text, u"]")
    {
    }

    QList<std::pair<qsizetype, qsizetype>> ranges()
    {
        QList<std::pair<qsizetype, qsizetype>> out;
        const qsizetype n = m_text.size();
        qsizetype i = 0;
        while (i < n) {
            const qsizetype end = matchAt(i);
            if (end > i) {
                out.append({i, end});
                i = end;
            } else {
                ++i;
            }
        }
        return out;
    }

private:
    char16_t at(qsizetype i) const { return i < m_text.size() ? m_text[i].unicode() : 0; }
    // Whether [from, to) holds no line feed.
    bool sameLine(qsizetype from, qsizetype to) { const qsizetype nl = m_newline.from(from); return nl < 0 || nl >= to; }

    // The end of the match starting at i, or -1.
    qsizetype matchAt(qsizetype i)
    {
        const char16_t c = at(i);
        if (c == u'`') {
            // `[^`\n]+`
            const qsizetype close = m_backtick.from(i + 1);
            if (close >= i + 2 && sameLine(i + 1, close))
                return close + 1;
            return -1;
        }
        if (c == u'*' || c == u'_') {
            const bool star = c == u'*';
            if (star && at(i + 1) == u'*' && at(i + 2) == u'*') {
                // \*\*\*[^\n]+?\*\*\*
                const qsizetype close = m_triple.from(i + 4);
                if (close >= 0 && sameLine(i + 3, close))
                    return close + 3;
            }
            if (at(i + 1) == c) {
                // \*\*[^\n]+?\*\* | __[^\n]+?__
                const qsizetype close = (star ? m_doubleStar : m_doubleUnderscore).from(i + 3);
                if (close >= 0 && sameLine(i + 2, close))
                    return close + 2;
                return -1; // the single-mark form needs a character other than the mark next
            }
            // \*[^*\n]+\* | _[^_\n]+_
            if (i + 1 >= m_text.size() || at(i + 1) == u'\n')
                return -1;
            const qsizetype close = (star ? m_star : m_underscore).from(i + 1);
            if (close >= 0 && sameLine(i + 1, close))
                return close + 1;
            return -1;
        }
        if (c == u'[')
            return linkAt(i);
        if (c == u'h')
            return addressAt(i);
        return -1;
    }

    // \[[^\]\n]*\]\([^()\s]+\) : every "[" before the same "]" ends the same way.
    qsizetype linkAt(qsizetype i)
    {
        const qsizetype close = m_closingBracket.from(i + 1);
        if (close < 0 || !sameLine(i + 1, close))
            return -1;
        if (close == m_lastBracket)
            return m_lastLinkEnd;
        m_lastBracket = close;
        m_lastLinkEnd = -1;
        if (at(close + 1) != u'(')
            return -1;
        qsizetype k = close + 2;
        while (k < m_text.size()) {
            const char16_t d = m_text[k].unicode();
            if (d == u'(' || d == u')' || isIcuSpace(d))
                break;
            ++k;
        }
        if (k > close + 2 && at(k) == u')')
            m_lastLinkEnd = k + 1;
        return m_lastLinkEnd;
    }

    // https?://[^\s<>"']+
    qsizetype addressAt(qsizetype i)
    {
        QStringView rest = m_text.sliced(i);
        qsizetype k;
        if (rest.startsWith(u"http://"))
            k = i + 7;
        else if (rest.startsWith(u"https://"))
            k = i + 8;
        else
            return -1;
        const qsizetype bodyStart = k;
        while (k < m_text.size()) {
            const char16_t d = m_text[k].unicode();
            if (d == u'<' || d == u'>' || d == u'"' || d == u'\'' || isIcuSpace(d))
                break;
            ++k;
        }
        return k > bodyStart ? k : -1;
    }

    QStringView m_text;
    NextOccurrence m_newline, m_backtick, m_triple, m_doubleStar, m_doubleUnderscore, m_star, m_underscore,
        m_closingBracket;
    qsizetype m_lastBracket = -1;
    qsizetype m_lastLinkEnd = -1;
};

} // namespace

QList<std::pair<qsizetype, qsizetype>> MarkdownNormalizers::inlineTokenRanges(QStringView text)
{
    return InlineTokenScanner(text).ranges();
}

QList<MDBlock> MarkdownNormalizers::splitReadableProse(const QList<MDBlock>& blocks)
{
    if (blocks.size() != 1 || blocks.first().kind != MDBlock::Kind::paragraph)
        return blocks;
    const QStringView text = trimAll(blocks.first().text);
    // A text of fewer than 320 UTF-16 units has fewer than 320 characters.
    if (text.contains(u'\n') || text.size() < 320 || Graphemes::count(text) < 320)
        return blocks;
    const Patterns& p = patterns();
    if (!p.sentenceBoundary.isValid() || !p.abbreviation.isValid())
        return blocks;

    const auto protectedRanges = inlineTokenRanges(text);
    qsizetype nextRange = 0;
    const auto insideProtected = [&](qsizetype end) {
        while (nextRange < protectedRanges.size() && protectedRanges[nextRange].second <= end)
            ++nextRange;
        return nextRange < protectedRanges.size() && protectedRanges[nextRange].first < end;
    };

    QStringList sentences;
    qsizetype start = 0;
    for (auto it = p.sentenceBoundary.globalMatch(text); it.hasNext();) {
        const qsizetype end = it.next().capturedEnd();
        if (insideProtected(end))
            continue;
        const QStringView window = text.sliced(qMax<qsizetype>(0, end - 8)).first(qMin<qsizetype>(8, end));
        if (p.abbreviation.match(window).hasMatch())
            continue;
        const QStringView sentence = trimBlanks(text.sliced(start, end - start));
        if (!sentence.isEmpty())
            sentences.append(sentence.toString());
        start = end;
    }
    const QStringView last = trimBlanks(text.sliced(start));
    if (!last.isEmpty())
        sentences.append(last.toString());
    if (sentences.size() < 3)
        return blocks;

    QList<MDBlock> out;
    out.reserve((sentences.size() + 1) / 2);
    for (qsizetype i = 0; i < sentences.size(); i += 2) {
        if (i + 1 < sentences.size())
            out.append(MDBlock::paragraph(sentences[i] + u' ' + sentences[i + 1]));
        else
            out.append(MDBlock::paragraph(sentences[i]));
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// Render time.

QString MarkdownNormalizers::cleanOrphanEmphasis(const QString& text)
{
    if (!containsPair(text, u'*', u'*'))
        return text;
    const Patterns& p = patterns();
    QStringList lines = text.split(u'\n');
    bool changed = false;
    for (QString& line : lines) {
        // An odd number of parts: the marks are paired (or there are none).
        if (occurrences(line, u"**") % 2 == 0)
            continue;
        if (p.openingStars.isValid())
            line.replace(p.openingStars, QStringLiteral("\\1"));
        if (p.closingStars.isValid())
            line.replace(p.closingStars, QStringLiteral("\\1"));
        changed = true;
    }
    return changed ? lines.join(u'\n') : text;
}

QString MarkdownNormalizers::boldLeadingLabel(const QString& text)
{
    if (text.startsWith(u"**") || text.startsWith(u"__"))
        return text;
    const Patterns& p = patterns();
    if (!p.leadingLabel.isValid())
        return text;
    const auto m = p.leadingLabel.match(text);
    if (!m.hasMatch())
        return text;
    return concat({u"**", m.capturedView(0), u"**", QStringView(text).sliced(m.capturedEnd())});
}
