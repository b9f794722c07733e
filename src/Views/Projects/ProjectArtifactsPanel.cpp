/*
 * Presents a project's artifact shelf as a header, one content area and an error line, all driven
 * by a single model. Each change of the model runs sync, which picks between placeholder, spinner
 * and list, then updates the type chips, the filter field and the rows. Row widgets are made on
 * request by a windowed column, which reaches back into the panel's current list by index. Opening
 * goes from a row straight to the model, whereas renaming and hiding pass through a dialog first.
 */
#include "Views/Projects/ProjectArtifactsPanel.h"

#include "ViewModels/Projects/ProjectArtifactShelfModel.h"
#include "Views/Artifacts/ArtifactTypeChips.h"
#include "Views/Projects/ProjectArtifactRow.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/RowIdentities.h"
#include "Views/Widgets/SidebarPromptDialog.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int rowSpacing = 8;

// A placeholder line: wrapping secondary text across the full width, 10 points above and below.
ThemedLabel* placeholderLine(const QString& text = {})
{
    auto* line = new ThemedLabel(text, AppFonts::inter(12), Theme::textSecondary);
    line->setWordWrap(true);
    line->setContentsMargins(0, 10, 0, 10);
    return line;
}

} // namespace

// The model is kept as a plain pointer and not owned. It has to outlive the panel, whose
// destructor still uses it.
ProjectArtifactsPanel::ProjectArtifactsPanel(ProjectArtifactShelfModel& model, QWidget* parent)
    : QWidget(parent), m_model(&model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new ThemedLabel(headingText, AppFonts::mono(9.5, QFont::Bold), Theme::textFaint));
    m_count = new ThemedLabel(QString(), AppFonts::mono(9), Theme::textFaint);
    header->addWidget(m_count);
    header->addStretch(1);
    m_headerSpinner = new ThemedSpinner(Theme::textSecondary, 12);
    header->addWidget(m_headerSpinner);
    m_refresh = new SymbolButton(QStringLiteral("arrow.clockwise"), 10, QSize(20, 20));
    m_refresh->setColor(Theme::textSecondary);
    m_refresh->setAccessibleName(QStringLiteral("Refresh the shelf"));
    m_refresh->setCursor(Qt::PointingHandCursor);
    header->addWidget(m_refresh);
    column->addLayout(header);
    column->addSpacing(8);
    connect(m_refresh, &QAbstractButton::clicked, this, [this] { auto loading = m_model->load(); });

    // The content: exactly one of these shows.
    m_placeholder = placeholderLine();
    column->addWidget(m_placeholder);
    m_contentSpinner = new QWidget;
    auto* spinning = new QHBoxLayout(m_contentSpinner);
    spinning->setContentsMargins(20, 20, 20, 20);
    spinning->addWidget(new ThemedSpinner(Theme::green, 16), 0, Qt::AlignHCenter);
    column->addWidget(m_contentSpinner);

    m_list = new QWidget;
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(rowSpacing);
    column->addWidget(m_list);

    auto* filterInner = new QWidget;
    auto* filterLine = new QHBoxLayout(filterInner);
    filterLine->setContentsMargins(0, 0, 0, 0);
    filterLine->setSpacing(6);
    auto* magnifier = new SymbolView(QStringLiteral("magnifyingglass"), 10);
    magnifier->setColor(Theme::textFaint);
    filterLine->addWidget(magnifier);
    m_filter = new ThemedLineEdit(filterPrompt, AppFonts::inter(12));
    m_filter->setAccessibleName(QStringLiteral("Filter the shelf by name"));
    filterLine->addWidget(m_filter, 1);
    m_filterRow = new FieldBox(filterInner, QMargins(9, 0, 9, 0), 8, Theme::surface, Theme::borderSoft);
    m_filterRow->setFixedHeight(26);
    m_listColumn->addWidget(m_filterRow);
    connect(m_filter, &QLineEdit::textEdited, this, [this](const QString& text) { m_model->setFilter(text); });

    m_noMatch = placeholderLine(ProjectArtifactShelfModel::noMatchText);
    m_listColumn->addWidget(m_noMatch);

    WindowedColumn::Source rows;
    // Both callbacks look the artifact up in m_rowArtifacts by index, so that list has to be in
    // place before the column is given its rows.
    rows.make = [this](qsizetype index) -> QWidget* { return makeRow(m_rowArtifacts.at(index)); };
    // Tells whether a row already built still fits its index, by comparing the artifact it was
    // made from with the one there now. The cast holds because the make callback above returns
    // nothing but ProjectArtifactRow.
    rows.current = [this](const QWidget* row, qsizetype index) {
        return static_cast<const ProjectArtifactRow*>(row)->artifact() == m_rowArtifacts.at(index);
    };
    m_rows = new WindowedColumn(std::move(rows), rowSpacing);
    m_listColumn->addWidget(m_rows);

    m_error = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::danger);
    m_error->setWordWrap(true);
    m_error->setContentsMargins(0, 8, 0, 0);
    column->addWidget(m_error);

    connect(m_model, &ProjectArtifactShelfModel::changed, this, &ProjectArtifactsPanel::sync);
    sync();
}

