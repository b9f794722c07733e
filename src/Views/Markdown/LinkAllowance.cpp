#include "Views/Markdown/LinkAllowance.h"

#include "Views/Markdown/InlineDecoration.h"

#include <QLatin1StringView>

LinkAllowance::LinkAllowance(bool counting, int links) : m_counting(counting), m_left(links) {}

bool LinkAllowance::mayExceed(QStringView text, int links)
{
    qsizetype marks = text.count(u'&');
    if (marks > links)
        return true;
    for (qsizetype at = text.indexOf(QLatin1StringView("http"), 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(QLatin1StringView("http"), at + 4, Qt::CaseInsensitive))
        if (++marks > links)
            return true;
    return false;
}

InlineStyle LinkAllowance::take(const QString& markdown, InlineStyle style)
{
    if (!m_counting)
        return style;
    style.decoratedLinks = m_left;
    if (m_left > 0)
        m_left = std::max(0, m_left - InlineDecoration::linkCount(markdown, style));
    return style;
}
