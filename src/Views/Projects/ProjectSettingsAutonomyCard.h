#pragma once

#include "Views/Projects/ProjectSettingsCard.h"

class ProjectSettingsPicker;
class ProjectSettingsSaveRow;
class ProjectSettingsTabModel;
class QCheckBox;

// "How much it decides alone": how far the project starts its next goals and adds people by
// itself, and whether the owner is e-mailed when it needs a decision, then the save row.
class ProjectSettingsAutonomyCard : public ProjectSettingsCard {
    Q_OBJECT
public:
    explicit ProjectSettingsAutonomyCard(ProjectSettingsTabModel* model, QWidget* parent = nullptr);

    ProjectSettingsPicker* goalsPicker() const { return m_goals; }
    ProjectSettingsPicker* peoplePicker() const { return m_people; }
    QCheckBox* emailBox() const { return m_email; }
    ProjectSettingsSaveRow* saveRow() const { return m_saveRow; }

private:
    void sync();

    ProjectSettingsTabModel* m_model;
    ProjectSettingsPicker* m_goals = nullptr;
    ProjectSettingsPicker* m_people = nullptr;
    QCheckBox* m_email = nullptr;
    ProjectSettingsSaveRow* m_saveRow = nullptr;
};
