/*
 * Turns Markdown text into presentation blocks, either passing the parsed blocks on as they are or
 * rebuilding each list as a group of report items. For an item, the lead is split into title and
 * body, source lines are taken out of the paragraphs that belong to it, and the sources are freed
 * of duplicates. An empty result of the source reader means "ordinary text", and the item builder
 * relies on that to keep the line. In report style a display budget can end the work early, after
 * the first element that no longer fits.
 */
#include "Models/Markdown/ReportDocumentParser.h"

#include "Models/Text/Graphemes.h"
#include "Models/Text/IcuRegex.h"
#include "Models/Markdown/MarkdownBlockParser.h"
#include "Models/Markdown/MarkdownDisplayBudget.h"
#include "Models/Markdown/MarkdownNormalizers.h"
#include "Models/Markdown/MarkdownSyntax.h"
#include "Models/Foundation/SafeHTTPURL.h"

#include <QRegularExpression>
#include <QSet>

using namespace MarkdownSyntax;

// The patterns keep the reading ICU gives them (Models/IcuRegex.h); runs that can never give
// a character back usefully are possessive and entered at their first character only, so
// no search backtracks over a long line.

namespace {

struct Patterns {
    static constexpr auto CI = QRegularExpression::CaseInsensitiveOption;

    QRegularExpression sourcePrefix =
        compile(ICU_LINES "^(?:Источник(?:и)?|Sources?)" ICU_S "*+:" ICU_S "*+(.*+)$", CI);
    // The part of a Markdown link from its "]" on; the "[" and the label are found by hand.
    QRegularExpression markdownLinkTail = compile(R"(\]\((https?://[^)" ICU_S_CHARS R"()]++)\))", CI);
    QRegularExpression bareURL = compile(R"(https?://[^)" ICU_S_CHARS R"(<>"']++)", CI);
    // The look-ahead leaves the address out of the match, so the end of the match is where the
    // address starts. It takes any word of scheme form before a colon, not only http, and the dash
    // needs white space on both sides. The look-behind lets a match start only at the head of a
    // run of white space.
    QRegularExpression labelBeforeAddress =
        compile("(?<!" ICU_S ")" ICU_S "++[—–-]" ICU_S "++(?=(?:https?://|[a-z][a-z0-9+.-]*+:))", CI);
    // Takes the whole closing run at once: an address ending in ")." loses both characters, while
    // punctuation inside it stays.
    QRegularExpression trailingPunctuation = compile(R"((?<![.,;:!?)\]"'])[.,;:!?)\]"']++)" ICU_END);
    // Unlike the pattern for addresses, this one leaves out the hyphen, so "plan - draft" is not
    // split into title and body.
    QRegularExpression dashedLabel = compile("(?<!" ICU_S ")" ICU_S "++[—–]" ICU_S "++");
};

const Patterns& patterns()
{
    // Compiled once, on first use; the initialisation of a local static is thread-safe.
    static const Patterns p;
    return p;
}

// The text after a bold label without "^\s*[—–-]?\s*".
QStringView dropLeadingDash(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isIcuSpace(text[i].unicode()))
        ++i;
    // At most one dash goes; a second one belongs to the text.
    if (i < text.size() && (text[i] == u'—' || text[i] == u'–' || text[i] == u'-'))
        ++i;
    while (i < text.size() && isIcuSpace(text[i].unicode()))
        ++i;
    return text.sliced(i);
}

// The lines of a text that are no source lines, joined with "\n" and trimmed; their
// sources are appended to `sources`.
QString withoutSourceLines(QStringView text, QList<MDReportSource>& sources)
{
    QString kept;
    bool first = true;
    for (const QStringView line : text.split(u'\n')) {
        const QList<MDReportSource> found = ReportDocumentParser::parseSource(line);
        if (!found.isEmpty()) {
            sources.append(found);
            continue;
        }
        // The separator depends on lines kept, not lines read, so a removed source line leaves no
        // gap: "a", a source line and "b" give "a\nb".
        if (!first)
            kept.append(u'\n');
        kept.append(line);
        first = false;
    }
    return trimAll(kept).toString();
}

QString hostLabel(const QUrl& url)
{
    QString host = url.host();
    if (host.startsWith(u"www."))
        host.remove(0, 4);
    return host;
}

} // namespace

const char* ReportDocumentParser::markdownLinkPattern()
{
    return R"(\[([^\]]+)\]\((https?://[^\s)]+)\))";
}

QList<ReportDocumentParser::Link> ReportDocumentParser::markdownLinks(QStringView text)
{
    const QRegularExpression& tail = patterns().markdownLinkTail;
    QList<Link> links;
    if (!tail.isValid())
        return links;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(u'[', from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u']', open + 1);
        if (close < 0)
            break;
        // Every "[" before this "]" meets the same tail; the first has the longest label.
        if (close > open + 1) {
            // Anchored at the "]", so a failed try does not search the rest of the text; this
            // keeps the whole walk linear.
            const auto m = tail.match(text, close, QRegularExpression::NormalMatch,
                                      QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch()) {
                links.append({text.sliced(open, m.capturedEnd() - open), text.sliced(open + 1, close - open - 1),
                              m.capturedView(1)});
                from = m.capturedEnd();
                continue;
            }
        }
        // Nothing before this "]" can start another link, as a label holds no "]". An empty label,
        // "[]", is passed over here as well.
        from = close + 1;
    }
    return links;
}

