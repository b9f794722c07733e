#pragma once

#include "Views/Media/RemotePictureSlot.h"

#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <optional>

// The small icon of a web host: a square holding the host's favicon from the favicon
// service (through SiteFaviconSource), downscaled to the square's pixels and clipped to
// slightly rounded corners. Until the icon is there, or when there is none, the square is transparent, so rows
// that show it keep their layout. Loads start when the icon comes on screen and again
// when its host, size or display scale changes; a failed load is not retried until then
// (RemotePictureSlot). Another host's icon never shows, not even while this one loads.
class SiteFaviconIcon : public QWidget {
    Q_OBJECT
public:
    // `size`: the side of the square.
    SiteFaviconIcon(const QString& host, qreal size, QWidget* parent = nullptr);

    const QString& host() const { return m_host; }
    void setHost(const QString& host);
    qreal iconSize() const { return m_size; }
    void setIconSize(qreal size);
    // The icon of this view's last finished load (null until then, or when it failed).
    const QImage& image() const { return m_picture.image(); }

    QSize sizeHint() const override;

    // The host to show an icon for (SiteFaviconSource::hostFrom).
    static std::optional<QString> hostFrom(const QUrl& url);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_host;
    qreal m_size = 0;
    RemotePictureSlot m_picture;
};
