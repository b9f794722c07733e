/*
 * Joins three sections under one tab bar and owns the dialogs they lead to. The sections never
 * open a dialog themselves: they call the model, whose signals bring the request here to confirm a
 * removal or to show a text or a table. sync() draws the tab, the unread notice and the error from
 * the model alone. Pickers and confirmations wait for an answer, during which the panel may be
 * destroyed, so they check a QPointer to it before going on.
 */
#include "Views/Memory/ProjectMemoryPanel.h"

#include "ViewModels/Memory/ProjectMemoryPanelModel.h"
#include "ViewModels/Memory/ProjectMemoryTableModel.h"
#include "Views/Memory/MemoryCardFrame.h"
#include "Views/Memory/MemoryConfirmation.h"
#include "Views/Memory/MemorySectionStack.h"
#include "Views/Memory/MemoryTabRow.h"
#include "Views/Memory/ProjectKnowledgeBaseSection.h"
#include "Views/Memory/ProjectKnowledgeGraphSection.h"
#include "Views/Memory/ProjectMemoriesSection.h"
#include "Views/Memory/ProjectMemoryTableSheet.h"
#include "Views/Memory/ProjectMemoryTextSheet.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/DialogHost.h"
#include "Views/Widgets/FilePicker.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

bool askInMessageBox(QWidget* parent, const QString& title)
{
    return MemoryConfirmation::ask(parent, title, QStringLiteral("Remove"));
}

} // namespace

// The confirmation and the file picker are held as callables, filled here with the real dialogs.
// Both are tested before use: without a confirmation the answer counts as no, and without a picker
// nothing is uploaded.
ProjectMemoryPanel::ProjectMemoryPanel(ProjectMemoryPanelModel* model, QWidget* parent)
    : QWidget(parent), m_model(model), m_confirm(askInMessageBox),
      m_pick(FilePickers::anyFiles(QStringLiteral("Upload files"), QStringLiteral("Upload")))
{
    setObjectName(QStringLiteral("projectMemoryPanel"));
    if (!m_model->parent())
        m_model->setParent(this); // a model nobody keeps goes with the panel
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* bar = new MemoryCardFrame(Theme::surface, 19);
    bar->setObjectName(QStringLiteral("projectMemoryTabs"));
    QStringList titles;
    for (ProjectMemoryPanelModel::Tab tab : ProjectMemoryPanelModel::allTabs())
        titles.append(ProjectMemoryPanelModel::title(tab));
    // A click only sets the model's tab; sync() selects the pill and the section. Both directions
    // count positions in allTabs(), so titles, clicks and selection must keep using that same
    // list.
    m_tabs = new MemoryTabRow(titles,
                              [this](qsizetype index) { m_model->setTab(ProjectMemoryPanelModel::allTabs().value(index)); });
    m_tabs->setContentsMargins(5, 5, 5, 5);
    bar->setLayout(m_tabs);
    column->addWidget(bar);

    m_unread = new QWidget;
    m_unread->setObjectName(QStringLiteral("projectMemoryUnread"));
    auto* unread = new QHBoxLayout(m_unread);
    unread->setContentsMargins(0, 0, 0, 0);
    unread->setSpacing(10);
    auto* unreadText = new ThemedLabel(ProjectMemorySource::memoryLoadFailedText
                                           + QStringLiteral(" Nothing here can be changed until it is read."),
                                       AppFonts::inter(11.5), Theme::textSecondary);
    unreadText->setWordWrap(true);
    unread->addWidget(unreadText, 1);
    m_retry = new CardButton(QStringLiteral("Try again"), CardButton::Look::bordered, Theme::ink);
    m_retry->setObjectName(QStringLiteral("projectMemoryRetry"));
    connect(m_retry, &QAbstractButton::clicked, this, [this] { m_model->retryMemory(); });
    unread->addWidget(m_retry);
    column->addWidget(m_unread);

    m_sections = new MemorySectionStack;
    // The section gets pickFiles() as a callback, so the picker and its checks stay in the panel.
    m_knowledge = new ProjectKnowledgeBaseSection(*m_model, [this] { pickFiles(); });
    m_sections->addWidget(m_knowledge);
    m_memories = new ProjectMemoriesSection(*m_model);
    m_sections->addWidget(m_memories);
    m_graph = new ProjectKnowledgeGraphSection(*m_model);
    m_sections->addWidget(m_graph);
    column->addWidget(m_sections);

    m_error = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::danger);
    m_error->setObjectName(QStringLiteral("projectMemoryError"));
    m_error->setWordWrap(true);
    column->addWidget(m_error);
    column->addStretch(1);

    connect(m_model, &ProjectMemoryPanelModel::changed, this, &ProjectMemoryPanel::sync);
    // Queued, so the click that asked for the removal finishes before the confirmation starts to
    // wait. Called directly, the dialog would run inside the handler of a "forget" button that a
    // rebuild may delete meanwhile.
    connect(m_model, &ProjectMemoryPanelModel::removalAsked, this, &ProjectMemoryPanel::confirmRemoval,
            Qt::QueuedConnection);
    connect(m_model, &ProjectMemoryPanelModel::textOpened, this, &ProjectMemoryPanel::presentText);
    connect(m_model, &ProjectMemoryPanelModel::tableOpened, this, &ProjectMemoryPanel::presentTable);
    sync();
}