// Both dialogs are children of the top-level window, so they would stay open after the panel is
// gone. Closing them also deletes them, as each is set to delete itself on close.
ProjectArtifactsPanel::~ProjectArtifactsPanel()
{
    // The dialogs stand over the window and go with the shelf; what they started runs on.
    if (m_renameDialog)
        m_renameDialog->close();
    if (m_hideBox)
        m_hideBox->close();
    disconnect(m_model, nullptr, this, nullptr);
}

void ProjectArtifactsPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs at every show and not just the first, so returning to the panel calls start() again.
    m_model->start();
}

QString ProjectArtifactsPanel::countText() const
{
    // isVisibleTo(this) tells whether the label would show if the panel did, so this and the
    // accessors below answer correctly even while the panel itself is hidden.
    return m_count->isVisibleTo(this) ? m_count->text() : QString();
}

bool ProjectArtifactsPanel::showsHeaderSpinner() const
{
    return m_headerSpinner->isVisibleTo(this);
}

bool ProjectArtifactsPanel::showsContentSpinner() const
{
    return m_contentSpinner->isVisibleTo(this);
}

QString ProjectArtifactsPanel::placeholderText() const
{
    if (m_placeholder->isVisibleTo(this))
        return m_placeholder->text();
    if (m_list->isVisibleTo(this) && m_noMatch->isVisibleTo(this))
        return m_noMatch->text();
    return {};
}

