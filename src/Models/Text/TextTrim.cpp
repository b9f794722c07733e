/*
 * Trims by moving two indexes inward over blanks, then copies what lies between. Line feeds are
 * not in the tested category, so they stop the trimming.
 */
#include "Models/Text/TextTrim.h"

namespace TextTrim {

bool isSpaceOrTab(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString spacesAndTabs(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isSpaceOrTab(text[start]))
        ++start;
    // Bounded by start, so an all-blank text gives an empty string.
    while (end > start && isSpaceOrTab(text[end - 1]))
        --end;
    return text.mid(start, end - start).toString();
}

bool isBlank(QStringView text)
{
    for (QChar c : text)
        if (!isSpaceOrTab(c))
            return false;
    return true;
}

} // namespace TextTrim
