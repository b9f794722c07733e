#include "Models/Text/Graphemes.h"

#include <QTextBoundaryFinder>

namespace Graphemes {

namespace {
// The UTF-16 offset after the first n graphemes (the text's size when it has fewer).
qsizetype offsetAfter(QStringView text, qsizetype n)
{
    if (n <= 0 || text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype position = 0;
    for (qsizetype i = 0; i < n; ++i) {
        position = finder.toNextBoundary();
        if (position < 0)
            return text.size();
    }
    return position;
}

// Whether every UTF-16 unit of the text is a user-perceived character of its own. A unit
// whose grapheme break property is "Other" joins no neighbour unless the neighbour is a
// mark, a joiner or a prepended sign, and a control other than CR stands alone whatever
// surrounds it; so a text made only of such units has one grapheme per unit. Taken here:
// the controls and letters below the combining marks (Latin, IPA, spacing modifiers), Greek,
// Cyrillic without its combining signs, general punctuation (dashes, quotes, bullets,
// ellipsis), currency signs and arrows. Anything else (CR, combining marks, surrogates,
// joiners, Hangul, other scripts) goes to the boundary finder.
bool unitAlone(char16_t u)
{
    if (u < 0x0300)
        return u != u'\r';
    return (u >= 0x0370 && u <= 0x0482) || (u >= 0x048A && u <= 0x052F) || (u >= 0x2010 && u <= 0x2027)
        || (u >= 0x2030 && u <= 0x205E) || (u >= 0x20A0 && u <= 0x20C0) || (u >= 0x2190 && u <= 0x21FF);
}

bool oneUnitEach(QStringView text)
{
    // Most text is below the combining marks: fixed chunks the compiler can vectorise
    // settle it, and only a chunk holding a CR or a unit from U+0300 is read unit by unit.
    const qsizetype n = text.size();
    const char16_t* units = text.utf16();
    constexpr qsizetype chunk = 64;
    qsizetype at = 0;
    for (; at + chunk <= n; at += chunk) {
        unsigned short other = 0; // an integer, not a flag: the loop vectorises only so
        for (qsizetype k = 0; k < chunk; ++k) {
            const char16_t u = units[at + k];
            other |= (u >= 0x0300) | (u == u'\r');
        }
        if (!other)
            continue;
        for (qsizetype k = 0; k < chunk; ++k)
            if (!unitAlone(units[at + k]))
                return false;
    }
    for (; at < n; ++at)
        if (!unitAlone(units[at]))
            return false;
    return true;
}
} // namespace

qsizetype count(QStringView text)
{
    if (oneUnitEach(text))
        return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype n = 0;
    while (finder.toNextBoundary() > 0)
        ++n;
    return n;
}

bool hasAtLeast(QStringView text, qsizetype n)
{
    if (n <= 0)
        return true;
    if (text.size() < n)
        return false; // each character takes at least one unit
    // Boundaries found in a prefix are the text's own; only the prefix's last character may
    // be cut short, and it still stands for one of the text's. So a prefix that holds n
    // characters settles it, and the prefix grows only while it holds fewer.
    for (qsizetype units = 4 * n;; units *= 2) {
        if (units >= text.size())
            return count(text) >= n;
        if (count(text.first(units)) >= n)
            return true;
    }
}

namespace {
// Whether the first n characters are the first n units: they, and the unit after them (which
// could otherwise join the last of them), each stand alone. Reads n + 1 units, not the text.
bool startsOneUnitEach(QStringView text, qsizetype n)
{
    return oneUnitEach(text.first(qMin(text.size(), qMax<qsizetype>(0, n) + 1)));
}
} // namespace

QString left(QStringView text, qsizetype n)
{
    if (startsOneUnitEach(text, n))
        return text.left(qMax<qsizetype>(0, n)).toString();
    return text.left(offsetAfter(text, n)).toString();
}

QString dropFirst(QStringView text, qsizetype n)
{
    if (startsOneUnitEach(text, n))
        return text.mid(qMin(text.size(), qMax<qsizetype>(0, n))).toString();
    return text.mid(offsetAfter(text, n)).toString();
}

qsizetype prefixWhile(QStringView text, const std::function<bool(QStringView)>& accept)
{
    if (oneUnitEach(text)) {
        qsizetype i = 0;
        while (i < text.size() && accept(text.sliced(i, 1)))
            ++i;
        return i;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > start; end = finder.toNextBoundary()) {
        if (!accept(text.sliced(start, end - start)))
            break;
        start = end;
    }
    return start;
}

QString capitalizedWords(QStringView text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i).isSpace()) {
            out.append(text.at(i++));
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        const QStringView word = text.mid(i, end - i);
        const QString first = left(word, 1);
        out += first.toUpper() + word.mid(first.size()).toString().toLower();
        i = end;
    }
    return out;
}

} // namespace Graphemes
