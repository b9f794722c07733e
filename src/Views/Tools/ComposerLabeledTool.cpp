/*
 * Measures and paints a capsule from one set of rules: icon, then an optional label, then an
 * optional count, with a gap before each optional part. The setters do nothing for an unchanged
 * value; otherwise they repaint, and those that can alter the width also ask for a new layout.
 * `sizeHintFor` and `paintEvent` must add up the same parts, or the drawing no longer fits the
 * widget.
 */
#include "Views/Tools/ComposerLabeledTool.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FocusRing.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

constexpr qreal iconPoints = 11.5;
constexpr qreal gap = 5;

QFont labelFont()
{
    return AppFonts::inter(12, QFont::Medium);
}

QFont badgeFont()
{
    return AppFonts::mono(9.5, QFont::DemiBold);
}

} // namespace

ComposerLabeledTool::ComposerLabeledTool(QString icon, QString label, QString help, bool compact, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(std::move(icon))
    , m_label(std::move(label))
    , m_compact(compact)
{
    // The accessible name is the label even in compact form, where the label is not drawn.
    PlainToolTip::set(*this, help);
    setAccessibleName(m_label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ComposerLabeledTool::setActive(bool active)
{
    if (m_active == active)
        return;
    // Being active changes colours only, so a repaint is enough and the layout is left alone.
    m_active = active;
    update();
}

void ComposerLabeledTool::setBadge(std::optional<qsizetype> badge)
{
    if (m_badge == badge)
        return;
    m_badge = badge;
    updateGeometry();
    update();
}

void ComposerLabeledTool::setCompact(bool compact)
{
    if (m_compact == compact)
        return;
    m_compact = compact;
    updateGeometry();
    update();
}

// Takes the form as an argument, so a caller can measure either form without switching the pill.
// Compact without a count: 11.5 rounds up to 12, plus 2 * 9 gives 30. With a label 40 wide: 11.5 +
// 5 + 40 = 56.5 rounds up to 57, plus 2 * 11 gives 79.
QSize ComposerLabeledTool::sizeHintFor(bool compact) const
{
    qreal width = iconPoints;
    if (!compact)
        width += gap + QFontMetricsF(labelFont()).horizontalAdvance(m_label);
    // A count of 0 is stored but takes no room, because `showsBadge` wants at least 1; that check
    // also guards the dereference.
    if (showsBadge())
        width += gap + QFontMetricsF(badgeFont()).horizontalAdvance(QString::number(*m_badge));
    return QSize(qCeil(width) + 2 * sidePadding(compact), 28);
}

void ComposerLabeledTool::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the 1-wide outline inside the widget, and a radius of half the height makes
    // the ends round.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    QColor fill = m_active ? Theme::accent.on(this) : Theme::surface.on(this);
    if (m_active)
        fill.setAlphaF(0.12);
    painter.fillPath(capsule, fill);
    QColor outline = m_active ? Theme::accent.on(this) : Theme::borderSoft.on(this);
    if (m_active)
        outline.setAlphaF(0.45);
    painter.setPen(QPen(outline, 1));
    painter.drawPath(capsule);

    const QColor ink = m_active ? Theme::accent.on(this) : Theme::textSecondary.on(this);
    qreal x = sidePadding();
    Symbols::paint(painter, QRectF(x, (height() - iconPoints) / 2, iconPoints, iconPoints), m_icon, ink);
    x += iconPoints;
    painter.setPen(ink);
    if (showsLabel()) {
        x += gap;
        painter.setFont(labelFont());
        const qreal w = QFontMetricsF(labelFont()).horizontalAdvance(m_label);
        // The text box is 1 wider than measured so that fractional widths do not clip the last
        // letter; `x` still advances by the measured width, which keeps the total equal to the
        // size hint.
        painter.drawText(QRectF(x, 0, w + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
        x += w;
    }
    if (showsBadge()) {
        x += gap;
        painter.setFont(badgeFont());
        const QString count = QString::number(*m_badge);
        const qreal w = QFontMetricsF(badgeFont()).horizontalAdvance(count);
        painter.drawText(QRectF(x, 0, w + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, count);
    }
    // Drawn last so that the ring lies on top of the capsule.
    FocusRing::paint(painter, *this, box, box.height() / 2);
}
