/*
 * Shows one settings section as a clickable row whose look follows two flags, selected and
 * hovered. A change of selection goes through restyle(), which updates the font and colours of the
 * children and asks for a repaint. Hovering touches only the background, so the pointer events
 * just set their flag and repaint. fillColor() turns both flags into the one colour that
 * paintEvent() draws.
 */
#include "Views/Settings/SettingsNavRow.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

SettingsNavRow::SettingsNavRow(SettingsSection section, QWidget* parent)
    : LaidOutButton(parent)
    , m_section(section)
{
    const SettingsSectionInfo& page = SettingsSections::info(section);
    setText(page.title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(9, 6, 9, 6);
    row->setSpacing(10);
    auto* box = new QWidget(this);
    // The fixed width lines the titles up from row to row, however wide each symbol is: they start
    // at 9 + 18 + 10 = 37 from the left edge.
    box->setFixedWidth(18);
    auto* centred = new QHBoxLayout(box);
    centred->setContentsMargins(0, 0, 0, 0);
    m_symbol = new SymbolView(page.symbol, 13, box);
    centred->addWidget(m_symbol, 0, Qt::AlignCenter);
    row->addWidget(box);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_title = new ThemedLabel(page.title, AppFonts::inter(13), Theme::textSecondary, this);
    texts->addWidget(m_title);
    if (page.hint) {
        m_hint = new ThemedLabel(*page.hint, AppFonts::inter(10.5), Theme::textFaint, this);
        texts->addWidget(m_hint);
    }
    row->addLayout(texts, 1);
    // `m_hint` is still null here for a section without a hint.
    passClicks({box, m_symbol, m_title, m_hint});
    // Comes last because it reaches through `m_title` and `m_symbol`, which must exist by now.
    restyle();
}

void SettingsNavRow::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    restyle();
}

void SettingsNavRow::restyle()
{
    auto* title = static_cast<ThemedLabel*>(m_title);
    title->setFont(AppFonts::inter(13, m_selected ? QFont::Medium : QFont::Normal));
    title->setToken(m_selected ? Theme::textPrimary : Theme::textSecondary);
    m_symbol->setColor(m_selected ? Theme::textPrimary : Theme::textSecondary);
    update();
}

QColor SettingsNavRow::fillColor() const
{
    // Selection is tested first, so the pointer does not change the fill of the selected row.
    if (m_selected)
        return Theme::surfaceHi.on(this);
    if (m_hovering)
        return Theme::surface.on(this);
    return Qt::transparent;
}

void SettingsNavRow::paintEvent(QPaintEvent*)
{
    const QColor fill = fillColor();
    // A transparent fill means neither flag is set; nothing is drawn and the background behind the
    // row shows.
    if (fill.alpha() == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 7, 7);
}

void SettingsNavRow::enterEvent(QEnterEvent* event)
{
    LaidOutButton::enterEvent(event);
    m_hovering = true;
    update();
}

void SettingsNavRow::leaveEvent(QEvent* event)
{
    LaidOutButton::leaveEvent(event);
    m_hovering = false;
    update();
}
