#include "Net/Http/RedirectRule.h"

#include "Net/Http/URLResolver.h"

namespace {

// Where a request carries its reach.
constexpr auto reachAttribute = QNetworkRequest::Attribute(QNetworkRequest::User + 2);

int effectivePort(const QUrl& url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && effectivePort(a) == effectivePort(b);
}

} // namespace

bool RedirectRule::allows(Reach reach, const QUrl& first, const QUrl& current, const QUrl& next)
{
    if (!next.isValid() || !URLResolver::isWebAddress(next) || !next.userInfo().isEmpty())
        return false;
    switch (reach) {
    case Reach::SameOrigin:
        return sameOrigin(first, next);
    case Reach::Web:
        return !(current.scheme() == QLatin1String("https") && next.scheme() == QLatin1String("http"));
    }
    return false;
}

void RedirectRule::setReach(QNetworkRequest& request, Reach reach)
{
    request.setAttribute(reachAttribute, int(reach));
}

RedirectRule::Reach RedirectRule::reach(const QNetworkRequest& request)
{
    const QVariant value = request.attribute(reachAttribute);
    return value.isValid() && value.toInt() == int(Reach::Web) ? Reach::Web : Reach::SameOrigin;
}
