/*
 * Draws a fixed square that shows either a symbol for no logo or a fetched picture. showLogo
 * stores the placeholder flag and the address, then has the picture slot ask the lambda for a new
 * request. The slot's changed signal runs syncSpinner, which also repaints, and paintEvent draws
 * whatever the slot holds at that moment.
 */
#include "Views/Projects/ProjectLogoPreview.h"

#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

ProjectLogoPreview::ProjectLogoPreview(QWidget* parent)
    : QWidget(parent)
    , m_picture(
          this,
          [this](qreal scale) -> std::optional<RemoteImageRequest> {
              // No request is made for the placeholder or without an address, so the dereference
              // below always has a value.
              if (m_placeholder || !m_address)
                  return std::nullopt;
              const int pixels = RemoteImageRequest::pixels(side, scale);
              return RemoteImageRequest{*m_address, RemoteImageRequest::Variant::artifact(pixels, pixels)};
          },
          RemotePictureSlot::OtherAddress::Clear, QStringLiteral("project logo"))
{
    setFixedSize(side, side);
    m_spinner = new ThemedSpinner(Theme::textFaint, 14, this);
    m_spinner->move((side - m_spinner->sizeHint().width()) / 2, (side - m_spinner->sizeHint().height()) / 2);
    connect(&m_picture, &RemotePictureSlot::changed, this, &ProjectLogoPreview::syncSpinner);
    syncSpinner();
}

void ProjectLogoPreview::showLogo(bool placeholder, std::optional<QUrl> address)
{
    // The same logo shown again neither restarts the request nor repaints.
    if (m_placeholder == placeholder && m_address == address)
        return;
    // Both fields are set before requestChanged, because the request lambda reads them.
    m_placeholder = placeholder;
    m_address = std::move(address);
    m_picture.requestChanged();
    syncSpinner();
    update();
}

void ProjectLogoPreview::setStore(RemoteImageStore* store)
{
    m_picture.setStore(store);
}

bool ProjectLogoPreview::showsPicture() const
{
    return !m_placeholder && !m_picture.shown().isNull();
}

bool ProjectLogoPreview::showsSpinner() const
{
    // isHidden reads the spinner's own flag, so the answer holds even while the window is not on
    // screen.
    return !m_spinner->isHidden();
}

void ProjectLogoPreview::syncSpinner()
{
    m_spinner->setVisible(!m_placeholder && m_picture.shown().isNull());
    update();
}

void ProjectLogoPreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF frame(0, 0, side, side);
    QPainterPath clip;
    clip.addRoundedRect(frame, cornerRadius, cornerRadius);
    p.setClipPath(clip);
    p.fillRect(frame, Theme::surface.on(this));
    if (m_placeholder) {
        const QRectF symbol(frame.center().x() - 7.5, frame.center().y() - 7.5, 15, 15);
        Symbols::paint(p, symbol, u"photo", Theme::textFaint.on(this));
        return;
    }
    const QImage shown = m_picture.shown();
    if (shown.isNull())
        return;
    // Fitted into the square and centred.
    const QSizeF source = QSizeF(shown.size()) / shown.devicePixelRatio();
    // The smaller ratio keeps the whole picture inside. A 200 by 100 image at pixel ratio 2 counts
    // as 100 by 50, so the scale is min(0.44, 0.88) = 0.44 and it is drawn 44 by 22, starting 11
    // down.
    const qreal scale = std::min(frame.width() / source.width(), frame.height() / source.height());
    const QSizeF drawn = source * scale;
    const QRectF target(frame.center().x() - drawn.width() / 2, frame.center().y() - drawn.height() / 2, drawn.width(),
                        drawn.height());
    p.drawImage(target, shown);
}
