#pragma once

#include "Models/Media/RemoteImageRequest.h"
#include "Views/Media/RemotePictureSlot.h"

#include <QUrl>
#include <QWidget>

#include <optional>

class RemoteImageStore;
class ThemedSpinner;

// The project logo's preview on the brand card, 44 by 44 points in a rounded square of the
// surface colour. Without a logo it shows the photo symbol; with one, the picture fitted into
// the square, fetched through the image store at the widget's scale (only from an http or
// https address), and a small spinner while it loads, when it could not be had and when its
// address is not one to fetch.
class ProjectLogoPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 44;
    static constexpr qreal cornerRadius = 9;

    explicit ProjectLogoPreview(QWidget* parent = nullptr);

    // No logo: the placeholder. A logo: its address to fetch, absent when there is none to
    // fetch.
    void showLogo(bool placeholder, std::optional<QUrl> address);
    void setStore(RemoteImageStore* store);

    bool showsPlaceholder() const { return m_placeholder; }
    // The fetched picture is drawn.
    bool showsPicture() const;
    bool showsSpinner() const;
    const std::optional<QUrl>& address() const { return m_address; }

    QSize sizeHint() const override { return {side, side}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void syncSpinner();

    bool m_placeholder = true;
    std::optional<QUrl> m_address;
    RemotePictureSlot m_picture;
    ThemedSpinner* m_spinner = nullptr;
};
