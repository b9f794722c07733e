/*
 * Works out the links a project starts with. websiteLink picks and checks one address; parsed
 * takes such a link, puts it first and adds the typed ones. The two judge differently: the website
 * must parse as a URL with a host, while a typed chunk only needs the right prefix.
 */
#include "Models/Projects/ProjectLinks.h"

#include "Models/Text/TextTrim.h"

#include <QSet>
#include <QUrl>

namespace ProjectLinks {

bool isSeparator(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case 0x0B: // vertical tab
    case 0x0C: // form feed
    case 0x85: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
    case u',':
    case u' ':
        return true;
    default:
        return false;
    }
}

std::optional<QString> websiteLink(const std::optional<ProjectIntakeSource>& source, const QString& website)
{
    // An empty canonical address counts as none, so the typed website takes over.
    QString candidate = source && !source->canonicalUrl.isEmpty() ? source->canonicalUrl : website;
    candidate = candidate.trimmed();
    if (candidate.isEmpty())
        return std::nullopt;
    if (!candidate.contains(QLatin1String("://")))
        candidate.prepend(QLatin1String("https://"));
    const QUrl url(candidate, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    // QUrl lower-cases the scheme it reads, so the scheme is judged on the text itself.
    const QStringView scheme = QStringView(candidate).left(candidate.indexOf(QLatin1Char(':')));
    if (scheme != u"http" && scheme != u"https")
        return std::nullopt;
    return candidate;
}

QStringList parsed(QStringView typed, const std::optional<QString>& websiteLink)
{
    QStringList out;
    QSet<QString> seen;
    const auto keep = [&](const QString& link) {
        if (!seen.contains(link)) {
            seen.insert(link);
            out.append(link);
        }
    };
    if (websiteLink)
        keep(*websiteLink);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= typed.size(); ++i) {
        if (i < typed.size() && !isSeparator(typed[i]))
            continue;
        const QString chunk = TextTrim::spacesAndTabs(typed.sliced(start, i - start));
        start = i + 1;
        // This also drops the empty chunks between neighbouring separators, as in ", ".
        if (chunk.startsWith(QLatin1String("http://")) || chunk.startsWith(QLatin1String("https://")))
            keep(chunk);
    }
    return out;
}

} // namespace ProjectLinks