// Tries the most explicit form first: Markdown links, then a label and a dash before an address,
// then a bare address, then plain words. The order matters, since a line with a link also contains
// a bare address and would lose its label if that were tested earlier.
QList<MDReportSource> ReportDocumentParser::parseSource(QStringView line)
{
    const Patterns& p = patterns();
    const QStringView trimmed = trimAll(line);
    if (!p.sourcePrefix.isValid() || trimmed.isEmpty())
        return {};
    const auto prefix = p.sourcePrefix.match(trimmed);
    if (!prefix.hasMatch())
        return {};
    const QStringView rest = trimAll(prefix.capturedView(1));
    // A heading such as "Sources:" with nothing behind it is no source line and so stays in the
    // text.
    if (rest.isEmpty())
        return {};

    if (const QList<Link> links = markdownLinks(rest); !links.isEmpty()) {
        QList<MDReportSource> sources;
        for (const Link& link : links) {
            const QString label = trimAll(removeBoldMarks(link.label)).toString();
            // A label of bold marks or white space alone is skipped; if no link has a usable
            // label, the empty list makes the caller keep the line as text.
            if (!label.isEmpty())
                sources.append({label, SafeHTTPURL::parse(link.address)});
        }
        return sources;
    }

    if (p.labelBeforeAddress.isValid()) {
        if (const auto m = p.labelBeforeAddress.match(rest); m.hasMatch()) {
            const QString address = trimAll(rest.sliced(m.capturedEnd())).toString();
            QString label = trimAll(removeBoldMarks(rest.first(m.capturedStart()))).toString();
            // Happens when only bold marks stand before the dash.
            if (label.isEmpty())
                label = address;
            return {{label, SafeHTTPURL::parse(QStringView(address))}};
        }
    }

    if (p.bareURL.isValid()) {
        if (const auto m = p.bareURL.match(rest); m.hasMatch()) {
            QString address = m.captured(0);
            if (p.trailingPunctuation.isValid()) {
                if (const auto cut = p.trailingPunctuation.match(address); cut.hasMatch())
                    address.remove(cut.capturedStart(), cut.capturedLength());
            }
            const auto url = SafeHTTPURL::parse(QStringView(address));
            // An address that does not parse is still shown, as its own label and without a link.
            return {{url ? hostLabel(*url) : address, url}};
        }
    }

    return {{trimAll(removeBoldMarks(rest)).toString(), std::nullopt}};
}

// Splits an item's first text into title and body, by a bold span at the start or else by the
// first spaced dash. "P **Done** — shipped", with P a pictograph, gives the title "P Done" and the
// body "shipped". An empty title tells the callers that the item has none; the text is then all in
// the body.
ReportDocumentParser::Lead ReportDocumentParser::splitLead(QStringView item)
{
    const QStringView trimmed = trimAll(item);
    // Blanks and pictographs before the bold mark must not hide it; they are put back in front of
    // the title below.
    const qsizetype prefixLength = Graphemes::prefixWhile(
        trimmed, [](QStringView c) { return c == u" " || MarkdownBlockParser::isPictograph(c); });
    const QStringView prefix = trimmed.first(prefixLength);
    const QStringView rest = trimmed.sliced(prefixLength);

    if (rest.startsWith(u"**")) {
        if (const qsizetype close = rest.indexOf(u"**", 2); close >= 0) {
            const QString titleText = trimAll(removeBoldMarks(rest.sliced(2, close - 2))).toString();
            const QString body = trimAll(dropLeadingDash(rest.sliced(close + 2))).toString();
            const qsizetype length = Graphemes::count(titleText);
            // Lengths are in user-perceived characters. Bold text standing alone is a title up to
            // 96 of them, and up to 160 when a body follows. Beyond that it is a bold passage, and
            // the item keeps its marks.
            if (body.isEmpty() ? length >= 97 : length > 160)
                return {QString(), trimmed.toString()};
            const QString title = trimBlanks(trimBlanks(prefix).toString() + u' ' + titleText).toString();
            return {title, body};
        }
    }

    if (const QRegularExpression& dash = patterns().dashedLabel; dash.isValid()) {
        if (const auto m = dash.match(trimmed); m.hasMatch()) {
            const QString title = trimAll(removeBoldMarks(trimmed.first(m.capturedStart()))).toString();
            const qsizetype length = Graphemes::count(title);
            // A title outside 2 to 160 characters is refused and no later dash is tried; the whole
            // item then becomes the body.
            if (length >= 2 && length <= 160)
                return {title, trimAll(trimmed.sliced(m.capturedEnd())).toString()};
        }
    }

    return {QString(), trimAll(removeBoldMarks(trimmed)).toString()};
}

