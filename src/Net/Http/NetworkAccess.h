#pragma once

#include <QNetworkAccessManager>

class QNetworkReply;

// The network access of the application: every request it makes follows redirects only
// as RedirectRule allows (SameOrigin unless the request names another reach; the network
// layer's own same-origin and no-less-safe policies, at most RedirectRule::maxHops), speaks
// TLS 1.2 or newer, and goes through the proxy ProxyPolicy decides (never for loopback). A
// redirect that breaks the rule is not followed, nothing is sent to its address, and the
// reply fails: refusedRedirect tells it by its error.
class NetworkAccess : public QNetworkAccessManager {
    Q_OBJECT
public:
    explicit NetworkAccess(QObject* parent = nullptr);

    // True when `reply` ended because of a redirect the rule does not allow (or too many).
    static bool refusedRedirect(const QNetworkReply& reply);

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;
};