// Open sheets live in the window; the table's sheet goes with the model that feeds it.
ProjectMemoryPanel::~ProjectMemoryPanel()
{
    // This body runs before the base class deletes the children. If the panel owns the model, the
    // sheet is therefore gone before the table it refers to.
    delete m_tableSheet;
}

ProjectMemoryTextSheet* ProjectMemoryPanel::textSheet() const
{
    return m_textSheet;
}

ProjectMemoryTableSheet* ProjectMemoryPanel::tableSheet() const
{
    return m_tableSheet;
}

QList<MemoryPillButton*> ProjectMemoryPanel::tabPills() const
{
    return m_tabs->pills();
}

QWidget* ProjectMemoryPanel::shownSection() const
{
    return m_sections->currentWidget();
}

void ProjectMemoryPanel::sync()
{
    m_tabs->select(ProjectMemoryPanelModel::allTabs().indexOf(m_model->tab()));
    // The knowledge base is the fallback for any tab other than memories or graph.
    QWidget* shown = m_knowledge;
    if (m_model->tab() == ProjectMemoryPanelModel::Tab::memories)
        shown = m_memories;
    else if (m_model->tab() == ProjectMemoryPanelModel::Tab::graph)
        shown = m_graph;
    m_sections->showOnly(shown);
    m_unread->setVisible(!m_model->memoryLoaded());
    m_error->setText(m_model->error());
    m_error->setVisible(!m_model->error().isEmpty());
}

// Nothing opens when the model can't take an upload now. An empty list means no file was chosen
// and ends the call quietly.
void ProjectMemoryPanel::pickFiles()
{
    if (!m_model->canUpload() || !m_pick)
        return;
    const QPointer<ProjectMemoryPanel> self(this);
    const QList<QUrl> files = m_pick(DialogHost::of(this));
    // self is tested first: if the panel went away while the picker was open, m_model must not be
    // touched.
    if (!self || files.isEmpty())
        return;
    auto uploading = m_model->upload(files);
}

void ProjectMemoryPanel::confirmRemoval()
{
    // The call arrives through the event loop, so the removal may have been settled or dropped
    // since it was asked for.
    if (!m_model->pendingRemoval())
        return;
    const QPointer<ProjectMemoryPanel> self(this);
    const bool remove = m_confirm && m_confirm(DialogHost::of(this), ProjectMemoryPanelModel::removalTitle);
    if (!self)
        return;
    // Each answer is reported, a refusal too, so the model isn't left with a removal pending.
    if (remove)
        m_model->confirmRemoval();
    else
        m_model->cancelRemoval();
}

void ProjectMemoryPanel::presentText()
{
    const auto& selection = m_model->textSelection();
    if (!selection)
        return;
    if (m_textSheet)
        m_textSheet->close();
    // The sheet's parent is the dialog host, not the panel, and it deletes itself on closing.
    auto* sheet = new ProjectMemoryTextSheet(*selection, DialogHost::of(this));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    // The model may have an owner other than the panel and go first, so the handler holds a
    // guarded pointer. With the panel as receiver, the connection ends when the panel does.
    const QPointer<ProjectMemoryPanelModel> model(m_model);
    connect(sheet, &QDialog::finished, this, [model] {
        if (model)
            model->closeText();
    });
    m_textSheet = sheet;
    // open() returns at once, so unlike the confirmation this needs no check that the panel is
    // still there.
    sheet->open();
}

void ProjectMemoryPanel::presentTable()
{
    ProjectMemoryTableModel* table = m_model->tableModel();
    if (!table)
        return;
    // Deleted rather than closed: deleting a dialog doesn't emit finished(), so the old sheet's
    // handler can't call closeTable() on the table that is just being opened.
    delete m_tableSheet;
    // The sheet works on the model's own table by reference, so it must not outlive it.
    auto* sheet = new ProjectMemoryTableSheet(*table, DialogHost::of(this));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    const QPointer<ProjectMemoryPanelModel> model(m_model);
    connect(sheet, &QDialog::finished, this, [model] {
        if (model)
            model->closeTable();
    });
    m_tableSheet = sheet;
    sheet->open();
}