MDReportItem ReportDocumentParser::makeItem(QStringView lead, const QStringList& trailing)
{
    const Lead split = splitLead(lead);
    QStringList parts;
    if (!split.body.isEmpty())
        parts.append(split.body);
    QList<MDReportSource> sources;
    for (const QString& paragraph : trailing) {
        const QString kept = withoutSourceLines(paragraph, sources);
        if (!kept.isEmpty())
            parts.append(kept);
    }
    // A one-line body is never read for sources; the title never is.
    if (split.body.contains(u'\n')) {
        // A body with a line break is not empty, so it was appended first and is parts.first().
        // Its sources come after those of the trailing paragraphs, and if it held nothing else it
        // is dropped instead of leaving an empty part.
        const QString kept = withoutSourceLines(split.body, sources);
        if (kept.isEmpty())
            parts.removeFirst();
        else
            parts.first() = kept;
    }
    return {split.title, parts.join(QStringLiteral("\n\n")), uniqueSources(sources)};
}

std::pair<QStringList, qsizetype> ReportDocumentParser::collectTrailingParagraphs(const QList<MDBlock>& blocks,
                                                                                  qsizetype index)
{
    QStringList paragraphs;
    qsizetype next = index + 1;
    while (next < blocks.size() && blocks[next].kind == MDBlock::Kind::paragraph) {
        paragraphs.append(blocks[next].text);
        ++next;
    }
    // `next` is the first block that is no paragraph, or the size of the list. It is at least
    // index + 1, so a caller that continues there moves forward.
    return {paragraphs, next};
}

QList<MDReportSource> ReportDocumentParser::uniqueSources(const QList<MDReportSource>& sources)
{
    QList<MDReportSource> unique;
    QSet<QString> seen;
    for (const MDReportSource& source : sources) {
        // Label case is ignored but the address counts: "Docs" and "docs" with one address become
        // a single "Docs", the first spelling, while the same label with two addresses stays
        // twice.
        const QString key = source.label.toLower() + u'|' + (source.url ? source.url->toString() : QString());
        if (seen.contains(key))
            continue;
        seen.insert(key);
        unique.append(source);
    }
    return unique;
}

QList<MDPresentationBlock> ReportDocumentParser::blocks(const QString& text, MarkdownPresentationStyle style,
                                                        bool readableProse, std::optional<qsizetype> shownCost)
{
    // The whole text is parsed whatever the budget; `shownCost` saves only the building of report
    // blocks, and the plain style does not use it.
    QList<MDBlock> parsed = MarkdownBlockParser::parse(text);
    if (readableProse)
        parsed = MarkdownNormalizers::splitReadableProse(parsed);

    QList<MDPresentationBlock> out;
    out.reserve(parsed.size());
    if (style == MarkdownPresentationStyle::plain) {
        for (MDBlock& block : parsed)
            out.append(MDPresentationBlock::markdown(std::move(block)));
        return out;
    }

    // Whether the budget runs out in what costs `spent`: as MarkdownDisplayBudget::shown
    // counts, block after block and, in a report group, item after item.
    std::optional<qsizetype> left = shownCost;
    // An exact fit does not run out. With a budget of 10 and costs of 4, 6 and 1, the first two
    // leave 6 and 0, and the third ends the work. Callers append before they ask, so that third
    // element is still in the result.
    const auto runsOut = [&left](qsizetype spent) {
        if (!left || spent <= *left) {
            if (left)
                *left -= spent;
            return false;
        }
        return true;
    };
    qsizetype i = 0;
    while (i < parsed.size()) {
        const MDBlock& block = parsed[i];
        const bool ordered = block.kind == MDBlock::Kind::ordered;
        if (!ordered && block.kind != MDBlock::Kind::bullet) {
            out.append(MDPresentationBlock::markdown(block));
            if (runsOut(MarkdownDisplayBudget::blockCost(out.last())))
                return out;
            ++i;
            continue;
        }
        MDReportGroup group{ordered ? MDReportListKind::orderedFrom(block.start) : MDReportListKind::bullet(), {}};
        // A single titled item takes the paragraphs after it as its own body and sources. Lists of
        // several items, or with an untitled single item, leave those paragraphs as blocks of
        // their own.
        if (block.items.size() == 1 && !splitLead(block.items.first()).title.isEmpty()) {
            const auto [trailing, next] = collectTrailingParagraphs(parsed, i);
            group.items.append(makeItem(block.items.first(), trailing));
            // The cost must be read before the group is moved into its block on the next line.
            const bool last = runsOut(MarkdownDisplayBudget::itemCost(group.items.last()));
            out.append(MDPresentationBlock::report(std::move(group)));
            if (last)
                return out;
            // Continues behind the paragraphs the item took, which would otherwise appear a second
            // time.
            i = next;
            continue;
        }
        bool last = false;
        for (qsizetype item = 0; item < block.items.size() && !last; ++item) {
            group.items.append(makeItem(block.items[item], {}));
            last = runsOut(MarkdownDisplayBudget::itemCost(group.items.last()));
        }
        // Appended even when the budget ended inside the list, so the items built so far are
        // shown.
        out.append(MDPresentationBlock::report(std::move(group)));
        if (last)
            return out;
        ++i;
    }
    return out;
}
