#pragma once

#include "Models/Media/RemoteImageRequest.h"
#include "Views/Media/RemotePictureSlot.h"

#include <QImage>
#include <QUrl>
#include <QWidget>

#include <optional>

class ActivitySpinner;
class RemoteImageStore;

// An image artifact from its address, as wide as offered and at most `maxHeight` points
// high, fitted and clipped to a rounded rectangle. It asks the image store for the picture
// bounded by 520 points of width and `maxHeight` points of height at the display scale;
// a picture already cached shows in the first frame. Until it arrives a placeholder as high
// as the smaller of `maxHeight` and 240 points shows a spinner, and after a load that gave
// nothing the "photo" symbol. A failed load is not retried while the request stays the
// same; hiding the view drops the running load, and a new display scale asks again
// (RemotePictureSlot).
class ChatRemoteImage : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal widthBound = 520;
    static constexpr qreal placeholderCap = 240;
    static constexpr qreal cornerRadius = 10;

    ChatRemoteImage(QUrl url, qreal maxHeight, QWidget* parent = nullptr);

    void setStore(RemoteImageStore* store);

    static RemoteImageRequest requestFor(const QUrl& url, qreal maxHeight, qreal scale);
    RemoteImageRequest request() const { return requestFor(m_url, m_maxHeight, devicePixelRatioF()); }
    const QImage& image() const { return m_picture.image(); }
    bool failed() const { return m_picture.failed(); }
    // The picture shown now (the loaded one, else the cached one); null for the placeholder.
    QImage shownImage() const { return m_picture.shown(); }
    bool isSpinning() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void syncSpinner();

    QUrl m_url;
    qreal m_maxHeight;
    ActivitySpinner* m_spinner = nullptr;
    RemotePictureSlot m_picture;
};
