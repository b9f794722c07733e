#pragma once

#include "Models/Memory/ProjectFile.h"
#include "Views/Widgets/FilePicker.h"

#include <QList>
#include <QWidget>

class CardButton;
class ProjectErrorLine;
class ProjectMaterialRow;
class ProjectMaterialsModel;
class QLineEdit;
class SectionFailureRow;
class QVBoxLayout;
class ThemedLabel;

// The materials card beside a project's brief: "Materials" with the count of all files,
// "View all", the link field with "Add link" and "Upload files", the first four materials
// and a line for the rest, or the empty state, and the card's error line. The whole card
// takes dropped files, without a highlight; "Upload files" opens the file dialog. Both hand
// the files to the model's upload.
class ProjectMaterialsCard : public QWidget {
    Q_OBJECT
public:
    static inline const QString pickerTitle =
        QStringLiteral("Choose files every participant in this project should be able to use.");
    static inline const QString pickerAcceptLabel = QStringLiteral("Upload");

    explicit ProjectMaterialsCard(ProjectMaterialsModel& model, QWidget* parent = nullptr);

    ProjectMaterialsModel& model() const { return m_model; }
    // Stands in for the desktop's file dialog.
    void setFilePicker(FilePicker picker);

    // What the card shows now, for tests.
    QString countText() const;               // empty while the chip is hidden
    QList<ProjectMaterialRow*> rows() const { return m_rows; }
    QString moreText() const;                // empty while the line is hidden
    bool showsEmptyState() const;
    SectionFailureRow* failureRow() const { return m_failure; }
    bool showsUploadingRow() const;
    QString errorText() const;               // empty while the error line is hidden
    ProjectErrorLine* errorLine() const { return m_error; }
    QLineEdit* linkField() const { return m_linkField; }
    CardButton* addLinkButton() const { return m_addLink; }
    CardButton* uploadButton() const { return m_upload; }
    CardButton* viewAllButton() const { return m_viewAll; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void sync();
    void syncRows();
    void pickFiles();

    ProjectMaterialsModel& m_model;
    FilePicker m_picker;
    QWidget* m_chip = nullptr;
    ThemedLabel* m_chipLabel = nullptr;
    CardButton* m_viewAll = nullptr;
    QLineEdit* m_linkField = nullptr;
    bool m_linkKeepsFocus = false; // the field had the keyboard when its link went to be added
    CardButton* m_addLink = nullptr;
    CardButton* m_upload = nullptr;
    QWidget* m_uploadingRow = nullptr;
    QWidget* m_emptyState = nullptr;
    SectionFailureRow* m_failure = nullptr;
    QVBoxLayout* m_content = nullptr;
    QList<ProjectMaterialRow*> m_rows;
    ThemedLabel* m_more = nullptr;
    ProjectErrorLine* m_error = nullptr;
    QList<ProjectFile> m_shownFiles;
};
