#include "Views/Projects/ProjectGoalsTab.h"

#include "Views/Projects/ProjectSectionCard.h"

#include <QVBoxLayout>

ProjectGoalsTab::ProjectGoalsTab(ProjectDetailModel& screen, QWidget* parent) : QWidget(parent), m_screen(screen)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
    m_column->addWidget(ProjectSectionCard::withNote(title, laterText));
}
