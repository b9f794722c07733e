/*
 * Lets the owner edit two choices and a checkbox of the settings form. User input goes to the
 * model's setters, and the model's changed signal brings sync back to copy the form into the
 * controls. The card holds no form values of its own, so the model stays the one source.
 */
#include "Views/Projects/ProjectSettingsAutonomyCard.h"

#include "ViewModels/Projects/ProjectSettingsTabModel.h"
#include "Views/Projects/ProjectSettingsField.h"
#include "Views/Projects/ProjectSettingsPicker.h"
#include "Views/Projects/ProjectSettingsSaveRow.h"
#include "Views/Widgets/AppFonts.h"

#include <QCheckBox>

ProjectSettingsAutonomyCard::ProjectSettingsAutonomyCard(ProjectSettingsTabModel* model, QWidget* parent)
    : ProjectSettingsCard(QStringLiteral("wand.and.stars"), QStringLiteral("How much it decides alone"), parent)
    , m_model(model)
{
    m_goals = new ProjectSettingsPicker(ProjectSettingsChoices::autonomy());
    // Maximum keeps the picker at its size hint instead of stretching across the card.
    m_goals->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    addContent(new ProjectSettingsField(QStringLiteral("Next goals"), m_goals));
    m_people = new ProjectSettingsPicker(ProjectSettingsChoices::staffing());
    m_people->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    addContent(new ProjectSettingsField(QStringLiteral("Adding people"), m_people));
    m_email = new QCheckBox(QStringLiteral("Email me when the project needs a decision"));
    m_email->setFont(AppFonts::inter(11.5));
    addContent(m_email);
    m_saveRow = new ProjectSettingsSaveRow(model);
    addContent(m_saveRow);

    connect(m_goals, &ProjectSettingsPicker::picked, model, &ProjectSettingsTabModel::setAutonomy);
    connect(m_people, &ProjectSettingsPicker::picked, model, &ProjectSettingsTabModel::setStaffing);
    // Listens to clicked rather than toggled, because setChecked in sync would emit toggled and
    // send the model its own value back.
    connect(m_email, &QCheckBox::clicked, model, &ProjectSettingsTabModel::setNotifyEmail);
    connect(model, &ProjectSettingsTabModel::changed, this, &ProjectSettingsAutonomyCard::sync);
    // Fills the controls at once, without waiting for the first changed signal.
    sync();
}

void ProjectSettingsAutonomyCard::sync()
{
    const ProjectSettingsForm& form = m_model->form();
    m_goals->setValue(form.autonomy);
    m_people->setValue(form.staffing);
    if (m_email->isChecked() != form.notifyEmail)
        m_email->setChecked(form.notifyEmail);
    // The list type is spelled out because the pointers differ in type and could not be deduced
    // from bare braces.
    for (QWidget* control : std::initializer_list<QWidget*>{m_goals, m_people, m_email})
        control->setEnabled(m_model->loaded());
}
