#pragma once

#include <QWidget>

class CardButton;
class ProjectSettingsTabModel;
class SymbolLabel;

// The row that ends the details, market, autonomy and public page cards of a project's
// Settings tab: "Saved" after a save went through, and the Save button, which saves the whole
// form. Every row shows the same state.
class ProjectSettingsSaveRow : public QWidget {
    Q_OBJECT
public:
    explicit ProjectSettingsSaveRow(ProjectSettingsTabModel* model, QWidget* parent = nullptr);

    SymbolLabel* savedMark() const { return m_saved; }
    CardButton* saveButton() const { return m_save; }

private:
    void sync();

    ProjectSettingsTabModel* m_model;
    SymbolLabel* m_saved = nullptr;
    CardButton* m_save = nullptr;
};
