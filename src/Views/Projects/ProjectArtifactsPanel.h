#pragma once

#include "Models/Projects/ProjectArtifact.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class AlertBox;
class ArtifactTypeChips;
class ProjectArtifactRow;
class ProjectArtifactShelfModel;
class QLineEdit;
class QVBoxLayout;
class SidebarPromptDialog;
class SymbolButton;
class ThemedLabel;
class ThemedSpinner;
class WindowedColumn;

// The shelf of what a project's employees delivered: "ARTIFACTS" with the count shown of
// all, a spinner while a load runs and the refresh button; then the sign-in notice, the
// first load's spinner, the empty sentence, or the type chips, the name filter (from nine
// artifacts on), "Nothing here under this filter." and one row per artifact shown; the last
// failure under it all. A row's menu renames (in a small dialog), copies the address and
// hides (after a confirmation); each dialog acts on the artifact it was opened for. The
// panel owns its model and starts it the first time it is shown.
class ProjectArtifactsPanel : public QWidget {
    Q_OBJECT
public:
    static inline const QString headingText = QStringLiteral("ARTIFACTS");
    static inline const QString filterPrompt = QStringLiteral("Filter by name\u2026");
    static inline const QString renameTitle = QStringLiteral("Rename file");
    static inline const QString renameMessage =
        QStringLiteral("The new name sticks \u2014 it is stored with the project, not with the file.");
    static inline const QString hideTitle = QStringLiteral("Hide this from the shelf?");
    static inline const QString hideMessage =
        QStringLiteral("It disappears from this shelf. The message that produced it stays in the chat.");

    // Over a model its owner keeps (the project's screen, for the Materials tab).
    explicit ProjectArtifactsPanel(ProjectArtifactShelfModel& model, QWidget* parent = nullptr);
    ~ProjectArtifactsPanel() override;

    ProjectArtifactShelfModel& model() const { return *m_model; }

    // What shows now (tests drive these).
    QString countText() const;          // empty while hidden
    bool showsHeaderSpinner() const;
    bool showsContentSpinner() const;
    QString placeholderText() const;    // the sign-in, empty or no-match line; empty for none
    QString errorText() const;          // empty while hidden
    SymbolButton* refreshButton() const { return m_refresh; }
    ArtifactTypeChips* chips() const { return m_chips; }
    // Null while the filter field is hidden.
    QLineEdit* filterField() const;
    // The rows that exist now, in the shelf's order: only the artifacts near what the page's
    // scroll area shows have one, and an artifact keeps its row while it stays as drawn.
    QList<ProjectArtifactRow*> rows() const;
    WindowedColumn* rowsColumn() const { return m_rows; }
    // The rename dialog and the hide confirmation while they are open.
    SidebarPromptDialog* renameDialog() const;
    AlertBox* hideConfirmation() const;

    // What a row's menu items do.
    void beginRename(const ProjectArtifact& artifact);
    void copyLink(const ProjectArtifact& artifact);
    void beginHide(const ProjectArtifact& artifact);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sync();
    void syncChips();
    void syncRows();
    ProjectArtifactRow* makeRow(const ProjectArtifact& artifact);

    ProjectArtifactShelfModel* m_model = nullptr;
    ThemedLabel* m_count = nullptr;
    ThemedSpinner* m_headerSpinner = nullptr;
    SymbolButton* m_refresh = nullptr;
    QWidget* m_contentSpinner = nullptr;
    ThemedLabel* m_placeholder = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listColumn = nullptr;
    ArtifactTypeChips* m_chips = nullptr;
    QStringList m_chipTypes;
    QWidget* m_filterRow = nullptr;
    QLineEdit* m_filter = nullptr;
    ThemedLabel* m_noMatch = nullptr;
    WindowedColumn* m_rows = nullptr;
    QList<ProjectArtifact> m_rowArtifacts;
    ThemedLabel* m_error = nullptr;
    QPointer<SidebarPromptDialog> m_renameDialog;
    QPointer<AlertBox> m_hideBox;
};
