#include "Models/Text/ShownText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace ShownText {

Cut bounded(const QString& text, qsizetype length)
{
    length = std::max<qsizetype>(1, length);
    if (text.size() <= length)
        return {text, false};
    // Only a prefix is read: every character takes at least one unit and is taken to take
    // at most `unitsPerCharacter`. One unit more tells whether the prefix's last character
    // ends where the prefix does.
    const qsizetype read = std::min(text.size(), length * unitsPerCharacter + 1);
    const QStringView prefix = QStringView(text).first(read);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, prefix.data(), prefix.size());
    qsizetype end = 0;
    for (qsizetype n = 0; n < length; ++n) {
        const qsizetype next = finder.toNextBoundary();
        // The prefix's last character may go on past it.
        if (next < 0 || (next == read && read < text.size()))
            break;
        end = next;
    }
    if (end == 0) {
        // One character longer than the prefix (endless marks): cut it, on a whole code point.
        end = read;
        if (end < text.size() && text[end - 1].isHighSurrogate())
            --end;
    }
    if (end >= text.size())
        return {text, false};
    return {text.left(end) + QChar(0x2026), true};
}

QString line(const QString& text)
{
    return bounded(text, lineLength).text;
}

namespace {
qsizetype linesLength(qsizetype count)
{
    return std::clamp<qsizetype>(count, 1, stepLength / lineLength) * lineLength;
}
} // namespace

QString lines(const QString& text, qsizetype count)
{
    return bounded(text, linesLength(count)).text;
}

Cut unwrapped(const QString& text)
{
    if (text.size() <= lineLength)
        return {text, false};
    const qsizetype breaks = QStringView(text).first(std::min(text.size(), stepLength)).count(u'\n');
    return bounded(text, linesLength(breaks + 1));
}

} // namespace ShownText
