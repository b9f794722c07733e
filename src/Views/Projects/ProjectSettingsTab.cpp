/*
 * Stacks the settings cards and an error line in one column, all over the same model. The cards
 * get the model directly and nothing passes between them here; this class itself keeps up the
 * error line, which sync() rereads at construction and on each changed signal.
 */
#include "Views/Projects/ProjectSettingsTab.h"

#include "ViewModels/Projects/ProjectSettingsTabModel.h"
#include "Views/Projects/ProjectSettingsAutonomyCard.h"
#include "Views/Projects/ProjectSettingsDangerCard.h"
#include "Views/Projects/ProjectSettingsDetailsCard.h"
#include "Views/Projects/ProjectSettingsMarketCard.h"
#include "Views/Projects/ProjectSettingsVisibilityCard.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QVBoxLayout>

ProjectSettingsTab::ProjectSettingsTab(ProjectSettingsTabModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_details = new ProjectSettingsDetailsCard(model);
    column->addWidget(m_details);
    m_market = new ProjectSettingsMarketCard(model);
    column->addWidget(m_market);
    m_autonomy = new ProjectSettingsAutonomyCard(model);
    column->addWidget(m_autonomy);
    m_visibility = new ProjectSettingsVisibilityCard(model);
    column->addWidget(m_visibility);
    m_danger = new ProjectSettingsDangerCard(model);
    column->addWidget(m_danger);
    m_error = new ThemedLabel(QString(), AppFonts::inter(12), Theme::danger);
    m_error->setWordWrap(true);
    column->addWidget(m_error);
    // The stretch takes the spare height, so the cards stay together at the top.
    column->addStretch(1);
    connect(model, &ProjectSettingsTabModel::changed, this, &ProjectSettingsTab::sync);
    sync();
}

void ProjectSettingsTab::sync()
{
    // A changed signal that leaves the error as it was does not set the label again; an empty
    // error hides the line.
    if (m_error->fullText() != m_model->error())
        m_error->setText(m_model->error());
    m_error->setVisible(!m_model->error().isEmpty());
}
