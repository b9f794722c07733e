/*
 * Cuts blanks from both ends of a text with one shared scan; the two public functions differ only
 * in the character test they pass to it.
 */
#include "Models/Projects/ProjectSettingsText.h"

namespace {

bool isSpace(QChar c)
{
    // The category also covers blanks such as the no-break space U+00A0.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

bool isSpaceOrBreak(QChar c)
{
    const char16_t u = c.unicode();
    return isSpace(c) || (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

template <class Test>
QString trimmed(const QString& text, Test test)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Both loops stop where the ends meet, so an all-blank text gives an empty one. For " a b"
    // plus a tab, begin is 1 and end 4, leaving "a b".
    while (begin < end && test(text.at(begin)))
        ++begin;
    while (end > begin && test(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

namespace ProjectSettingsText {

QString trimmedOfSpaces(const QString& text)
{
    return trimmed(text, isSpace);
}

QString trimmedWithLineBreaks(const QString& text)
{
    return trimmed(text, isSpaceOrBreak);
}

} // namespace ProjectSettingsText
