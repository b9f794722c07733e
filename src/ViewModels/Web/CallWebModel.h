#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// The voice call a call page runs for, as the page's web view sees it (a CallPageBridge): the
// document it shows, the origin it runs at and the object the page reaches over the web
// channel.
class CallWebModel {
public:
    virtual ~CallWebModel() = default;

    // The call page's document and the address it runs at (the service's own origin).
    virtual QString pageHtml() const = 0;
    virtual QUrl pageAddress() const = 0;
    // Whether an address belongs to the call page's origin (scheme, host and port).
    virtual bool isPageOrigin(const QUrl& address) const = 0;
    // What the page reaches as the web channel's object "voice": its invokable methods and
    // signals are the page's way to the call.
    virtual QObject& channelObject() = 0;
};
