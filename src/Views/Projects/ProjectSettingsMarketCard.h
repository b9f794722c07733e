#pragma once

#include "Views/Projects/ProjectSettingsCard.h"

class ProjectSettingsPicker;
class ProjectSettingsSaveRow;
class ProjectSettingsTabModel;
class ThemedLabel;

// "Market": who the project's clients are and how it speaks to them: the market country, the
// language clients are written to in, the language the owner is talked to in, the time zone
// and the tone, with the service's lines on the languages it resolved and the project's
// currency, then the save row.
class ProjectSettingsMarketCard : public ProjectSettingsCard {
    Q_OBJECT
public:
    explicit ProjectSettingsMarketCard(ProjectSettingsTabModel* model, QWidget* parent = nullptr);

    ProjectSettingsPicker* countryPicker() const { return m_country; }
    ProjectSettingsPicker* languagePicker() const { return m_language; }
    ProjectSettingsPicker* ownerLanguagePicker() const { return m_ownerLanguage; }
    ProjectSettingsPicker* timezonePicker() const { return m_timezone; }
    ProjectSettingsPicker* tonePicker() const { return m_tone; }
    ThemedLabel* resolvedLine() const { return m_resolved; }
    ThemedLabel* ownerResolvedLine() const { return m_ownerResolved; }
    ThemedLabel* currencyLine() const { return m_currency; }
    ProjectSettingsSaveRow* saveRow() const { return m_saveRow; }

private:
    void sync();

    ProjectSettingsTabModel* m_model;
    ProjectSettingsPicker* m_country = nullptr;
    ProjectSettingsPicker* m_language = nullptr;
    ProjectSettingsPicker* m_ownerLanguage = nullptr;
    ProjectSettingsPicker* m_timezone = nullptr;
    ProjectSettingsPicker* m_tone = nullptr;
    ThemedLabel* m_resolved = nullptr;
    ThemedLabel* m_ownerResolved = nullptr;
    ThemedLabel* m_currency = nullptr;
    ProjectSettingsSaveRow* m_saveRow = nullptr;
};