QString ProjectArtifactsPanel::errorText() const
{
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

QLineEdit* ProjectArtifactsPanel::filterField() const
{
    return m_list->isVisibleTo(this) && m_filterRow->isVisibleTo(this) ? m_filter : nullptr;
}

SidebarPromptDialog* ProjectArtifactsPanel::renameDialog() const
{
    return m_renameDialog;
}

AlertBox* ProjectArtifactsPanel::hideConfirmation() const
{
    return m_hideBox;
}

void ProjectArtifactsPanel::sync()
{
    const ProjectArtifactShelfModel& shelf = *m_model;
    const QString count = shelf.countText();
    m_count->setText(count);
    m_count->setVisible(!count.isEmpty());
    m_headerSpinner->setVisible(shelf.loading());

    const bool empty = shelf.artifacts().isEmpty();
    // The cases in order: a needed login wins over everything and shows the sign-in text; loading
    // with nothing yet shows the large spinner; an empty shelf at rest shows the empty text.
    // Loading with artifacts already there keeps the list in view, and only the header's spinner
    // turns.
    const bool spinner = !shelf.needsLogin() && shelf.loading() && empty;
    QString placeholder;
    if (shelf.needsLogin())
        placeholder = ProjectArtifactShelfModel::signInText;
    else if (!spinner && empty)
        placeholder = ProjectArtifactShelfModel::emptyText;
    m_placeholder->setText(placeholder);
    m_placeholder->setVisible(!placeholder.isEmpty());
    m_contentSpinner->setVisible(spinner);
    m_list->setVisible(!shelf.needsLogin() && !empty);

    syncChips();
    m_filterRow->setVisible(shelf.showsFilterField());
    // Skipped while the texts agree, as they do when the change came from typing here, so the
    // cursor keeps its place.
    if (m_filter->text() != shelf.filter())
        m_filter->setText(shelf.filter());
    syncRows();
    // Has to follow syncRows, which refreshes m_rowArtifacts. The line is also switched on for an
    // empty shelf, but it sits inside m_list, which is hidden then.
    m_noMatch->setVisible(m_rowArtifacts.isEmpty());

    m_error->setText(shelf.errorText());
    m_error->setVisible(!shelf.errorText().isEmpty());
}

void ProjectArtifactsPanel::syncChips()
{
    const QStringList present = m_model->presentTypes();
    // While the types stay the same only the active mark moves. A click on a chip comes back here
    // through the model, and this path leaves the clicked widget alive.
    if (m_chips && present == m_chipTypes) {
        m_chips->setActive(m_model->typeFilter());
        return;
    }
    m_chipTypes = present;
    delete m_chips;
    m_chips = new ArtifactTypeChips(present, m_model->typeFilter(),
                                    [this](const QString& key) { m_model->setTypeFilter(key); });
    // Goes in at index 0, so new chips take their place above the filter field again and not at
    // the end of the list.
    m_listColumn->insertWidget(0, m_chips);
    m_chips->setVisible(!m_chips->chips().isEmpty());
}

void ProjectArtifactsPanel::syncRows()
{
    QList<ProjectArtifact> shown = m_model->shown();
    // Set ahead of the early return, so the visibility is right even on the first sync of an empty
    // shelf, where both lists are empty and no rows are passed on.
    m_rows->setVisible(!shown.isEmpty());
    if (shown == m_rowArtifacts)
        return;
    // Replaced before setRows, because the column's callbacks read this list; the other way round
    // they would build rows from the old artifacts.
    m_rowArtifacts = std::move(shown);
    // An artifact is known by its address.
    m_rows->setRows(RowIdentities::of(m_rowArtifacts, [](const ProjectArtifact& artifact) { return artifact.url; }));
}

ProjectArtifactRow* ProjectArtifactsPanel::makeRow(const ProjectArtifact& artifact)
{
    ProjectArtifactRow::Actions actions;
    // The open callback is set only when the model gives a link for the artifact, and its presence
    // is what turns the row's name into a link.
    if (m_model->linkOf(artifact))
        actions.open = [this, artifact] { m_model->open(artifact); };
    // Each callback holds its own copy of the artifact. The reference passed in points into
    // m_rowArtifacts, which the next change may replace while the row still stands.
    actions.rename = [this, artifact] { beginRename(artifact); };
    actions.copyLink = [this, artifact] { copyLink(artifact); };
    actions.hide = [this, artifact] { beginHide(artifact); };
    return new ProjectArtifactRow(artifact, ProjectArtifactShelfModel::symbolName(artifact),
                                  ProjectArtifactShelfModel::metaItems(artifact), std::move(actions));
}

// Returns the widgets the column holds at the moment, which can be fewer than the artifacts in
// m_rowArtifacts.
QList<ProjectArtifactRow*> ProjectArtifactsPanel::rows() const
{
    QList<ProjectArtifactRow*> out;
    for (QWidget* row : m_rows->liveWidgets())
        out.append(static_cast<ProjectArtifactRow*>(row));
    return out;
}

void ProjectArtifactsPanel::beginRename(const ProjectArtifact& artifact)
{
    // An earlier dialog goes first, so at most one rename is being asked for, and the new dialog
    // takes its place in m_renameDialog.
    if (m_renameDialog)
        m_renameDialog->close();
    auto* dialog = new SidebarPromptDialog(renameTitle, renameMessage, QStringLiteral("Name"), artifact.displayName(),
                                           QStringLiteral("Save"), true, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_renameDialog = dialog;
    // The dialog names its artifact: what "Save" sends is this one, whatever the shelf
    // shows by then.
    ProjectArtifactShelfModel* shelf = m_model;
    // The text is read when the user confirms, not when the dialog opens. With the panel as
    // context, the connection ends when the panel is destroyed.
    connect(dialog, &SidebarPromptDialog::confirmed, this,
            [shelf, artifact, dialog] { auto renaming = shelf->rename(artifact, dialog->text()); });
    dialog->open();
}

void ProjectArtifactsPanel::copyLink(const ProjectArtifact& artifact)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(artifact.url);
}

void ProjectArtifactsPanel::beginHide(const ProjectArtifact& artifact)
{
    if (m_hideBox)
        m_hideBox->close();
    auto* box = new AlertBox(QMessageBox::Warning, hideTitle, hideMessage, window());
    QPushButton* hide = box->addAction(QStringLiteral("Hide"), QMessageBox::DestructiveRole);
    box->addAction(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_hideBox = box;
    ProjectArtifactShelfModel* shelf = m_model;
    // Only the "Hide" button itself leads to hiding; "Cancel" or Escape closes the box and leaves
    // the shelf as it was. The artifact is captured by value, so a reload behind the box does not
    // change which one is hidden.
    connect(box, &QMessageBox::buttonClicked, this, [shelf, artifact, hide](QAbstractButton* clicked) {
        if (clicked == hide) {
            auto hiding = shelf->hide(artifact);
        }
    });
    box->open();
}
