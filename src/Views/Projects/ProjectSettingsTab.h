#pragma once

#include <QWidget>

class ProjectSettingsAutonomyCard;
class ProjectSettingsDangerCard;
class ProjectSettingsDetailsCard;
class ProjectSettingsMarketCard;
class ProjectSettingsTabModel;
class ProjectSettingsVisibilityCard;
class ThemedLabel;

// A project's Settings tab over its kept model: the details, market, autonomy, public page and
// danger cards, 16 points apart, and the line saying why the last save was refused. The
// project's screen scrolls it under its header and tab bar.
class ProjectSettingsTab : public QWidget {
    Q_OBJECT
public:
    explicit ProjectSettingsTab(ProjectSettingsTabModel* model, QWidget* parent = nullptr);

    ProjectSettingsTabModel& model() const { return *m_model; }
    ProjectSettingsDetailsCard* detailsCard() const { return m_details; }
    ProjectSettingsMarketCard* marketCard() const { return m_market; }
    ProjectSettingsAutonomyCard* autonomyCard() const { return m_autonomy; }
    ProjectSettingsVisibilityCard* visibilityCard() const { return m_visibility; }
    ProjectSettingsDangerCard* dangerCard() const { return m_danger; }
    ThemedLabel* errorLine() const { return m_error; }

private:
    void sync();

    ProjectSettingsTabModel* m_model;
    ProjectSettingsDetailsCard* m_details = nullptr;
    ProjectSettingsMarketCard* m_market = nullptr;
    ProjectSettingsAutonomyCard* m_autonomy = nullptr;
    ProjectSettingsVisibilityCard* m_visibility = nullptr;
    ProjectSettingsDangerCard* m_danger = nullptr;
    ThemedLabel* m_error = nullptr;
};
