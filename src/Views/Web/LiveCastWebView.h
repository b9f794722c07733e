#pragma once

#include "Models/Web/LiveViewMessage.h"
#include "Views/Web/BrowserWebView.h"
#include "Views/Web/WebPageFactory.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

class LiveViewRelay;

// The side panel's web view of an employee's cloud browser (a BrowserWebView) with the relay
// of its viewer page: a script added at document creation, in the main frame only, hears the
// window messages "qx-live-expired" and "qx-live-auth-state" of the page's own origin and
// hands well-formed ones to the web channel object "qxLive" (LiveViewRelay), which become
// the two callbacks. Script and channel run in a world of the application's own, out of
// reach of the page's scripts.
//
// Only the viewer reports: a report counts while the main frame shows the origin the viewer
// first loaded at (after its redirects), and was posted by a document of that origin. A page
// the viewer goes on to elsewhere, and any report before the viewer's first load ends that
// does not come from the origin it ends at, are not heard.
class LiveCastWebView : public BrowserWebView {
    Q_OBJECT
public:
    LiveCastWebView(const QUrl& url, LiveViewCallbacks callbacks, QWidget* parent = nullptr);
    ~LiveCastWebView() override;

    // How many reports reached the application, heard or not (tests wait for them).
    int reportsReceived() const { return m_received; }

private:
    struct Held {
        LiveViewMessage message;
        QString origin;
    };
    void aboutToLoad() override;
    void received(const QJsonValue& body);
    void firstLoadFinished(bool ok);
    void deliver(const LiveViewMessage& message, const QString& origin);

    LiveViewCallbacks m_callbacks;
    LiveViewRelay* m_relay;
    bool m_firstLoadDone = false;
    std::optional<QString> m_viewerOrigin;
    QList<Held> m_held;
    int m_received = 0;
};
