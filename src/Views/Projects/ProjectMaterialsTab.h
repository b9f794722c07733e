#pragma once

#include "Models/Memory/ProjectFile.h"

#include <QList>
#include <QWidget>

#include <memory>

class CardButton;
class ProjectArtifactShelfModel;
class ProjectArtifactsPanel;
class ProjectDetailModel;
class ProjectFileDropZone;
class ProjectMaterialsTabModel;
class ProjectMaterialsTabRow;
class QLineEdit;
class WindowedColumn;
class SectionFailureRow;
class SiteCollectionsCard;
class ThemedLabel;

// The Materials tab of a project's screen, three titled cards 16 points apart: "Materials"
// (the link field with "Add", the drop zone, then every material in the screen's order or
// "No materials yet."), "Delivered by the project" (the artifact shelf) and "Site forms"
// (what the sites' forms collect; the title shows even while that card is empty). The link
// text and a running upload belong to the screen, so they survive switching tabs. The
// materials are kept by identity and made only near what the page shows: a read that
// changes one material remakes its row alone.
class ProjectMaterialsTab : public QWidget {
    Q_OBJECT
public:
    static inline const QString materialsTitle = QStringLiteral("Materials");
    static inline const QString shelfTitle = QStringLiteral("Delivered by the project");
    static inline const QString siteFormsTitle = QStringLiteral("Site forms");
    static inline const QString linkPlaceholder = QStringLiteral("https://\u2026 paste a link");

    ProjectMaterialsTab(ProjectDetailModel& screen, ProjectArtifactShelfModel& shelf,
                        QWidget* parent = nullptr);

    ProjectMaterialsTabModel& model() const { return m_model; }
    QLineEdit* linkField() const { return m_linkField; }
    CardButton* addButton() const { return m_add; }
    ProjectFileDropZone* dropZone() const { return m_dropZone; }
    bool showsEmptyLine() const;
    SectionFailureRow* failureRow() const { return m_failure; }
    // The rows that exist now (near what the page shows), in order.
    QList<ProjectMaterialsTabRow*> rows() const;
    WindowedColumn* rowsColumn() const { return m_materials; }
    ProjectArtifactsPanel* shelf() const { return m_shelf; }
    SiteCollectionsCard* siteForms() const { return m_siteForms; }
    // The three cards' titles, top to bottom.
    QStringList cardTitles() const;

private:
    void sync();
    void syncRows();

    ProjectDetailModel& m_screen;
    ProjectMaterialsTabModel& m_model;
    QLineEdit* m_linkField = nullptr;
    CardButton* m_add = nullptr;
    ProjectFileDropZone* m_dropZone = nullptr;
    ThemedLabel* m_empty = nullptr;
    SectionFailureRow* m_failure = nullptr;
    WindowedColumn* m_materials = nullptr;
    QList<ProjectFile> m_rowFiles;
    bool m_rowsShown = false;
    ProjectArtifactsPanel* m_shelf = nullptr;
    SiteCollectionsCard* m_siteForms = nullptr;
    QList<QWidget*> m_cards;
};
