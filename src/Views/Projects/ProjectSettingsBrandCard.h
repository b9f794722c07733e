#pragma once

#include "Views/Projects/ProjectSettingsCard.h"

class CardButton;
class ProjectLogoCard;
class ProjectSettingsTabModel;

// The Settings tab's "Brand" card: the project logo, a hairline, and the "Project profile" row
// whose Rebuild has the service rebuild what every participant reads before acting.
class ProjectSettingsBrandCard : public ProjectSettingsCard {
    Q_OBJECT
public:
    explicit ProjectSettingsBrandCard(ProjectSettingsTabModel* model, QWidget* parent = nullptr);

    ProjectLogoCard* logoCard() const { return m_logo; }
    CardButton* rebuildButton() const { return m_rebuild; }

private:
    void sync();

    ProjectSettingsTabModel* m_model;
    ProjectLogoCard* m_logo = nullptr;
    CardButton* m_rebuild = nullptr;
};
