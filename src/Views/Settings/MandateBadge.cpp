/*
 * Paints a capsule whose text and colours follow an optional level. setLevel() stores the text and
 * the enforced flag, which sizeHint() and paintEvent() then read.
 */
#include "Views/Settings/MandateBadge.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int sidePadding = 10;
constexpr int verticalPadding = 4;

} // namespace

MandateBadge::MandateBadge(QWidget* parent) : QWidget(parent)
{
    setFont(AppFonts::inter(11, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The stored text is still empty here, so this first call gets past the early return and fills
    // it.
    setLevel(std::nullopt);
}

QString MandateBadge::textFor(std::optional<qint64> level)
{
    if (!level)
        return QStringLiteral("Not enforced");
    // Presence decides, not the value: level 3 gives "Enforced · AF3", and level 0 still reads as
    // enforced, "AF0".
    return QStringLiteral("Enforced · AF") + QString::number(*level);
}

void MandateBadge::setLevel(std::optional<qint64> level)
{
    const QString text = textFor(level);
    if (text == m_text && m_enforced == level.has_value())
        return;
    m_text = text;
    m_enforced = level.has_value();
    setAccessibleName(m_text);
    // The size policy is fixed, so the layout must ask for the new sizeHint() when the text
    // changes width.
    updateGeometry();
    update();
}

QSize MandateBadge::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(m_text) + 2 * sidePadding, metrics.height() + 2 * verticalPadding};
}

void MandateBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    const QRectF box(rect());
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(capsule, (m_enforced ? Theme::successSurface : Theme::actionSurface).on(this));
    p.setFont(font());
    p.setPen((m_enforced ? Theme::success : Theme::warning).on(this));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}
