/*
 * Cuts stored memory text into facts and reduces facts, Markdown and timestamps to the short
 * strings the panel shows. The functions share one constant set of patterns, built on first use,
 * and otherwise keep only the month names between calls. A blob is split first, and category, body
 * and icon are then read from single texts; a result's title is taken from its plain text. Most
 * replacements go through one helper that skips a pattern that could not be built, so such a step
 * leaves the text as it was.
 */
#include "Models/Memory/MemoryParse.h"

#include "Models/Foundation/ISOTimestamp.h"
#include "Models/Markdown/MarkdownNormalizers.h"
#include "Models/Markdown/MarkdownSyntax.h"
#include "Models/Text/Graphemes.h"
#include "Models/Text/IcuRegex.h"
#include "Models/Text/TextTrim.h"
#include "Models/Text/UnicodeRegex.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

// The patterns keep the reading ICU gives them (Models/Text/IcuRegex.h): white space is
// ICU's, "." and "$" stop at every line terminator, "\b" knows ICU's word characters and
// "(?m)^" starts a line after any line terminator. The engine reads no text with an
// unpaired surrogate, so each function first puts U+FFFD in place of one.

namespace MemoryParse {
namespace {

using UnicodeRegex::compile;

struct Patterns {
    // Titles.
    QRegularExpression underscoresAndHyphens = compile(QStringLiteral("[_-]+"));
    QRegularExpression whiteSpaceRun = compile(QStringLiteral(ICU_S "+"));

    // Categories.
    QRegularExpression heading = compile(QStringLiteral("^#{1,4}" ICU_S "+(") + QLatin1String(UnicodeRegex::anyButLineEnd)
                                         + QStringLiteral("{2,48}?)" ICU_S "*:?" ICU_S "*" ICU_END));
    QRegularExpression address = compile(QStringLiteral("^https?"), true);
    // The key has 2 to 41 characters and needs a value on its own line: "Tone: formal" gives
    // "Tone", while "Tone:" with nothing after it gives no key.
    QRegularExpression keyLine = compile(QStringLiteral("^([a-zA-Z][a-zA-Z0-9_ -]{1,40})" ICU_S "*:" ICU_S "*" ICU_NS));

    // Bodies.
    QRegularExpression dateLine = compile(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}[T ])"));
    QRegularExpression headingMarker = compile(QStringLiteral("^#{1,4}" ICU_S "+"));
    QRegularExpression evidenceTag = compile(QStringLiteral(R"(\((?:fact|observed|inferred|speculation|template)\))"), true);
    QRegularExpression blankLines = compile(QStringLiteral(R"(\n{3,})"));

    // Icons, tried in order.
    QRegularExpression money = compile(QStringLiteral("price|discount|budget|cost|payment|invoice|revenue|arr"));
    QRegularExpression goals = compile(QStringLiteral("goal|target|focus|q[1-4]" ICU_B "|objective|priority"));
    QRegularExpression manners = compile(QStringLiteral("prefer|tone|style|voice|never|always|rule"));
    QRegularExpression people = compile(QStringLiteral("name|person|people|contact|client|customer|lead|@"));
    QRegularExpression results = compile(QStringLiteral("works|experiment|a/b|reply|result|convert"));
    QRegularExpression business = compile(QStringLiteral("company|business|industry|market|icp|sector"));
    QRegularExpression time = compile(QStringLiteral("time|hour|schedule|weekend|morning|zone"));

