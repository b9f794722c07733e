#include "Views/Sidebar/SidebarStatusPill.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/TokenLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

SidebarStatusPill::SidebarStatusPill(QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(42);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(11, 0, 11, 0);
    m_row->setSpacing(9);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->setContentsMargins(0, 0, 0, 0);
    m_title = new TokenLabel;
    m_title->setFont(AppFonts::inter(12, QFont::Medium));
    m_title->setColor(Theme::textPrimary);
    m_detail = new TokenLabel;
    m_detail->setFont(AppFonts::mono(9.5));
    m_detail->setColor(Theme::textSecondary);
    texts->addStretch();
    texts->addWidget(m_title);
    texts->addWidget(m_detail);
    texts->addStretch();
    m_row->addLayout(texts, 1);
    m_row->addSpacing(4);

    auto* chevron = new SymbolView(QStringLiteral("chevron.right"), 9);
    chevron->setColor(Theme::textFaint);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_row->addWidget(chevron);
}

void SidebarStatusPill::setIndicator(QWidget* indicator)
{
    indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_row->insertWidget(0, indicator);
}

QSize SidebarStatusPill::sizeHint() const
{
    return {240, 42};
}

QSize SidebarStatusPill::minimumSizeHint() const
{
    return {80, 42};
}

void SidebarStatusPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
    QColor fill = Theme::green.on(this);
    fill.setAlphaF(0.08);
    painter.fillPath(shape, fill);
    QColor stroke = Theme::green.on(this);
    stroke.setAlphaF(0.35);
    painter.setPen(QPen(stroke, 1));
    painter.drawPath(shape);
}
