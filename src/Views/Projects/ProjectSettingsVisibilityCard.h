#pragma once

#include "Views/Projects/ProjectSettingsCard.h"

class CardButton;
class ProjectSettingsSaveRow;
class ProjectSettingsTabModel;
class QCheckBox;
class ThemedLabel;

// "Public page": whether anyone with the link sees the project, and while the box is ticked
// the page's address with Open and Copy; then the save row.
class ProjectSettingsVisibilityCard : public ProjectSettingsCard {
    Q_OBJECT
public:
    explicit ProjectSettingsVisibilityCard(ProjectSettingsTabModel* model, QWidget* parent = nullptr);

    QCheckBox* publicBox() const { return m_public; }
    QWidget* addressRow() const { return m_addressRow; }
    ThemedLabel* address() const { return m_address; }
    CardButton* openButton() const { return m_open; }
    CardButton* copyButton() const { return m_copy; }
    ProjectSettingsSaveRow* saveRow() const { return m_saveRow; }

private:
    void sync();

    ProjectSettingsTabModel* m_model;
    QCheckBox* m_public = nullptr;
    QWidget* m_addressRow = nullptr;
    ThemedLabel* m_address = nullptr;
    CardButton* m_open = nullptr;
    CardButton* m_copy = nullptr;
    ProjectSettingsSaveRow* m_saveRow = nullptr;
};
