#pragma once

#include "Views/Projects/ProjectSettingsCard.h"

class CardButton;
class ProjectSettingsTabModel;
class ThemedLabel;

// Archiving or reactivating the project, and deleting it: "Delete project" opens the screen's
// confirmation and is never disabled; the archive button waits while a save or an archive
// runs.
class ProjectSettingsDangerCard : public ProjectSettingsCard {
    Q_OBJECT
public:
    explicit ProjectSettingsDangerCard(ProjectSettingsTabModel* model, QWidget* parent = nullptr);

    ThemedLabel* note() const { return m_note; }
    CardButton* deleteButton() const { return m_delete; }
    CardButton* archiveButton() const { return m_archive; }

private:
    void sync();

    ProjectSettingsTabModel* m_model;
    ThemedLabel* m_note = nullptr;
    CardButton* m_delete = nullptr;
    CardButton* m_archive = nullptr;
};
