/*
 * Builds the tab's three cards and keeps the first in step with its model. Typing, clicks and
 * dropped files go to the model, and its changed signal, like the screen's memoryChanged, runs
 * sync to read the state back. The material rows are not built here directly: a windowed column
 * asks for them by index through two callbacks that look into m_rowFiles, so that list and the
 * column's identities have to match. The shelf and the site forms run on models of their own.
 */
#include "Views/Projects/ProjectMaterialsTab.h"

#include "ViewModels/Projects/ProjectArtifactShelfModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectMaterialsTabModel.h"
#include "ViewModels/Projects/SiteCollectionsModel.h"
#include "Views/Projects/ProjectArtifactsPanel.h"
#include "Views/Projects/ProjectFileDropZone.h"
#include "Views/Projects/ProjectMaterialsTabRow.h"
#include "Views/Projects/ProjectSectionCard.h"
#include "Views/Projects/SiteCollectionsCard.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/SectionFailureRow.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ProjectMaterialsTab::ProjectMaterialsTab(ProjectDetailModel& screen, ProjectArtifactShelfModel& shelf,
                                         QWidget* parent)
    : QWidget(parent), m_screen(screen), m_model(screen.materialsTab())
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // "Materials": the link row, the drop zone, the list.
    auto* materials = new ProjectSectionCard(materialsTitle);
    auto* linkRow = new QWidget;
    auto* link = new QHBoxLayout(linkRow);
    link->setContentsMargins(0, 0, 0, 0);
    link->setSpacing(8);
    m_linkField = new ThemedLineEdit(linkPlaceholder, AppFonts::inter(12));
    m_linkField->setAccessibleName(QStringLiteral("Link to add"));
    // Files dropped on the field go nowhere: the drop zone below takes them.
    m_linkField->setAcceptDrops(false);
    link->addWidget(new FieldBox(m_linkField, QMargins(8, 8, 8, 8), 8, Theme::surface, Theme::surface), 1);
    m_add = new CardButton(QStringLiteral("Add"), CardButton::Look::borderless, Theme::green);
    m_add->setFont(AppFonts::inter(12));
    m_add->setCursor(Qt::PointingHandCursor);
    link->addWidget(m_add);
    materials->addContent(linkRow);
    // The callbacks below capture this pointer by value; the model belongs to the screen and has
    // to outlive the tab.
    ProjectMaterialsTabModel* model = &m_model;
    connect(m_linkField, &QLineEdit::textEdited, this, [model](const QString& text) { model->setLinkDraft(text); });
    connect(m_add, &QAbstractButton::clicked, this, [model] { auto adding = model->addLink(); });

    m_dropZone = new ProjectFileDropZone([model](QList<QUrl> files) { auto uploading = model->uploadFiles(std::move(files)); });
    materials->addContent(m_dropZone);

    m_empty = new ThemedLabel(ProjectMaterialsTabModel::emptyText, AppFonts::inter(12), Theme::textFaint);
    materials->addContent(m_empty);
    m_failure = new SectionFailureRow([model] { auto retrying = model->retryLoad(); });
    materials->addContent(m_failure);
    WindowedColumn::Source rows;
    // The index refers to m_rowFiles. The row's actions capture their own copy of the file, so a
    // click still concerns the right material after the list has been replaced.
    rows.make = [model, this](qsizetype index) -> QWidget* {
        const ProjectFile& file = m_rowFiles.at(index);
        return new ProjectMaterialsTabRow(file, model->isOpenable(file), [model, file] { model->open(file); },
                                          [model, file] { auto removing = model->removeFile(file); });
    };
    // Tells the column whether an existing row still fits its index. The open state is compared as
    // well as the file, because it was handed to the row when it was made and the model's answer
    // may have changed since.
    rows.current = [model, this](const QWidget* row, qsizetype index) {
        // The cast relies on make above being what creates this column's rows.
        const auto* material = static_cast<const ProjectMaterialsTabRow*>(row);
        const ProjectFile& file = m_rowFiles.at(index);
        return material->file() == file && material->openButton()->isEnabled() == model->isOpenable(file);
    };
    m_materials = new WindowedColumn(std::move(rows), 8);
    materials->addContent(m_materials);
    column->addWidget(materials);
    m_cards.append(materials);

    // "Delivered by the project": the artifact shelf.
    auto* delivered = new ProjectSectionCard(shelfTitle);
    m_shelf = new ProjectArtifactsPanel(shelf);
    delivered->addContent(m_shelf);
    column->addWidget(delivered);
    m_cards.append(delivered);

    // "Site forms": shows its title even while the forms card has nothing to show.
    auto* forms = new ProjectSectionCard(siteFormsTitle);
    // The forms model is created for this card and handed over by unique_ptr, unlike the other
    // models here, which are passed by reference.
    m_siteForms = new SiteCollectionsCard(
        std::make_unique<SiteCollectionsModel>(screen.slug(), screen.reads().siteCollections));
    forms->addContent(m_siteForms);
    column->addWidget(forms);
    m_cards.append(forms);
    column->addStretch(1);

    connect(&m_model, &ProjectMaterialsTabModel::changed, this, &ProjectMaterialsTab::sync);
    // A change of the screen's memory can alter what the tab shows too, so it runs the same sync.
    connect(&m_screen, &ProjectDetailModel::memoryChanged, this, &ProjectMaterialsTab::sync);
    sync();
}

bool ProjectMaterialsTab::showsEmptyLine() const
{
    return m_empty->isVisibleTo(this);
}

QStringList ProjectMaterialsTab::cardTitles() const
{
    QStringList titles;
    // m_cards is typed as plain widgets, but the constructor appends section cards only, which the
    // cast depends on.
    for (const QWidget* card : m_cards)
        titles.append(static_cast<const ProjectSectionCard*>(card)->title());
    return titles;
}

void ProjectMaterialsTab::sync()
{
    // An unchanged draft is not written again, as setText would move the cursor while the user
    // types.
    if (m_linkField->text() != m_model.linkDraft())
        m_linkField->setText(m_model.linkDraft());
    // One link at a time: "Add" waits for the answer to the last one.
    m_add->setEnabled(!m_model.isAddingLink());
    m_dropZone->setBusy(m_model.isUploading());
    // Materials that could not be read are not "no materials".
    m_empty->setVisible(m_model.files().isEmpty() && m_model.filesRead());
    m_failure->setFailure(m_model.loadFailure());
    syncRows();
}

QList<ProjectMaterialsTabRow*> ProjectMaterialsTab::rows() const
{
    QList<ProjectMaterialsTabRow*> rows;
    for (QWidget* row : m_materials->liveWidgets())
        rows.append(static_cast<ProjectMaterialsTabRow*>(row));
    return rows;
}

void ProjectMaterialsTab::syncRows()
{
    // The model makes the rows' identities with the list (off the main thread for a long one).
    const QList<ProjectFile>& files = m_model.listedFiles();
    // The flag is for the first call: an empty list equals the initial m_rowFiles, so without it
    // the column would not be given its rows, even if there are none. Later calls with equal files
    // leave the column alone.
    if (m_rowsShown && files == m_rowFiles)
        return;
    m_rowsShown = true;
    // Stored before the column is told, because its callbacks index m_rowFiles. In the other
    // order, a list grown from 3 to 5 could ask for index 4 in the old one.
    m_rowFiles = files;
    // The identities must stand in the same order as the files just stored, since the column knows
    // a row only by identity and index.
    m_materials->setRowsInSlices(m_model.listedIdentities());
}
