#include "Models/MarkdownNormalizers.h"

#include "Models/Graphemes.h"
#include "Models/IcuRegex.h"
#include "Models/MarkdownSyntax.h"

#include <QRegularExpression>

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
    QRegularExpression openingStars = compile("(^|[" ICU_S_CHARS "\\(\\[\\{«“\"'—–-])\\*{1,3}(?=" ICU_NS ")");
    QRegularExpression closingStars =
        compile("(" ICU_NS ")\\*{1,3}(?=" ICU_END "|[" ICU_S_CHARS "\\)\\]\\},.!?:;»”\"'—–-])");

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
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start <= n) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = n;
        const QStringView line = QStringView(text).sliced(start, end - start);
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
        start = end + 1;
    }
    return changed ? out : text;
}

// The UTF-16 offset of the first character that is not a space or tab.
qsizetype leadingBlanks(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    return i;
}

// The pieces joined.
QString concat(std::initializer_list<QStringView> pieces)
{
    qsizetype size = 0;
    for (QStringView piece : pieces)
        size += piece.size();
    QString out;
    out.reserve(size);
    for (QStringView piece : pieces)
        out.append(piece);
    return out;
}

// How often a needle occurs without overlapping, searched from the left.
qsizetype occurrences(QStringView text, QStringView needle)
{
    qsizetype count = 0;
    for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + needle.size()))
        ++count;
    return count;
}

} // namespace

QString MarkdownNormalizers::stripGoalMarkers(const QString& text)
{
    const Patterns& p = patterns();
    if (!text.contains(u"goal_", Qt::CaseInsensitive))
        return text;
    QString out = wellFormed(text);
    if (!p.goalAny.isValid() || !p.goalAny.match(out).hasMatch())
        return text;
    const auto apply = [&out](const QRegularExpression& re, const QString& replacement) {
        if (re.isValid())
            out.replace(re, replacement);
    };
    apply(p.goalCountLine, QString());
    apply(p.goalCountInline, QStringLiteral("\\1"));
    apply(p.goalItemLineStart, QStringLiteral("\\1\\2. "));
    apply(p.goalItemInline, QStringLiteral("\\1. "));
    apply(p.blankLineRun, QStringLiteral("\n\n"));
    return trimAll(out).toString();
}

QString MarkdownNormalizers::normalizeListMarkers(const QString& text)
{
    const Patterns& p = patterns();
    return eachLineOutsideFences(unifyLineBreaks(text), [&p](QStringView original) -> std::optional<QString> {
        // Each pattern needs, after at most eight blanks, a "**" or "__", a symbol, or a digit.
        const qsizetype lead = leadingBlanks(original);
        if (lead > 8)
            return std::nullopt;
        const char16_t first = lead < original.size() ? original[lead].unicode() : 0;
        if (first != u'*' && first != u'_' && first < 0x80 && !isAsciiDigit(first))
            return std::nullopt;

        QString line = original.toString();
        bool changed = false;
        if (const auto m = p.boldNumber.match(line); m.hasMatch()) {
            line = concat({m.capturedView(1), m.capturedView(2), u" ", QStringView(line).sliced(m.capturedEnd())});
            changed = true;
        }
        if (const auto m = p.symbolsBeforeNumber.match(line); m.hasMatch()) {
            line = concat({m.capturedView(1), m.capturedView(3), u" ", m.capturedView(2),
                           QStringView(line).sliced(m.capturedEnd())});
            changed = true;
        }
        if (const auto m = p.blanksAfterNumber.match(line); m.hasMatch()) {
            line = concat({m.capturedView(1), u" ", QStringView(line).sliced(m.capturedEnd())});
            changed = true;
        }
        return changed ? std::optional<QString>(line) : std::nullopt;
    });
}

QString MarkdownNormalizers::normalizeEmphasisPadding(const QString& text)
{
    if (!text.contains(u"**"))
        return text;
    return eachLineOutsideFences(unifyLineBreaks(text), [](QStringView line) -> std::optional<QString> {
        if (!line.contains(u"**"))
            return std::nullopt;
        QList<QStringView> parts = line.split(u"**");
        if (parts.size() < 3 || parts.size() % 2 == 0)
            return std::nullopt;
        bool padded = false;
        for (qsizetype i = 1; i < parts.size(); i += 2) {
            const QStringView inner = trimBlanks(parts[i]);
            if (inner.isEmpty())
                return std::nullopt;
            padded = padded || inner.size() != parts[i].size();
            parts[i] = inner;
        }
        if (!padded)
            return std::nullopt;
        QString out;
        out.reserve(line.size());
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                out.append(u"**");
            out.append(parts[i]);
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
    return eachLineOutsideFences(unified, [&p](QStringView line) -> std::optional<QString> {
        if (line.contains(u'|'))
            return std::nullopt;
        // A marker needs a digit before "." or ")"; two such pairs are the least to look further.
        int candidates = 0;
        for (qsizetype i = 1; i < line.size() && candidates < 2; ++i) {
            const char16_t c = line[i].unicode();
            const char16_t before = line[i - 1].unicode();
            if ((c == u'.' || c == u')') && (isAsciiDigit(before) || before >= 0x80))
                ++candidates;
        }
        if (candidates < 2)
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
    if (!text.contains(u"**"))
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
