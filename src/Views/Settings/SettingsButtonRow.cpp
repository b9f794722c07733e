#include "Views/Settings/SettingsButtonRow.h"

#include "Views/Settings/SettingsCard.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

SettingsButtonRow::SettingsButtonRow(const QString& title, const std::optional<QString>& description,
                                     const QString& systemImage, Role role, QWidget* parent)
    : LaidOutButton(parent)
    , m_role(role)
{
    setText(title);
    const bool destructive = role == Role::Destructive;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 13, 16, 13);
    row->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    m_title = new ThemedLabel(title, AppFonts::inter(13.5, QFont::Medium),
                              destructive ? Theme::danger : Theme::textPrimary, this);
    m_title->setWordWrap(true);
    texts->addWidget(m_title);
    if (description) {
        m_description = new ThemedLabel(*description, AppFonts::inter(12), Theme::textSecondary, this);
        m_description->setWordWrap(true);
        texts->addWidget(m_description);
    }
    row->addLayout(texts, 1);
    row->addSpacing(12);
    m_symbol = new SymbolView(systemImage, 11, this);
    m_symbol->setColor(destructive ? Theme::danger : Theme::textFaint);
    row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    passClicks({m_title, m_description, m_symbol});
}

void SettingsButtonRow::setHovered(bool hovering)
{
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    update();
}

void SettingsButtonRow::paintEvent(QPaintEvent*)
{
    if (!m_hovering)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath fill;
    fill.addRect(QRectF(rect()));
    const QPainterPath card = SettingsCard::innerShapeFor(this);
    if (!card.isEmpty())
        fill = fill.intersected(card);
    painter.fillPath(fill, Theme::surfaceHi.on(this));
}

void SettingsButtonRow::enterEvent(QEnterEvent* event)
{
    LaidOutButton::enterEvent(event);
    setHovered(true);
}

void SettingsButtonRow::leaveEvent(QEvent* event)
{
    LaidOutButton::leaveEvent(event);
    setHovered(false);
}