    // Plain text, in the order they apply.
    QRegularExpression thinking = compile(QStringLiteral(R"(<think>[\s\S]*?(?:</think>|)" ICU_END ")"), true);
    QRegularExpression fence = compile(QStringLiteral(R"(```[\s\S]*?```)"));
    QRegularExpression inlineCode = compile(QStringLiteral(R"(`([^`\n]+)`)"));
    QRegularExpression bold = compile(QStringLiteral(R"(\*\*([^*]+?)\*\*)"));
    QRegularExpression underscoreBold = compile(QStringLiteral(R"(__([^_\n]+?)__)"));
    QRegularExpression strike = compile(QStringLiteral(R"(~~([^~\n]+)~~)"));
    QRegularExpression link = compile(QStringLiteral(R"(\[([^\]]+)\]\(([^)]+)\))"));
    QRegularExpression headingMarks = compile(QStringLiteral(ICU_LINES "(?m)^#{1,6}" ICU_S "+"));
    QRegularExpression bulletMarks = compile(QStringLiteral(ICU_LINES "(?m)^[ \\t]*[-*+]" ICU_S "+"));
    QRegularExpression star = compile(QStringLiteral(R"(\*)"));

    // Result titles.
    QRegularExpression listNumber = compile(QStringLiteral(R"(^\d+\.)" ICU_S "*"));
    // White space is required on both sides, so the hyphen in "follow-up" does not split a title.
    QRegularExpression dash = compile(QStringLiteral(ICU_S "+[—–-]" ICU_S "+"));

    // File names. Every control character goes, C1 controls and DEL included.
    QRegularExpression unsafeRun = compile(QStringLiteral(R"([\p{Cc}<>:"/\\|?*]+)"));
    // A step of a path that names a folder ("." or "..") rather than a file.
    QRegularExpression dotStep = compile(QStringLiteral(R"((?:^|(?<=[/\\]))\.+(?=[/\\]|\z))"));
    // Hyphens at the ends, and periods there: a name starting with one is hidden, and one
    // ending with one would meet its extension's.
    QRegularExpression edgeMarks = compile(QStringLiteral("^[-.]+|[-.]+\\z"));
    QRegularExpression leadingPeriods = compile(QStringLiteral(R"(^\.+)"));
};

const Patterns& patterns()
{
    // A function-local static: built once, even when several threads call first, and not changed
    // afterwards.
    static const Patterns p;
    return p;
}

// The text with every match replaced; unchanged when the pattern could not be built.
QString replaced(QString text, const QRegularExpression& re, const QString& with)
{
    if (!re.isValid())
        return text;
    return text.replace(re, with);
}

QString firstGraphemes(const QString& text, qsizetype n)
{
    return Graphemes::left(text, n);
}

} // namespace

QStringList parseBlob(const std::optional<QString>& blob)
{
    QStringList facts;
    if (!blob)
        return facts;
    // The separator includes the blank line before the rule: "A\n\n---\nB" gives two facts, while
    // "A\n---\nB" stays one. Blank chunks are dropped, so positions in the result count kept
    // facts, not chunks.
    const QStringList chunks = blob->split(QStringLiteral("\n\n---\n"));
    for (const QString& chunk : chunks) {
        const QString trimmed = chunk.trimmed();
        if (!trimmed.isEmpty())
            facts.append(trimmed);
    }
    return facts;
}

// Raises the first character of each word and leaves the others alone: "follow-up_API rules"
// becomes "Follow Up API Rules". Marks turn into spaces before runs of white space are joined, so
// "a_ b" ends with one space between its words.
QString titleCase(const QString& text)
{
    const Patterns& p = patterns();
    const QString spaced =
        TextTrim::spacesAndTabs(replaced(replaced(MarkdownSyntax::wellFormed(text), p.underscoresAndHyphens, QStringLiteral(" ")), p.whiteSpaceRun,
                                         QStringLiteral(" ")));
    QString out;
    out.reserve(spaced.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, spaced);
    qsizetype start = 0;
    bool capitalize = true;
    while (start < spaced.size()) {
        qsizetype end = finder.toNextBoundary();
        // The finder answers -1 when it has no further boundary; taking the rest of the text then
        // makes sure the loop ends.
        if (end <= start)
            end = spaced.size();
        const QString character = spaced.mid(start, end - start);
        out.append(capitalize ? character.toUpper() : character);
        capitalize = character == QLatin1String(" ");
        start = end;
    }
    return out;
}

