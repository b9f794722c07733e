/*
 * Makes the storefront's short texts out of raw ones: role title and pitch from a description,
 * readable sector and tool names, and a stable number from a name. Callers split a description
 * first and pass its body on to shortPitch. Lengths are measured in graphemes, so a cut does not
 * fall inside a visible character. The patterns are compiled once, on first use, and shared
 * afterwards.
 */
#include "Models/Marketplace/MarketplaceWorkerTexts.h"

#include "Models/Text/Graphemes.h"
#include "Models/Text/UnicodeRegex.h"

#include <QLocale>

namespace MarketplaceWorkerTexts {

namespace {

const QString anyButLineEnd = QLatin1String(UnicodeRegex::anyButLineEnd);

// ICU's "." and "$" without multi-line mode, spelt for PCRE2.
const QRegularExpression& emDashSplit()
{
    // The lazy count ends the label at the first dash that has at least 3 characters before it; if
    // more than 48 come before that dash, nothing matches. Space around the dash is optional here.
    static const QRegularExpression re = UnicodeRegex::compile(
        QStringLiteral("^(") + anyButLineEnd + QStringLiteral("{3,48}?)" ICU_S "*[\u2014\u2013]" ICU_S "*(")
        + anyButLineEnd + QStringLiteral("+)" ICU_END));
    return re;
}

const QRegularExpression& hyphenSplit()
{
    // A hyphen needs space on both sides, or a word such as "follow-up" would be split in two.
    static const QRegularExpression re = UnicodeRegex::compile(
        QStringLiteral("^(") + anyButLineEnd + QStringLiteral("{3,48}?)" ICU_S "+-" ICU_S "+(") + anyButLineEnd
        + QStringLiteral("+)" ICU_END));
    return re;
}

const QRegularExpression& leadingYour()
{
    static const QRegularExpression re = UnicodeRegex::compile(QStringLiteral("^Your" ICU_S "+"), true);
    return re;
}

const QRegularExpression& firstSentence()
{
    // A mark ends the sentence only before space or the end of the text, so "Saves 3.5 hours. Then
    // rests." gives "Saves 3.5 hours."
    static const QRegularExpression re =
        UnicodeRegex::compile(QStringLiteral("^[\\s\\S]*?[.!?](?=" ICU_S "|" ICU_END ")"));
    return re;
}

const QRegularExpression& closingMarks()
{
    static const QRegularExpression re = UnicodeRegex::compile(QStringLiteral("[.!?]+" ICU_END));
    return re;
}

// The text with every character of `set` taken off both ends.
QString trimmedOf(const QString& text, QStringView set)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && set.contains(text.at(begin)))
        ++begin;
    while (end > begin && set.contains(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString withCapitalFirst(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Works on the first grapheme, so a letter built from several code units stays whole. The rest
    // is untouched: "runs CRM sync" becomes "Runs CRM sync".
    return Graphemes::left(text, 1).toUpper() + Graphemes::dropFirst(text, 1);
}

} // namespace

QString normalizedWhitespace(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && text.at(i).isSpace())
            ++i;
        const qsizetype start = i;
        while (i < text.size() && !text.at(i).isSpace())
            ++i;
        if (i > start) {
            // The blank goes before each word but the first, so none is left at either end: "
            // a\n\tb " becomes "a b".
            if (!out.isEmpty())
                out += u' ';
            out += QStringView(text).mid(start, i - start);
        }
    }
    return out;
}

std::optional<QString> humanizedSector(const std::optional<QString>& sectorSlug)
{
    if (!sectorSlug || sectorSlug->isEmpty())
        return std::nullopt;
    QString words = *sectorSlug;
    words.replace(u'_', u' ').replace(u'-', u' ');
    return Graphemes::capitalizedWords(words);
}

