/*
 * Draws one filter capsule and reports clicks without changing its own state. The page calls
 * setSelected to choose a chip, which updates the drawing and the checked state together. The chip
 * paints the white disc itself, while the logo is a child widget placed over it on resize. Size,
 * logo position and painting rely on the same constants, so a change to one must suit the others.
 */
#include "Views/Marketplace/MarketplaceFilterChip.h"

#include "ViewModels/Marketplace/MarketplaceViewModel.h"
#include "Views/Marketplace/ServiceBadgeIcon.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FocusRing.h"
#include "Views/Widgets/Theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int sidePadding = 16;
constexpr int gap = 8;
constexpr int discSide = 24;
constexpr qreal logoSide = 16;

} // namespace

MarketplaceFilterChip::MarketplaceFilterChip(const QString& name, const std::optional<QString>& badgeAddress,
                                             QWidget* parent)
    : QAbstractButton(parent)
    , m_name(name)
{
    // The font must be set here, because sizeHint measures with it and the fixed size policy holds
    // the chip to that size.
    setObjectName(QStringLiteral("filterChip"));
    setText(name);
    setAccessibleName(name);
    setFont(AppFonts::inter(13, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Checked is how assistive technology hears which chip is selected; a click leaves it to
    // the page (nextCheckState).
    setCheckable(true);
    // The filter for everything gets no logo even when an address is passed in.
    if (name != MarketplaceViewModel::allFilter && badgeAddress) {
        m_badge = new ServiceBadgeIcon(*badgeAddress, logoSide, this);
        m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void MarketplaceFilterChip::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    // Sets the checked state directly. A click cannot do so, because nextCheckState is overridden
    // to do nothing.
    setChecked(selected);
    update();
}

int MarketplaceFilterChip::verticalPadding() const
{
    return m_name == MarketplaceViewModel::allFilter ? 10 : 7;
}

// With text 40 wide and 16 high, the chip for everything is 16 + 40 + 16 = 72 by 10 + 16 + 10 =
// 36. A service with a logo adds 24 + 8 to the width, giving 104, and is 7 + 24 + 7 = 38 high.
QSize MarketplaceFilterChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    int width = sidePadding + metrics.horizontalAdvance(m_name) + sidePadding;
    int content = metrics.height();
    if (m_badge) {
        width += discSide + gap;
        content = std::max(content, discSide);
    }
    return {width, verticalPadding() + content + verticalPadding()};
}

void MarketplaceFilterChip::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    if (m_badge) {
        const int discTop = (height() - discSide) / 2;
        // Centres the logo on the disc: a logo widget 16 wide starts at 16 + (24 - 16) / 2 = 20.
        m_badge->move(sidePadding + (discSide - m_badge->width()) / 2, discTop + (discSide - m_badge->height()) / 2);
    }
}

void MarketplaceFilterChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    painter.setPen(QPen(m_selected ? Theme::textPrimary.on(this) : Theme::border.on(this), 1));
    painter.setBrush(m_selected ? Theme::textPrimary.on(this) : Theme::elev.on(this));
    painter.drawRoundedRect(box, radius, radius);
    qreal x = sidePadding;
    if (m_badge) {
        const QRectF disc(sidePadding, (height() - discSide) / 2.0, discSide, discSide);
        painter.setPen(QPen(QColor(0, 0, 0, 20), 1));
        painter.setBrush(Qt::white);
        painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
        x += discSide + gap;
    }
    painter.setPen(m_selected ? Theme::bg.on(this) : Theme::textSecondary.on(this));
    painter.setFont(font());
    // The extra pixel gives the text a little more room than the width sizeHint measured.
    painter.drawText(QRectF(x, 0, width() - x - sidePadding + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_name);
    FocusRing::paint(painter, *this, QRectF(rect()), radius);
}
