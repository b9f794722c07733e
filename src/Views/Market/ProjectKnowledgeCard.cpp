/*
 * Stacks a title row and whatever addContent() is given in one column, in the order of the calls,
 * and paints the shared card frame behind them.
 */
#include "Views/Market/ProjectKnowledgeCard.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ProjectCardFrame.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/Theme.h"

#include <QVBoxLayout>

ProjectKnowledgeCard::ProjectKnowledgeCard(const QString& title, const QString& symbol, QWidget* parent)
    : QWidget(parent), m_title(title)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(10);
    m_column->addWidget(new SymbolLabel(symbol, title, AppFonts::inter(13, QFont::DemiBold), Theme::textPrimary));
}

void ProjectKnowledgeCard::addContent(QWidget* content)
{
    // The layout makes the card the widget's parent, so callers may pass one that has none yet.
    m_column->addWidget(content);
}

void ProjectKnowledgeCard::addContent(QLayout* content)
{
    m_column->addLayout(content);
}

void ProjectKnowledgeCard::paintEvent(QPaintEvent*)
{
    ProjectCardFrame::paint(*this);
}
