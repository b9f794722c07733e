/*
 * Shows one titled text of the brief, with a stand-by text for an empty value. The constructor
 * starts in the empty state, and setValue() then switches text, colour and accessible description
 * together. The labels draw the words; paintEvent() puts the card behind them.
 */
#include "Views/Projects/ProjectOverviewTextCard.h"

#include "Views/Projects/ProjectBriefField.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

ProjectOverviewTextCard::ProjectOverviewTextCard(const QString& title, const QString& systemImage,
                                                 const QString& emptyText, QWidget* parent)
    : QWidget(parent), m_emptyText(emptyText)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    m_title = new SymbolLabel(systemImage, title, AppFonts::inter(11.5, QFont::Medium), Theme::textSecondary);
    column->addWidget(m_title);
    m_text = new ThemedLabel(emptyText, AppFonts::inter(11.5), Theme::textFaint);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_text);
    // The stretch takes the spare height, so title and text stay at the top when the card is made
    // taller than they need.
    column->addStretch(1);
    setAccessibleName(title);
    setAccessibleDescription(emptyText);
}

void ProjectOverviewTextCard::setValue(const QString& value)
{
    m_showsEmpty = ProjectBriefField::showsEmpty(value);
    // A value that does not count as empty is shown as stored, with no trimming.
    const QString shown = m_showsEmpty ? m_emptyText : value;
    m_text->setText(shown);
    // The colour is set on every call, because the card may go from empty to filled and back.
    m_text->setToken(m_showsEmpty ? Theme::textFaint : Theme::textPrimary);
    setAccessibleDescription(shown);
}

QString ProjectOverviewTextCard::title() const
{
    return m_title->text();
}

QString ProjectOverviewTextCard::symbol() const
{
    return m_title->symbol();
}

QString ProjectOverviewTextCard::shownText() const
{
    return m_text->text();
}

void ProjectOverviewTextCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset keeps the whole one-pixel outline inside the widget; without it the
    // outer half would be cut off at the edges.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
    QColor fill = Theme::surface.on(this);
    fill.setAlphaF(0.55f);
    painter.fillPath(shape, fill);
    painter.setPen(QPen(Theme::borderSoft.on(this), 1));
    painter.drawPath(shape);
}
