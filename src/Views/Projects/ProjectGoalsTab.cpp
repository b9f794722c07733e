#include "Views/Projects/ProjectGoalsTab.h"

#include "Views/Projects/ProjectSectionCard.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QVBoxLayout>

ProjectGoalsTab::ProjectGoalsTab(ProjectDetailModel& screen, QWidget* parent) : QWidget(parent), m_screen(screen)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
    auto* card = new ProjectSectionCard(title);
    auto* line = new ThemedLabel(laterText, AppFonts::inter(12), Theme::textFaint);
    line->setWordWrap(true);
    card->addContent(line);
    m_column->addWidget(card);
}
