/*
 * Limits how many links are decorated across a series of texts. mayExceed is a cheap upper
 * estimate made without parsing, while take does the exact count through InlineDecoration and
 * carries the remainder from call to call, so calls have to follow reading order.
 */
#include "Views/Markdown/LinkAllowance.h"

#include "Views/Markdown/InlineDecoration.h"

LinkAllowance::LinkAllowance(bool counting, int links) : m_counting(counting), m_left(links) {}

bool LinkAllowance::mayExceed(QStringView text, int links)
{
    // One pass over the text, counting "&" and "http" in any case; only ASCII letters fold to
    // "h", "t" and "p".
    const auto folds = [](char16_t c, char16_t lower) { return (c | 0x20) == lower; };
    qsizetype marks = 0;
    const char16_t* const at = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = at[i];
        if (c == u'&') {
            if (++marks > links)
                return true;
        } else if (folds(c, u'h') && i + 3 < size && folds(at[i + 1], u't') && folds(at[i + 2], u't')
                   && folds(at[i + 3], u'p')) {
            if (++marks > links)
                return true;
            // Together with the loop's own step this passes the whole "http".
            i += 3;
        }
    }
    return false;
}

InlineStyle LinkAllowance::take(const QString& markdown, InlineStyle style)
{
    if (!m_counting)
        return style;
    style.decoratedLinks = m_left;
    // The run keeps the allowance from before its own links are taken off. With 5 left, a run of 3
    // gets 5 and leaves 2; a following run of 4 gets 2 and leaves 0.
    if (m_left > 0)
        m_left = std::max(0, m_left - InlineDecoration::linkCount(markdown, style));
    return style;
}
