#pragma once

#include "Models/Media/RemoteImageRequest.h"
#include "Views/Media/RemotePictureSlot.h"

#include <QAbstractButton>
#include <QImage>
#include <QUrl>

#include <optional>

class RemoteImageStore;

// A picture attached to a message, 160 by 120 points with rounded corners, cropped to
// fill. It is fetched through the image store at exactly its pixel size on the current
// display; until it arrives (and when it cannot be had) a plain placeholder shows, with no
// spinner and no error. A picture already in the store's cache shows in the first frame.
// When the display scale changes while it is shown (moved to another screen), the
// picture is asked for again at the new pixel size; the old one shows until it arrives
// (RemotePictureSlot).
// Clickable only when `setClickable(true)`: otherwise it ignores the mouse.
class RemoteThumb : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int widthPoints = 160;
    static constexpr int heightPoints = 120;
    static constexpr qreal cornerRadius = 10;

    explicit RemoteThumb(QUrl url, QWidget* parent = nullptr);

    const QUrl& url() const { return m_url; }
    void setClickable(bool clickable);
    // Where pictures come from: the shared store unless a test sets its own.
    void setStore(RemoteImageStore* store);

    // The request at a display scale: the thumbnail variant at 160 × 120 points.
    static RemoteImageRequest requestFor(const QUrl& url, qreal scale);
    RemoteImageRequest request() const { return requestFor(m_url, devicePixelRatioF()); }
    // The picture the last load brought (null before and after a failure).
    const QImage& image() const { return m_picture.image(); }

    QSize sizeHint() const override { return {widthPoints, heightPoints}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QUrl m_url;
    RemotePictureSlot m_picture;
};
