#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Models/Media/RemoteImageRequest.h"

#include <QCoroTask>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;
class RemoteImageStore;

// The one remote picture a widget draws, loaded through the image store while the widget is
// on screen. The widget says what to fetch at a display scale; the slot asks for it at the
// widget's current scale when the widget is shown, when the widget says its request changed
// (a new address or size), when the widget moves to a screen of another scale, and at the
// latest when it paints. A picture in the store's cache is taken at once, so a picture seen
// before shows in the first frame.
//
// A newer request supersedes the load that runs: its reply is dropped (and named in the
// "orvane.loads" log). Leaving the screen drops the running load; the next showing asks
// again. While a newer request loads, the picture held shows on: for a new scale or size
// always, for another address unless the slot was made to clear it. A load that gives
// nothing empties the picture and counts as failed; it is not tried again until the
// request changes or the widget is shown again.
class RemotePictureSlot : public QObject {
    Q_OBJECT
public:
    // The picture to fetch at a display scale; nothing when there is none to fetch.
    using Request = std::function<std::optional<RemoteImageRequest>(qreal scale)>;
    // What the picture of an older address does while another address loads.
    enum class OtherAddress { KeepShown, Clear };

    // `what` names the pictures in the log ("avatar"); never an address.
    RemotePictureSlot(QWidget* host, Request request, OtherAddress otherAddress, QString what);

    // Where pictures come from: RemoteImageStore::shared() unless a test sets its own (which
    // must outlive the slot). Setting it asks again.
    void setStore(RemoteImageStore* store);
    RemoteImageStore* store() const { return m_store; }

    // The widget's request changed: asks for it when it differs from the one asked for.
    void requestChanged();

    // The request at the widget's current display scale.
    std::optional<RemoteImageRequest> request() const;
    // The picture the last finished load (or the cache) gave; null before, without a
    // request, and after a failed load.
    const QImage& image() const { return m_image; }
    // What to draw now: image(), else the picture cached for request(); null for none.
    QImage shown() const;
    // The last finished load gave nothing.
    bool failed() const { return m_failed; }

Q_SIGNALS:
    // The picture or the failure changed, or a load started; the widget was asked to repaint.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askIfNeeded();
    void forget();
    void hold(QImage image, QUrl url, bool failed);
    QCoro::Task<void> load(RemoteImageRequest request, LatestWins::Ticket ticket);

    QWidget* m_host;
    Request m_request;
    OtherAddress m_otherAddress;
    RemoteImageStore* m_store = nullptr;
    QImage m_image;
    QUrl m_imageURL; // the address m_image came from
    bool m_failed = false;
    // The request asked for since the widget was last shown; empty when none was.
    std::optional<std::optional<RemoteImageRequest>> m_asked;
    LatestWins m_load;
};
