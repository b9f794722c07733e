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

bool allSimple(QStringView text)
{
    // ASCII other than CR (which joins a following LF) never joins with a neighbour: one
    // unit, one grapheme. Controls such as LF and tab stand alone too.
    for (QChar c : text)
        if (c.unicode() >= 0x80 || c.unicode() == u'\r')
            return false;
    return true;
}
} // namespace

qsizetype count(QStringView text)
{
    if (allSimple(text))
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

QString left(QStringView text, qsizetype n)
{
    if (allSimple(text))
        return text.left(qMax<qsizetype>(0, n)).toString();
    return text.left(offsetAfter(text, n)).toString();
}

QString dropFirst(QStringView text, qsizetype n)
{
    if (allSimple(text))
        return text.mid(qMin(text.size(), qMax<qsizetype>(0, n))).toString();
    return text.mid(offsetAfter(text, n)).toString();
}

qsizetype prefixWhile(QStringView text, const std::function<bool(QStringView)>& accept)
{
    if (allSimple(text)) {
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
