#pragma once

#include "Models/Media/RemoteImageRequest.h"
#include "Views/Media/RemotePictureSlot.h"

#include <QString>
#include <QWidget>

#include <optional>

class RemoteImageStore;

// The logo of the outside service a ready-made employee works with, in a square of `size`
// points: fetched through the image store at exactly the pixels it is drawn at (a logo seen
// before comes from the store's cache in the first frame), fitted into the square with its
// aspect kept. Until it is there, and when it cannot be had or the address gives nothing, a
// `surfaceHi` disc. The card or chip around it says what it is.
class ServiceBadgeIcon : public QWidget {
    Q_OBJECT
public:
    ServiceBadgeIcon(QString urlString, qreal size, QWidget* parent = nullptr);

    const QString& urlString() const { return m_urlString; }
    qreal iconSize() const { return m_size; }
    // The logo to fetch at the view's current display scale; nothing for an empty address or
    // one that gives no http(s) address.
    std::optional<RemoteImageRequest> request() const { return m_picture.request(); }
    static std::optional<RemoteImageRequest> requestFor(const QString& urlString, qreal size, qreal scale);
    // What is drawn now: the logo, or null for the disc.
    QImage shown() const { return m_picture.shown(); }

    // Where logos come from: the shared store unless a test sets its own (which must outlive it).
    void setStore(RemoteImageStore* store) { m_picture.setStore(store); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_urlString;
    qreal m_size;
    RemotePictureSlot m_picture;
};
