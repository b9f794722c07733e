#pragma once

#include "Models/Media/RemoteImageRequest.h"
#include "Views/Media/RemotePictureSlot.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

class RemoteImageStore;

// The one picture of an employee, a team or the account: the remote image when there is
// one, otherwise (also while it loads, and when it cannot be had) a gradient placeholder
// with up to two initials of the name. A circle, or a square with rounded corners and a
// 1-point border.
//
// The image is fetched at exactly the pixel size it is drawn at (the side in points times
// the display's scale), so a list of many avatars decodes no large bitmaps, and the store's
// cache is read while painting, so an avatar seen before shows in its first frame. The
// load starts when the view comes on screen and again whenever the address or the pixel
// count changes (a new display scale too); it is dropped when the view leaves the screen
// (RemotePictureSlot). A new address keeps the old picture until its own arrives. A changed
// name or shape only repaints.
class AvatarView : public QWidget {
    Q_OBJECT
public:
    AvatarView(std::optional<QString> urlString, QString name, qreal size, bool circle, QWidget* parent = nullptr);

    const std::optional<QString>& urlString() const { return m_urlString; }
    void setUrlString(std::optional<QString> urlString);
    const QString& name() const { return m_name; }
    void setName(QString name);
    qreal avatarSize() const { return m_size; }
    void setAvatarSize(qreal size);
    bool isCircle() const { return m_circle; }
    void setCircle(bool circle);

    // The image the last finished load stored (null before, and after a failed fetch).
    const QImage& image() const { return m_picture.image(); }
    // The image to fetch at the view's current display scale; nothing without an address.
    std::optional<RemoteImageRequest> request() const { return m_picture.request(); }

    // Where images come from: RemoteImageStore::shared() unless a test sets its own
    // (which must outlive the view). Null: the shared store again.
    void setStore(RemoteImageStore* store);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The placeholder's text: the first user-perceived character of each of the first two
    // words of the name split at spaces (U+0020 only), upper-cased by the full Unicode
    // rules; "?" when there are none.
    static QString initials(const QString& name);
    // The image to fetch for an address as the service gives it, at `size` points on a
    // display of `scale`; nothing when the address resolves to nothing.
    static std::optional<RemoteImageRequest> requestFor(const std::optional<QString>& urlString, qreal size, qreal scale);
    // The rounded square's corner radius, 0.28 × size.
    static qreal cornerRadius(qreal size) { return 0.28 * size; }
    // The placeholder's text size in points, 0.4 × size.
    static qreal initialsPoints(qreal size) { return 0.4 * size; }
    static constexpr qreal borderWidth = 1.0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintAvatar(QPainter& painter, const QRectF& frame, const QImage& shown) const;
    void paintPlaceholder(QPainter& painter, const QRectF& frame) const;

    std::optional<QString> m_urlString;
    QString m_name;
    qreal m_size;
    bool m_circle;
    RemotePictureSlot m_picture;
};
