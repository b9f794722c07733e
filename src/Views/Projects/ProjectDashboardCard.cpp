/*
 * Draws a framed card and keeps two nested layouts in it: the outer column holds the title row and
 * then the content layout, so added widgets land below the title in the order they come. The
 * shadow is painted inside the widget's own bounds, so layout and painting must both leave
 * shadowReach free at the bottom.
 */
#include "Views/Projects/ProjectDashboardCard.h"

#include "Views/Widgets/ProjectCardFrame.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/DropShadow.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr qreal shadowRadius = 9;
constexpr QPointF shadowOffset{0, 3};
constexpr float shadowOpacity = 0.025f;

} // namespace

ProjectDashboardCard::ProjectDashboardCard(const QString& title, const QString& symbol, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
{
    m_column = new QVBoxLayout(this);
    // The bottom margin is 18 + 12 = 30: 18 inside the frame and 12 for the shadow below it.
    m_column->setContentsMargins(18, 18, 18, 18 + shadowReach);
    m_column->setSpacing(12);
    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(6);
    auto* icon = new SymbolView(symbol, 13.5);
    icon->setColor(Theme::textPrimary);
    heading->addWidget(icon, 0, Qt::AlignVCenter);
    heading->addWidget(new ThemedLabel(title, AppFonts::inter(13.5, QFont::DemiBold), Theme::textPrimary), 0,
                       Qt::AlignVCenter);
    heading->addStretch(1);
    m_column->addLayout(heading);
    m_content = new QVBoxLayout;
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(12);
    m_column->addLayout(m_content);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QRect ProjectDashboardCard::frameRect() const
{
    // A card 200 tall has a frame 188 tall.
    return rect().adjusted(0, 0, 0, -shadowReach);
}

void ProjectDashboardCard::addContent(QWidget* content)
{
    m_content->addWidget(content);
}

void ProjectDashboardCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(frameRect());
    // The shadow goes first, so that the frame is painted over it. Its radius of 9 and offset of 3
    // add up to shadowReach; changing either means changing that too.
    DropShadow::paintRoundedRect(p, frame, ProjectCardFrame::radius, QColor::fromRgbF(0, 0, 0, shadowOpacity),
                                 shadowRadius, shadowOffset);
    ProjectCardFrame::paint(p, *this, frame);
}
