/*
 * Paints a page colour with two faint radial glows blended over it, as one image computed pixel by
 * pixel. The static paint turns the area into device pixels, looks for a matching render in a
 * small cache shared by all callers and calls renderBackdrop only on a miss; paintEvent is a thin
 * caller of it. The cache has no lock, so calls to paint must not overlap across threads.
 */
#include "Views/Widgets/VarnelHomeBackdrop.h"

#include "Views/Widgets/Theme.h"

#include <QImage>
#include <QPainter>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace {

QColor withOpacity(QRgb rgb, qreal opacity)
{
    QColor c = QColor::fromRgb(rgb);
    c.setAlphaF(opacity);
    return c;
}

// The backdrop as an image, computed per pixel with an ordered dither: the glows are so
// faint that plain 8-bit gradients would show rings. Kept for the last few sizes.
QImage renderBackdrop(QSize pixels, qreal scale, const QColor& page)
{
    QImage image(pixels, QImage::Format_RGB32);
    static const float bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Centres, radii and distances are in logical units, so the glows keep their apparent size at
    // every scale.
    const QPointF areaCentre(pixels.width() / scale / 2.0, pixels.height() / scale / 2.0);
    struct Layer {
        QPointF centre;
        float radius;
        float fade;
        float r, g, b, a;
    };
    Layer layers[2];
    const VarnelHomeBackdrop::Glow* glows[2] = {&VarnelHomeBackdrop::firstGlow(), &VarnelHomeBackdrop::secondGlow()};
    for (int i = 0; i < 2; ++i) {
        const auto& g = *glows[i];
        layers[i] = {areaCentre + g.offset, float(g.diameter / 2.0), float(g.fadeRadius), float(g.centre.redF()),
                     float(g.centre.greenF()), float(g.centre.blueF()), float(g.centre.alphaF())};
    }
    const float pr = float(page.redF()), pg = float(page.greenF()), pb = float(page.blueF());
    for (int y = 0; y < pixels.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Samples the pixel's middle: at scale 2, row 0 lies at 0.25.
        const float py = float((y + 0.5) / scale);
        for (int x = 0; x < pixels.width(); ++x) {
            const float px = float((x + 0.5) / scale);
            float r = pr, g = pg, b = pb;
            for (const Layer& l : layers) {
                const float dx = px - float(l.centre.x()), dy = py - float(l.centre.y());
                const float d = std::sqrt(dx * dx + dy * dy);
                // The circle ends before the fade does: the first glow stops at 260 of 280, where
                // its alpha is still about 0.12 * 20 / 280 = 0.009.
                if (d >= l.radius || d >= l.fade)
                    continue;
                const float alpha = l.a * (1.0f - d / l.fade);
                // Each glow blends over the result so far, so the second lies on top of the first.
                r += (l.r - r) * alpha;
                g += (l.g - g) * alpha;
                b += (l.b - b) * alpha;
            }
            // Shifts rounding by -0.47 to 0.47 depending on the pixel's place in the 4 by 4 tile:
            // a level of 20.25 becomes 21 in four pixels of sixteen and 20 in the rest, which
            // averages to 20.25.
            const float dither = (bayer[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f;
            auto channel = [dither](float v) { return qBound(0, int(v * 255.0f + 0.5f + dither), 255); };
            line[x] = qRgb(channel(r), channel(g), channel(b));
        }
    }
    return image;
}

} // namespace

// An opaque paint event means Qt does not clear the background first, so paintEvent has to keep
// covering the whole widget.
VarnelHomeBackdrop::VarnelHomeBackdrop(QWidget* parent)
    : QWidget(parent)
{
    // No mouse transparency: the backdrop holds the screen's own widgets, and a widget
    // transparent to the mouse hides its whole subtree from the pointer.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const VarnelHomeBackdrop::Glow& VarnelHomeBackdrop::firstGlow()
{
    static const Glow glow{520, {-180, -160}, withOpacity(Theme::brandStart, 0.12), 280};
    return glow;
}

const VarnelHomeBackdrop::Glow& VarnelHomeBackdrop::secondGlow()
{
    static const Glow glow{560, {200, 180}, withOpacity(Theme::brandEnd, 0.10), 300};
    return glow;
}

void VarnelHomeBackdrop::paint(QPainter& painter, const QRectF& area, const QColor& pageColour)
{
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (area.size() * scale).toSize();
    if (pixels.isEmpty())
        return;
    // A few recent renders, keyed by size, scale and page colour.
    struct Entry {
        QSize pixels;
        qreal scale;
        QRgb page;
        QImage image;
    };
    static QList<Entry> cache;
    auto it = std::find_if(cache.begin(), cache.end(), [&](const Entry& e) {
        return e.pixels == pixels && e.scale == scale && e.page == pageColour.rgb();
    });
    if (it == cache.end()) {
        cache.prepend({pixels, scale, pageColour.rgb(), renderBackdrop(pixels, scale, pageColour)});
        // A hit does not move its entry forward, so the oldest render is dropped, not the least
        // recently used.
        while (cache.size() > 4)
            cache.removeLast();
        it = cache.begin();
    }
    QImage image = it->image;
    // The image holds device pixels; without the ratio it would be drawn `scale` times too large.
    // It is set on a copy, and the cached image keeps its own.
    image.setDevicePixelRatio(scale);
    painter.drawImage(area.topLeft(), image);
}

void VarnelHomeBackdrop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), Theme::bg.on(this));
}
