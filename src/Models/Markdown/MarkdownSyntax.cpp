/*
 * Classifies single UTF-16 units, trims and splits views, and prepares text for the pattern
 * engine. The view functions copy nothing, so the text behind a view must outlive it. The
 * functions that rewrite a whole text first test whether there is anything to change, which leaves
 * the common case a scan without a copy.
 */
#include "Models/Markdown/MarkdownSyntax.h"

#include <cstring>

namespace MarkdownSyntax {

bool isBlank(char16_t c)
{
    if (c == u'\t' || c == u' ')
        return true;
    // The space is the only separator in ASCII, so the slower category lookup is left to the other
    // characters.
    if (c < 0x80)
        return false;
    return QChar::category(char32_t(c)) == QChar::Separator_Space;
}

bool isIcuSpace(char16_t c)
{
    switch (c) {
    case u'\t': case u'\n': case u'\f': case u'\r': case u' ':
        return true;
    default:
        break;
    }
    if (c < 0x80)
        return false;
    switch (QChar::category(char32_t(c))) {
    case QChar::Separator_Space: case QChar::Separator_Line: case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin].unicode()))
        ++begin;
    while (end > begin && isBlank(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

QStringView trimAll(QStringView text)
{
    // QChar::isSpace: the separators (Z) and U+0009 to U+000D and U+0085.
    return text.trimmed();
}

QString removeBoldMarks(QStringView text)
{
    QString out = text.toString();
    // The second test reads what the first removal left, so underscores brought together by it go
    // too: "_**_a" becomes "__a" and then "a".
    if (containsPair(out, u'*', u'*'))
        out.remove(QStringLiteral("**"));
    if (containsPair(out, u'_', u'_'))
        out.remove(QStringLiteral("__"));
    return out;
}

bool containsPair(QStringView text, char16_t first, char16_t second)
{
    // The search resumes one unit further on, not two, so the pair in "*a**" or "a***" is found at
    // any offset; a first character at the very end has no partner and ends the loop.
    for (qsizetype at = text.indexOf(QChar(first)); at >= 0 && at + 1 < text.size(); at = text.indexOf(QChar(first), at + 1)) {
        if (text[at + 1] == second)
            return true;
    }
    return false;
}

QList<QStringView> lines(QStringView text)
{
    QList<QStringView> out;
    qsizetype start = 0;
    while (true) {
        const qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) {
            out.append(text.sliced(start));
            return out;
        }
        out.append(text.sliced(start, end - start));
        start = end + 1;
    }
}

bool isFence(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && isIcuSpace(line[i].unicode()))
        ++i;
    return line.sliced(i).startsWith(u"```");
}

QString unifyLineBreaks(const QString& text)
{
    if (!containsPair(text, u'\r', u'\n'))
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\n') {
            // Only carriage returns directly before a line feed are taken back; one elsewhere in
            // the text stays.
            while (!out.isEmpty() && out.back() == u'\r')
                out.chop(1);
        }
        out.append(c);
    }
    return out;
}

namespace {
// The offset of the first unpaired surrogate at or after `from`, or -1. Fixed chunks the
// compiler can vectorise, then blocks of four units, without any surrogate are passed over
// at once (a zero 16-bit lane test).
qsizetype unpairedSurrogate(const char16_t* data, qsizetype n, qsizetype from)
{
    constexpr qsizetype chunk = 64;
    qsizetype i = from;
    for (; i + chunk <= n; i += chunk) {
        unsigned short any = 0; // an integer, not a flag: the loop vectorises only so
        for (qsizetype k = 0; k < chunk; ++k)
            any |= (data[i + k] & 0xF800) == 0xD800;
        // Any surrogate, paired or not, ends the coarse loop for good; the loop below walks the
        // rest and tells pairs from strays.
        if (any)
            break;
    }
    while (i < n) {
        if (i + 4 <= n) {
            quint64 block;
            std::memcpy(&block, data + i, sizeof block);
            // A lane becomes zero exactly when its unit is a surrogate: 0xD83D masked is 0xD800,
            // and the XOR leaves 0. The subtraction can borrow only from a zero lane on, so the
            // test is zero only when none of the four units is a surrogate. The memcpy above
            // allows any alignment.
            const quint64 t = (block & 0xF800F800F800F800ull) ^ 0xD800D800D800D800ull;
            if (((t - 0x0001000100010001ull) & ~t & 0x8000800080008000ull) == 0) {
                i += 4;
                continue;
            }
        }
        const char16_t c = data[i];
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(data[i + 1]))
            i += 2;
        else if (QChar::isSurrogate(c))
            return i;
        else
            ++i;
    }
    return -1;
}
} // namespace

QString wellFormed(const QString& text)
{
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype bad = unpairedSurrogate(data, n, 0);
    if (bad < 0)
        return text;
    QString out = text;
    // The scan goes on reading the input, which stays as it is because the first write detaches
    // `out`. One unit replaces one unit, so offsets found in the input hold for the copy.
    while (bad >= 0) {
        out[bad] = QChar::ReplacementCharacter;
        bad = unpairedSurrogate(data, n, bad + 1);
    }
    return out;
}

QRegularExpression compile(const char* pattern, QRegularExpression::PatternOptions options)
{
    QRegularExpression re(QString::fromUtf8(pattern), options | QRegularExpression::UseUnicodePropertiesOption);
    // The assertion is gone in release builds, so callers that depend on a match test isValid()
    // themselves.
    Q_ASSERT_X(re.isValid(), "MarkdownSyntax::compile", qPrintable(re.errorString()));
    re.optimize();
    return re;
}

} // namespace MarkdownSyntax
