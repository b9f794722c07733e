#pragma once

#include "Views/Widgets/FilePicker.h"

#include <QWidget>

class CardButton;
class ProjectLogoCardModel;
class ProjectLogoPreview;
class ProjectSettingsLineField;
class ThemedLabel;
class ThemedSpinner;

// The project logo on the brand card: its preview beside "Project logo" and what it is for,
// a spinner while an action runs, the style hint field when asked for, the row of Upload,
// "Draw one for me", the style hint toggle and (with a logo) Remove, and why the last action
// failed. Reads and calls its model, which is kept with the project's screen.
class ProjectLogoCard : public QWidget {
    Q_OBJECT
public:
    explicit ProjectLogoCard(ProjectLogoCardModel* model, QWidget* parent = nullptr);

    // The desktop's dialog for one image unless a test sets its own.
    void setFilePicker(FilePicker picker);

    ProjectLogoPreview* preview() const { return m_preview; }
    ThemedSpinner* spinner() const { return m_spinner; }
    ProjectSettingsLineField* hintField() const { return m_hint; }
    CardButton* uploadButton() const { return m_upload; }
    CardButton* drawButton() const { return m_draw; }
    CardButton* hintToggle() const { return m_hintToggle; }
    CardButton* removeButton() const { return m_remove; }
    ThemedLabel* errorLine() const { return m_error; }

private:
    void sync();
    void pick();

    ProjectLogoCardModel* m_model;
    FilePicker m_picker;
    ProjectLogoPreview* m_preview = nullptr;
    ThemedSpinner* m_spinner = nullptr;
    ProjectSettingsLineField* m_hint = nullptr;
    CardButton* m_upload = nullptr;
    CardButton* m_draw = nullptr;
    CardButton* m_hintToggle = nullptr;
    CardButton* m_remove = nullptr;
    ThemedLabel* m_error = nullptr;
};