Specialty splitSpecialty(const QString& description)
{
    const QString t = normalizedWhitespace(description);
    if (t.isEmpty())
        return {};
    // The long dashes are tried first, so "Sales - EU — finds leads" gives the label "Sales - EU"
    // and the body "Finds leads".
    for (const QRegularExpression* pattern : {&emDashSplit(), &hyphenSplit()}) {
        if (!pattern->isValid())
            continue;
        const QRegularExpressionMatch match = pattern->match(t);
        if (!match.hasMatch())
            continue;
        QString label = match.captured(1).trimmed();
        label.remove(leadingYour());
        return {label, withCapitalFirst(match.captured(2).trimmed())};
    }
    // Without a split the whole text is the body, and the empty label tells the caller to look
    // elsewhere for a title.
    return {QString(), t};
}

QString shortPitch(const QString& body, qsizetype cap)
{
    const QString t = normalizedWhitespace(body);
    if (t.isEmpty())
        return {};
    QString s = t;
    const QRegularExpressionMatch sentence = firstSentence().match(t);
    // The closing marks go because each way out adds its own ending: "Books calls! Then reports."
    // becomes "Books calls."
    if (sentence.hasMatch())
        s = sentence.captured(0).remove(closingMarks()).trimmed();
    // The cap leaves out the added full stop, so a result can be one grapheme longer than the cap.
    if (!Graphemes::hasAtLeast(s, cap + 1))
        return s + u'.';

    // Whole clauses are kept while they fit. With a cap of 20, "Plans posts, replies to buyers"
    // keeps "Plans posts" (11), since the next clause would make it 30.
    const QStringList clauses = s.split(QStringLiteral(", "));
    QString joined = clauses.first();
    for (qsizetype i = 1; i < clauses.size(); ++i) {
        const QString longer = joined + QStringLiteral(", ") + clauses.at(i);
        if (Graphemes::hasAtLeast(longer, cap + 1))
            break;
        joined = longer;
    }
    if (!Graphemes::hasAtLeast(joined, cap + 1))
        return trimmedOf(joined, u", ") + u'.';

    // The first clause alone is too long: cut it after a whole word where one ends late
    // enough, else where the cap falls.
    QString cut = Graphemes::left(joined, cap);
    const qsizetype blank = cut.lastIndexOf(u' ');
    // A blank with fewer than 41 graphemes before it is ignored, as cutting there would lose too
    // much; the text then ends inside a word. With a cap below 42 no blank can qualify.
    if (blank >= 0 && Graphemes::count(QStringView(cut).left(blank)) >= 41)
        cut.truncate(blank);
    return trimmedOf(cut, u",;: ") + QChar(0x2026);
}

QString prettifiedTool(const QString& text)
{
    QStringList words;
    QString word;
    const auto flush = [&] {
        // Empty words are dropped, so runs of separators leave no double blanks: "send-email__now"
        // becomes "Send Email Now".
        if (!word.isEmpty())
            words.append(withCapitalFirst(word));
        word.clear();
    };
    for (QChar c : text) {
        if (c.isSpace() || c == u'-' || c == u'_')
            flush();
        else
            word += c;
    }
    flush();
    return words.join(u' ');
}

int nameNumber(const QString& name, const QString& id)
{
    const QString key = (name.isEmpty() ? id : name).toLower();
    if (key.isEmpty())
        return 7781;
    // Unsigned arithmetic wraps, so the result is the same on each platform. For "A", lowered to
    // "a", h is 177573 ^ 97 = 177604; modulo 15600 that is 6004, and the result is 8404. Changing
    // a constant changes the numbers already shown for names.
    quint32 h = 5381;
    for (const char32_t scalar : key.toUcs4())
        h = (h * 33u) ^ (quint32(scalar) & 0xFFFFu);
    // The results run from 2400 to 17999, so the label has four or five digits.
    return int(h % 15600u) + 2400;
}

QString groupedNumber(int number)
{
    // The locale is fixed, so 8404 reads "8,404" whatever the system's own settings are.
    static const QLocale grouping(QLocale::English, QLocale::UnitedStates);
    return grouping.toString(number);
}

} // namespace MarketplaceWorkerTexts