// Goes over the lines twice, headings first: "Tone: formal" followed by "## Brand_voice" gives
// "Brand Voice". With neither a heading nor a key line the category is "Fact".
QString categoryOf(const QString& fact)
{
    const Patterns& p = patterns();
    QStringList lines;
    for (const QString& line : MarkdownSyntax::wellFormed(fact).split(QLatin1Char('\n'))) {
        const QString trimmed = TextTrim::spacesAndTabs(line);
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    // A heading anywhere wins over a key line before it. A heading of blanks, underscores
    // and hyphens alone names nothing and counts as no heading.
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = p.heading.match(line);
        if (!m.hasMatch())
            continue;
        const QString title = titleCase(m.captured(1));
        if (!title.isEmpty())
            return firstGraphemes(title, 40);
    }
    for (const QString& line : lines) {
        // Without this skip, a line starting with a web address would have its scheme read as the
        // key before the colon.
        if (UnicodeRegex::found(p.address, line))
            continue;
        const QRegularExpressionMatch m = p.keyLine.match(line);
        if (m.hasMatch())
            return firstGraphemes(titleCase(m.captured(1)), 40);
    }
    return QStringLiteral("Fact");
}

QString bodyOf(const QString& fact)
{
    const Patterns& p = patterns();
    const QString whole = MarkdownSyntax::wellFormed(fact);
    QStringList kept;
    for (const QString& line : whole.split(QLatin1Char('\n'))) {
        const QString trimmed = TextTrim::spacesAndTabs(line);
        // The test uses the trimmed line but the original is kept, so indentation inside the body
        // survives. A line that starts with a date and then "T" or a space goes as a whole, with
        // whatever follows the date.
        if (UnicodeRegex::found(p.dateLine, trimmed) || UnicodeRegex::found(p.headingMarker, trimmed))
            continue;
        kept.append(line);
    }
    QString body = replaced(kept.join(QLatin1Char('\n')), p.evidenceTag, QString());
    body = replaced(body, p.blankLines, QStringLiteral("\n\n")).trimmed();
    // A fact made of a heading alone would leave nothing, so it is shown whole instead.
    return body.isEmpty() ? whole.trimmed() : body;
}

QString iconFor(const QString& text)
{
    const Patterns& p = patterns();
    const QString lower = MarkdownSyntax::wellFormed(text).toLower();
    const std::pair<const QRegularExpression*, const char16_t*> topics[] = {
        {&p.money, u"\U0001F4B6"},          {&p.goals, u"\U0001F3AF"},   {&p.manners, u"\U0001F5E3\uFE0F"},
        {&p.people, u"\U0001F464"},         {&p.results, u"\U0001F4C8"}, {&p.business, u"\U0001F3E2"},
        {&p.time, u"\U0001F552"},
    };
    // The first topic found wins: "customer budget" gets the money icon, not the person. The
    // patterns are written in lower case, hence the lowered text.
    for (const auto& [re, emoji] : topics)
        if (UnicodeRegex::found(*re, lower))
            return QString::fromUtf16(emoji);
    return QStringLiteral("\U0001F9E0");
}

// The order matters. Thinking and fenced code go first, contents included. Bold and bullets are
// handled before stray asterisks are removed, or "* item" would lose its marker instead of
// becoming "• item". Heading and bullet marks are found at line starts, so white space, line
// breaks included, is joined last: "## **Plan**\n* item" becomes "Plan • item".
QString plainText(const QString& markdown)
{
    const Patterns& p = patterns();
    QString text = MarkdownNormalizers::stripGoalMarkers(MarkdownSyntax::wellFormed(markdown));
    const QString space = QStringLiteral(" ");
    const QString first = QStringLiteral("\\1");
    text = replaced(text, p.thinking, space);
    text = replaced(text, p.fence, space);
    text = replaced(text, p.inlineCode, first);
    text = replaced(text, p.bold, first);
    text = replaced(text, p.underscoreBold, first);
    text = replaced(text, p.strike, first);
    text = replaced(text, p.link, first);
    text = replaced(text, p.headingMarks, QString());
    text = replaced(text, p.bulletMarks, QStringLiteral("\u2022 "));
    text = replaced(text, p.star, QString());
    text = replaced(text, p.whiteSpaceRun, space);
    return TextTrim::spacesAndTabs(text);
}

