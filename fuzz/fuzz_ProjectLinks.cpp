// The links a new project starts with take any typed text and any website: every link
// kept starts with "http://" or "https://" as typed, holds no separator, has no blank at
// either end and comes once; the website's link, when there is one, comes first. The
// website's link itself has an http or https scheme as written and a host.
// The input is the links text; after a U+0001 in it, the rest is the typed website.
#include "FuzzInput.h"
#include "Models/Projects/ProjectLinks.h"
#include "Models/Text/TextTrim.h"

#include <QSet>
#include <QUrl>

using FuzzInput::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = FuzzInput::text(data, size);
    const qsizetype cut = input.indexOf(QChar(1));
    const QString typed = cut < 0 ? input : input.left(cut);
    const QString website = cut < 0 ? QString() : input.sliced(cut + 1);

    const std::optional<QString> site = ProjectLinks::websiteLink(std::nullopt, website);
    if (site) {
        require(site->startsWith(QLatin1String("http://")) || site->startsWith(QLatin1String("https://")));
        require(!QUrl(*site, QUrl::StrictMode).host().isEmpty());
    }
    const QStringList links = ProjectLinks::parsed(typed, site);
    require(links == ProjectLinks::parsed(typed, site));
    if (site)
        require(!links.isEmpty() && links.first() == *site);
    QSet<QString> seen;
    for (qsizetype i = 0; i < links.size(); ++i) {
        const QString& link = links.at(i);
        require(!seen.contains(link));
        seen.insert(link);
        if (i == 0 && site)
            continue;
        require(link.startsWith(QLatin1String("http://")) || link.startsWith(QLatin1String("https://")));
        require(TextTrim::spacesAndTabs(link) == link);
        for (const QChar c : link)
            require(!ProjectLinks::isSeparator(c));
        require(typed.contains(link));
    }
    return 0;
}
