/*
 * Hosts the tabs of one employee's memory around a shared model: clicks change the model, and its
 * `stateChanged` signal runs `sync`, which picks the section to show and rewrites the error line.
 * Each show event starts a load. Forgetting and removing go through a confirmation before the
 * model is called, while opening and saving documents are handled here. The panel may be gone when
 * a dialog returns, so the methods that wait for an answer keep a `QPointer` to the panel and
 * touch its members afterwards only if it still lives.
 */
#include "Views/Memory/MemoryPanelView.h"

#include "Models/Memory/MemoryDocFile.h"
#include "ViewModels/Memory/MemoryPanelPrompts.h"
#include "Views/Memory/KnowledgeBaseTab.h"
#include "Views/Memory/KnowledgeGraphSection.h"
#include "Views/Memory/MemoriesTab.h"
#include "Views/Memory/MemoryConfirmation.h"
#include "Views/Memory/MemoryDocSheet.h"
#include "Views/Memory/MemorySectionStack.h"
#include "Views/Memory/MemoryTabRow.h"
#include "Views/Memory/ResultFileRow.h"
#include "Views/Memory/WorkspaceDocRow.h"
#include "Views/Widgets/ActivitySpinner.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/DialogHost.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

void tellInMessageBox(QWidget* parent, const QString& text)
{
    AlertBox box(QMessageBox::Warning, text, QString(), parent);
    box.addAction(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

} // namespace

MemoryPanelView::MemoryPanelView(std::shared_ptr<MemoryPanelModel> model, NotificationHub* hub, QUrl serviceBase,
                                 QWidget* parent)
    : QWidget(parent), m_model(std::move(model)), m_hub(hub), m_confirm(MemoryConfirmation::ask), m_notify(tellInMessageBox)
{
    setObjectName(QStringLiteral("memoryPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QStringList titles;
    for (MemoryPanelModel::Tab tab : MemoryPanelModel::allTabs())
        titles.append(MemoryPanelModel::title(tab));
    // The pills follow the order of `allTabs`, so a pill's index leads back to its tab; `sync`
    // makes the reverse trip with `indexOf`.
    m_tabs = new MemoryTabRow(titles, [this](qsizetype index) { m_model->setTab(MemoryPanelModel::allTabs().value(index)); });
    m_tabs->setContentsMargins(12, 9, 12, 9);
    column->addLayout(m_tabs);
    column->addWidget(new OrvDivider);

    m_sections = new MemorySectionStack;
    m_loading = new QWidget;
    auto* loading = new QHBoxLayout(m_loading);
    loading->setContentsMargins(0, 48, 0, 48);
    m_spinner = new ActivitySpinner(18);
    loading->addStretch(1);
    loading->addWidget(m_spinner);
    loading->addStretch(1);
    m_sections->addWidget(m_loading);
    // The tabs are made inside the stack: a tab not shown makes its rows once it shows.
    m_kb = new KnowledgeBaseTab(*m_model, m_hub, std::move(serviceBase),
                                {[this](const KBRow& row) { askRemove(row); },
                                 [this](const MemoryDocSelection& selection) { openDocument(selection); },
                                 [model = m_model](QList<QUrl> files) { auto importing = model->importFiles(std::move(files)); }},
                                m_sections);
    m_sections->addWidget(m_kb);
    MemoriesTab::Actions memories;
    memories.askForget = [this](const MemoryEntryItem& item) { askForget(item); };
    memories.resultFileRow = [this](const ResultFileItem& item) -> QWidget* {
        return new ResultFileRow(item, {[this](const MemoryDocSelection& selection) { openDocument(selection); },
                                        [this](const QString& name, const QString& text) { saveTextFile(name, text); }});
    };
    memories.workspaceDocRow = [this](const WorkspaceDoc& doc) -> QWidget* {
        return new WorkspaceDocRow(doc, [this](const MemoryDocSelection& selection) { openDocument(selection); });
    };
    m_memories = new MemoriesTab(*m_model, std::move(memories), m_sections);
    m_sections->addWidget(m_memories);
    m_graph = new KnowledgeGraphSection(*m_model);
    m_sections->addWidget(m_graph);

    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(14, 14, 14, 14);
    stack->setSpacing(12);
    stack->addWidget(m_sections);
    stack->addStretch(1);
    // The content is as wide as the viewport, never wider: a scroll bar that comes with a long
    // list takes its width from the content's side instead of pushing its right edge (counters,
    // rows' status and remove controls, the link and file buttons) out of sight.
    content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    m_error = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::danger);
    m_error->setObjectName(QStringLiteral("memoryPanelError"));
    m_error->setWordWrap(true);
    m_error->setContentsMargins(14, 8, 14, 8);
    m_error->setAutoFillBackground(true);
    column->addWidget(m_error);

    connect(m_model.get(), &MemoryPanelModel::stateChanged, this, &MemoryPanelView::sync);
    // The signal reports later changes only, so the first state is read by hand.
    sync();
}

// An open document sheet stays: it lives in the window beneath the panel's popover and
// closes when the user is done with it.
MemoryPanelView::~MemoryPanelView() = default;

QList<MemoryPillButton*> MemoryPanelView::tabPills() const
{
    return m_tabs->pills();
}

QWidget* MemoryPanelView::shownSection() const
{
    return m_sections->currentWidget();
}

void MemoryPanelView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    auto loading = m_model->load();
}

// Copies the model's state into widgets that already exist, so it can run any number of times.
// Colours are resolved against this widget anew on each run.
void MemoryPanelView::sync()
{
    m_spinner->setColor(Theme::accent.on(this));
    m_tabs->select(MemoryPanelModel::allTabs().indexOf(m_model->tab()));
    QWidget* shown = m_loading;
    // The spinner needs both a running load and no finished one. On a reload `isLoading()` and
    // `loaded()` are both true, so the section stays; a model that is not loading shows its
    // section even before any load.
    if (!m_model->isLoading() || m_model->loaded()) {
        switch (m_model->tab()) {
        case MemoryPanelModel::Tab::knowledgeBase:
            shown = m_kb;
            break;
        case MemoryPanelModel::Tab::memories:
            shown = m_memories;
            break;
        case MemoryPanelModel::Tab::graph:
            shown = m_graph;
            break;
        }
    }
    // The scroll area takes the height of the section shown, not of the tallest one.
    m_sections->showOnly(shown);
    // Sections 0 to 1 of the text split at line feeds are kept, so of three lines a, b and c the
    // label gets a and b.
    const std::optional<QString>& error = m_model->error();
    // At most two lines of the error.
    m_error->setText(error ? error->section(u'\n', 0, 1) : QString());
    // Wrapping can still turn two lines into more, so the height is capped too: two line spacings
    // and the 8 above and below. With a spacing of 14 that is 28 + 16 = 44.
    m_error->setMaximumHeight(QFontMetrics(m_error->font()).lineSpacing() * 2 + 16);
    m_error->setVisible(error.has_value());
    QPalette line = m_error->palette();
    line.setColor(QPalette::Window, Theme::dangerSurface.on(this));
    m_error->setPalette(line);
}

void MemoryPanelView::askForget(const MemoryEntryItem& item)
{
    m_pendingForget = item;
    // The confirmation may run an event loop in which the panel is deleted. `self` then turns
    // null, and the local `model` keeps the model alive for the call below.
    const QPointer<MemoryPanelView> self(this);
    const std::shared_ptr<MemoryPanelModel> model = m_model;
    // An unset `m_confirm` counts as a refusal.
    const bool confirmed = m_confirm
        && m_confirm(DialogHost::of(this), MemoryPanelPrompts::forgetTitle(m_pendingForget), MemoryPanelPrompts::forgetButton);
    if (self)
        m_pendingForget.reset();
    if (confirmed)
        auto forgetting = model->forgetFact(item);
}

// The same order as in `askForget`: hold the row, ask, clear it if the panel is still there, then
// act on the local `model`. The title does not depend on the row.
void MemoryPanelView::askRemove(const KBRow& row)
{
    m_pendingRemove = row;
    const QPointer<MemoryPanelView> self(this);
    const std::shared_ptr<MemoryPanelModel> model = m_model;
    const bool confirmed
        = m_confirm && m_confirm(DialogHost::of(this), MemoryPanelPrompts::removeTitle, MemoryPanelPrompts::removeButton);
    if (self)
        m_pendingRemove.reset();
    if (confirmed)
        auto removing = model->removeKbRow(row);
}

void MemoryPanelView::openDocument(const MemoryDocSelection& selection)
{
    // While a sheet is open another request is dropped, not queued.
    if (m_docSheet)
        return;
    auto* sheet = new MemoryDocSheet(selection, DialogHost::of(this));
    // Closing deletes the sheet, which turns `m_docSheet` null and lets the next document open.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    m_docSheet = sheet;
    sheet->open();
}

void MemoryPanelView::saveTextFile(const QString& name, const QString& text)
{
    const QPointer<MemoryPanelView> self(this);
    QWidget* host = DialogHost::of(this);
    const QString path = m_choose ? m_choose(host, name)
                                  : QFileDialog::getSaveFileName(host, QStringLiteral("Save to disk"), name);
    // Tested before `m_notify` is read, since the panel may have gone while the dialog was open.
    // An empty path is a cancelled dialog.
    if (!self || path.isEmpty())
        return;
    // A value in `failure` is the message of a failed write; an empty optional means there is
    // nothing to tell.
    if (const std::optional<QString> failure = MemoryDocFile::save(path, text); failure && m_notify)
        m_notify(host, *failure);
}
