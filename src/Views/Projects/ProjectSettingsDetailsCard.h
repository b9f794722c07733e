#pragma once

#include "Views/Projects/ProjectSettingsCard.h"

class ProjectSettingsLineField;
class ProjectSettingsSaveRow;
class ProjectSettingsTabModel;
class ThemedLabel;

// "Project details": the project's name (the slug it keeps under a rename), its website and
// its monthly budget in ◆ tokens with this month's spend, then the save row.
class ProjectSettingsDetailsCard : public ProjectSettingsCard {
    Q_OBJECT
public:
    explicit ProjectSettingsDetailsCard(ProjectSettingsTabModel* model, QWidget* parent = nullptr);

    ProjectSettingsLineField* nameField() const { return m_name; }
    ProjectSettingsLineField* websiteField() const { return m_website; }
    ProjectSettingsLineField* budgetField() const { return m_budget; }
    ThemedLabel* slugNote() const { return m_slugNote; }
    ThemedLabel* budgetHint() const { return m_hint; }
    ProjectSettingsSaveRow* saveRow() const { return m_saveRow; }

private:
    void sync();

    ProjectSettingsTabModel* m_model;
    ProjectSettingsLineField* m_name = nullptr;
    ProjectSettingsLineField* m_website = nullptr;
    ProjectSettingsLineField* m_budget = nullptr;
    ThemedLabel* m_slugNote = nullptr;
    ThemedLabel* m_hint = nullptr;
    ProjectSettingsSaveRow* m_saveRow = nullptr;
};
