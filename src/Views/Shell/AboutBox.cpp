/*
 * Sets up an alert with a name, a version line and one accepting button, and draws its icon at run
 * time.
 */
#include "Views/Shell/AboutBox.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/VarnelOrb.h"

#include <QLabel>
#include <QPainter>

namespace {

// Room around the orb for its shadow, which falls a little below it.
constexpr int shadowRoom = 12;
constexpr int shadowDrop = 4;

} // namespace

AboutBox::AboutBox(const QString& name, const QString& version, QWidget* parent)
    : AlertBox(NoIcon, QStringLiteral("About ") + name, QStringLiteral("Version ") + version, parent)
{
    setText(name);
    titleLabel()->setFont(AppFonts::system(16, QFont::DemiBold));
    setIconPixmap(orbPicture(devicePixelRatioF()));
    addAction(QStringLiteral("OK"), AcceptRole);
}

QPixmap AboutBox::orbPicture(qreal devicePixelRatio)
{
    // The side is 64 + 2 * 12 = 88 points; at a ratio of 2 the pixmap has 176 pixels, and painting
    // still works in points.
    const int side = orbSize + 2 * shadowRoom;
    QPixmap picture(QSize(side, side) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Raised by 4, the orb has 8 points above it and 16 below for the shadow.
    const QRectF orb(shadowRoom, shadowRoom - shadowDrop, orbSize, orbSize);
    VarnelOrb::paintShadow(painter, orb);
    VarnelOrb::paint(painter, orb);
    return picture;
}
