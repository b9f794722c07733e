#pragma once

#include <QList>
#include <QWidget>

class CardButton;
class ProjectBriefEditorField;
class ProjectErrorLine;
class ProjectBriefModel;
class ProjectOverviewTextCard;
class ThemedLabel;

// The project brief on a project's overview: "Project brief" with "Edit" once the profile
// has loaded; then the loading row, the failure row with "Try again" (under the stored
// description), the read-only brief (the description and a card for each of the eight
// sections) or the editor (a field for each of the nine texts, Save and Cancel, and the
// label of the two limits); and the brief's error line under any of them.
//
// Keys in the editor: Ctrl+Return saves when the draft can be saved (Return breaks the
// line in the fields), Escape cancels unless a save waits.
class ProjectBriefCard : public QWidget {
    Q_OBJECT
public:
    static inline const QString failureText =
        QStringLiteral("The shared context could not load, so editing is paused to avoid overwriting it.");
    static inline const QString loadingText = QStringLiteral("Loading the project context\u2026");

    explicit ProjectBriefCard(ProjectBriefModel& model, QWidget* parent = nullptr);

    ProjectBriefModel& model() const { return m_model; }

    enum class Content { loading, failed, readOnly, editor };
    Content content() const;

    CardButton* editButton() const { return m_edit; }
    CardButton* retryButton() const { return m_retry; }
    CardButton* saveButton() const { return m_save; }
    CardButton* cancelButton() const { return m_cancel; }
    ThemedLabel* limitLabel() const { return m_limit; }
    // The description as the read-only and the failed brief show it.
    QString descriptionShown() const;
    QList<ProjectOverviewTextCard*> textCards() const { return m_cards; }
    // The description's field first, then the eight sections'.
    QList<ProjectBriefEditorField*> editorFields() const { return m_editors; }
    // Empty while the error line is hidden.
    QString errorText() const;
    ProjectErrorLine* errorLine() const { return m_error; }
    // Columns of the section grids at the card's width.
    int gridColumns() const;

    static constexpr int minCellWidth = 300;
    static constexpr int cellSpacing = 12;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildLoading();
    QWidget* buildFailed();
    QWidget* buildReadOnly();
    QWidget* buildEditor();
    void sync();

    ProjectBriefModel& m_model;
    Content m_shown = Content::loading;
    CardButton* m_edit = nullptr;
    QWidget* m_loading = nullptr;
    QWidget* m_failed = nullptr;
    ThemedLabel* m_failedDescription = nullptr;
    CardButton* m_retry = nullptr;
    QWidget* m_readOnly = nullptr;
    ThemedLabel* m_description = nullptr;
    QList<ProjectOverviewTextCard*> m_cards;
    QWidget* m_editor = nullptr;
    QList<ProjectBriefEditorField*> m_editors;
    CardButton* m_save = nullptr;
    CardButton* m_cancel = nullptr;
    ThemedLabel* m_limit = nullptr;
    ProjectErrorLine* m_error = nullptr;
};