QString resultTitle(const QString& markdown)
{
    const Patterns& p = patterns();
    QString text = plainText(markdown);
    if (text.isEmpty())
        return text;
    text = replaced(text, p.listNumber, QString());
    if (p.dash.isValid()) {
        const QRegularExpressionMatch m = p.dash.match(text);
        if (m.hasMatch()) {
            const QStringView before = QStringView(text).left(m.capturedStart());
            const qsizetype length = Graphemes::count(before);
            // Only the first dash is tried, and the part before it must be a title by itself:
            // "Pricing survey — March" becomes "Pricing survey", while "Q3 — Pricing survey" stays
            // whole, since "Q3" has 2 characters.
            if (length >= 8 && length <= 80)
                text = TextTrim::spacesAndTabs(before);
        }
    }
    // A title of 72 characters stays whole; one of 73 is cut to 71 and the ellipsis, so the result
    // never passes 72.
    if (Graphemes::count(text) >= 73)
        text = TextTrim::spacesAndTabs(firstGraphemes(text, 71)) + QStringLiteral("\u2026");
    return text;
}

// Traced with "md": "../Plan: Q3?" loses its dots, the slash, colon and question mark turn to
// spaces, the runs of spaces to hyphens, and "-Plan-Q3-" loses its ends, giving "Plan-Q3.md".
QString safeFileName(const QString& name, const QString& ext)
{
    const Patterns& p = patterns();
    QString base = replaced(MarkdownSyntax::wellFormed(name), p.dotStep, QString());
    base = replaced(base, p.unsafeRun, QStringLiteral(" "));
    base = replaced(base, p.whiteSpaceRun, QStringLiteral("-"));
    // The ends are cleaned twice because the cut at 80 characters can leave a hyphen or period
    // last. The extension is added afterwards and is not counted in the 80.
    base = replaced(firstGraphemes(replaced(base, p.edgeMarks, QString()), 80), p.edgeMarks, QString());
    if (base.isEmpty())
        base = QStringLiteral("result");
    // "md" and ".md" give the same name; an extension of periods alone counts as none.
    const QString extension = replaced(ext, p.leadingPeriods, QString());
    if (extension.isEmpty())
        return base;
    // A name that already ends in the extension keeps it once.
    const QString suffix = QLatin1Char('.') + extension;
    if (base.size() > suffix.size() && base.endsWith(suffix, Qt::CaseInsensitive))
        return base;
    return base + suffix;
}

QString shortDate(const std::optional<QString>& timestamp)
{
    return shortDate(timestamp, QTimeZone::systemTimeZone());
}

QString shortDate(const std::optional<QString>& timestamp, const QTimeZone& zone)
{
    const QString none = QStringLiteral("\u2014");
    if (!timestamp || timestamp->isEmpty())
        return none;
    const std::optional<QDateTime> instant = ISOTimestamp::parse(*timestamp);
    if (!instant)
        return none;
    // "MMM d" in en_US, put together by hand: formatting through QLocale parses the pattern
    // again for each of the many dates a long memory holds.
    static const QStringList months = [] {
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QStringList names;
        for (int month = 1; month <= 12; ++month)
            names.append(english.monthName(month, QLocale::ShortFormat));
        return names;
    }();
    // The zone decides the day: 23:30 UTC on May 4 reads "May 5" one hour to the east. An invalid
    // zone falls back to local time.
    const QDate day = (zone.isValid() ? instant->toTimeZone(zone) : instant->toLocalTime()).date();
    return months.at(day.month() - 1) + QLatin1Char(' ') + QString::number(day.day());
}

} // namespace MemoryParse
