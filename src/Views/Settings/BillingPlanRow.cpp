/*
 * Builds the labels of one plan in the constructor and paints the two shapes they lack: the radio
 * mark and the capsule behind the badge. The layout decides where these go, since paintEvent()
 * reads the geometry of the placeholder and the badge each time. Whether the plan is current is
 * fixed at construction.
 */
#include "Views/Settings/BillingPlanRow.h"

#include "ViewModels/Settings/BillingPlanTexts.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

BillingPlanRow::BillingPlanRow(const PlanOption& option, bool current, QWidget* parent)
    : QWidget(parent)
    , m_current(current)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);

    // The radio mark is drawn by the row over this place.
    m_mark = new QWidget(this);
    // An empty widget that keeps a 16 by 16 place free in the layout.
    m_mark->setFixedSize(16, 16);
    row->addWidget(m_mark, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QHBoxLayout;
    title->setSpacing(7);
    m_name = new ThemedLabel(option.label(), AppFonts::inter(13.5, QFont::Medium), Theme::textPrimary, this);
    title->addWidget(m_name, 0, Qt::AlignVCenter);
    if (current) {
        QFont font = AppFonts::mono(9.5, QFont::DemiBold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        m_badge = new ThemedLabel(QStringLiteral("current").toUpper(), font, Theme::green, this);
        // These margins are the capsule's padding: paintEvent() fills the label's whole geometry,
        // margins included.
        m_badge->setContentsMargins(7, 3, 7, 3);
        title->addWidget(m_badge, 0, Qt::AlignVCenter);
    }
    title->addStretch(1);
    texts->addLayout(title);
    if (option.tokenLimit) {
        m_allowance = new ThemedLabel(BillingPlanTexts::offeredAllowance(*option.tokenLimit), AppFonts::inter(11.5),
                                      Theme::textSecondary, this);
        texts->addWidget(m_allowance);
    }
    row->addLayout(texts, 1);
    row->addSpacing(12);
    m_price = new ThemedLabel(option.priceLabel(), AppFonts::mono(12.5), Theme::textPrimary, this);
    row->addWidget(m_price, 0, Qt::AlignVCenter);
}

void BillingPlanRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The mark is a direct child of the row, so its geometry is already in the coordinates painted
    // in.
    const QRectF mark = QRectF(m_mark->geometry());
    painter.setPen(QPen(m_current ? Theme::green.on(this) : Theme::border.on(this), 1.5));
    painter.setBrush(Qt::NoBrush);
    // The inset is half the 1.5 pen, so the stroke's outer edge meets the 16-point square and is
    // not cut off.
    painter.drawEllipse(mark.adjusted(0.75, 0.75, -0.75, -0.75));
    if (m_current) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::green.on(this));
        // An 8-point dot in the middle: in a 16-point mark it reaches from 4 to 12 on both axes.
        painter.drawEllipse(QRectF(mark.center() - QPointF(4, 4), QSizeF(8, 8)));
    }
    // A parent paints before its children, so the capsule lies under the badge's text.
    if (m_badge) {
        const QRectF badge = QRectF(m_badge->geometry());
        QPainterPath capsule;
        capsule.addRoundedRect(badge, badge.height() / 2, badge.height() / 2);
        painter.fillPath(capsule, Theme::surfaceHi.on(this));
    }
}
