#include "Net/Http/LoopbackOnlyNetwork.h"

#include <QHostAddress>
#include <QNetworkProxyFactory>

namespace {

// The discard port on loopback: nothing listens there, so a connection is refused at once.
constexpr quint16 refusingPort = 9;

class LoopbackOnlyFactory : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        if (LoopbackOnlyNetwork::isLoopbackHost(query.peerHostName()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), refusingPort)};
    }
};

} // namespace

namespace LoopbackOnlyNetwork {

void install()
{
    QNetworkProxyFactory::setApplicationProxyFactory(new LoopbackOnlyFactory); // takes ownership
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace LoopbackOnlyNetwork
