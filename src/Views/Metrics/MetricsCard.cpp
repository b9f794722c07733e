/*
 * Draws the shared card frame: the constructor builds the layout and the title line, addContent()
 * appends below it, and paintEvent() leaves the outline to ProjectCardFrame.
 */
#include "Views/Metrics/MetricsCard.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ProjectCardFrame.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QVBoxLayout>

MetricsCard::MetricsCard(const QString& symbol, const QString& title, QWidget* parent)
    : QWidget(parent), m_title(title)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(10);
    m_column->addWidget(new SymbolLabel(symbol, title, AppFonts::inter(13, QFont::DemiBold), Theme::textPrimary));
    // Maximum caps the height at the size hint, so a card fills the width but does not stretch
    // into spare height.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

void MetricsCard::addContent(QWidget* content)
{
    m_column->addWidget(content);
}

// The card comes back without a parent, so the caller must put it in a layout or own it.
MetricsCard* MetricsCard::withNote(const QString& symbol, const QString& title, const QString& note)
{
    auto* card = new MetricsCard(symbol, title);
    auto* line = new ThemedLabel(note, AppFonts::inter(11.5), Theme::textFaint);
    line->setWordWrap(true);
    card->addContent(line);
    return card;
}

void MetricsCard::paintEvent(QPaintEvent*)
{
    ProjectCardFrame::paint(*this);
}
