/*
 * Lays out the tool buttons over a row model and opens the worker builder's sheet. The buttons are
 * built on the model, so setTeamMenu, which replaces a model the row owns, deletes them first and
 * has build make them anew. m_chat and m_compact are kept here so that the new model and buttons
 * start as the old ones were. Requests for the builder pass through the workerBuilderRequested
 * signal to openWorkerBuilder, which keeps one sheet at a time.
 */
#include "Views/Composer/ComposerToolRow.h"

#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/Composer/ComposerToolRowModel.h"
#include "ViewModels/Workers/WorkerBuilderModel.h"
#include "Views/Composer/MoreToolsButton.h"
#include "Views/Composer/GoalToolButton.h"
#include "Views/Tools/ComposerLabeledTool.h"
#include "Views/Workers/WorkerBuilderSheet.h"
#include "Views/Workers/WorkflowToolButton.h"

#include <QHBoxLayout>

// m_model is declared before m_services and so is initialised first, which is why services can be
// read for the model and moved from afterwards; swapping the declarations would hand the model
// moved-from services.
ComposerToolRow::ComposerToolRow(const ChatBackend& backend, TeamMenuViewModel* teamMenu,
                                 ComposerToolRowModel::Services services, QWidget* parent)
    : QWidget(parent)
    , m_backend(backend)
    , m_model(new ComposerToolRowModel(backend, teamMenu, services, this))
    , m_services(std::move(services))
    , m_ownsModel(true)
{
    m_layout = new QHBoxLayout(this);
    build();
    connect(this, &ComposerToolRow::workerBuilderRequested, this, &ComposerToolRow::openWorkerBuilder);
}

// m_backend is only a filler here: m_ownsModel stays false, so setTeamMenu returns before it would
// use m_backend or the empty m_services.
ComposerToolRow::ComposerToolRow(ComposerToolRowModel& model, QWidget* parent)
    : QWidget(parent)
    , m_backend(ChatBackend::team(QString(), QString(), std::nullopt))
    , m_model(&model)
{
    m_layout = new QHBoxLayout(this);
    build();
    connect(this, &ComposerToolRow::workerBuilderRequested, this, &ComposerToolRow::openWorkerBuilder);
}

WorkerBuilderSheet* ComposerToolRow::workerBuilderSheet() const
{
    return m_builderSheet;
}

void ComposerToolRow::openWorkerBuilder(std::optional<QString> editingId)
{
    // A request made while a sheet exists only raises that sheet; its editingId is dropped.
    if (m_builderSheet) {
        m_builderSheet->raise();
        return;
    }
    ComposerToolRowModel* row = m_model;
    WorkerBuilderModel& builder = row->openWorkerBuilder(std::move(editingId));
    auto* sheet = new WorkerBuilderSheet(builder, window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    m_builderSheet = sheet;
    // Closing the sheet lets go of its model (a save it runs carries on); a model that goes
    // first (the chat's tools made again) takes its sheet with it.
    QPointer<ComposerToolRowModel> owner(row);
    connect(sheet, &QDialog::finished, &builder, [owner] {
        if (owner)
            owner->closeWorkerBuilder();
    });
    connect(&builder, &QObject::destroyed, sheet, [sheet] { delete sheet; });
    sheet->open();
}

void ComposerToolRow::setTeamMenu(TeamMenuViewModel* teamMenu)
{
    if (!m_ownsModel || teamMenu == m_model->teamMenu())
        return;
    delete m_workflow;
    delete m_goal;
    delete m_more;
    // build sets m_more only when the menu is shown, so the old pointer must be cleared for
    // widthFor and moreButton.
    m_more = nullptr;
    delete m_model;
    m_model = new ComposerToolRowModel(m_backend, teamMenu, *m_services, this);
    m_model->setChat(m_chat);
    build();
}

void ComposerToolRow::setChat(ChatViewModel* chat)
{
    m_chat = chat;
    m_model->setChat(chat);
}

void ComposerToolRow::setCompact(bool compact)
{
    m_compact = compact;
    m_workflow->setCompact(compact);
    m_goal->setCompact(compact);
}

int ComposerToolRow::widthFor(bool compact) const
{
    // Adds up size hints without switching the form: pills of 90 and 70 with a menu button of 30
    // and spacing 6 give 90 + 6 + 70 + 6 + 30 = 202.
    int width = m_workflow->pill()->sizeHintFor(compact).width() + m_layout->spacing()
        + m_goal->pill()->sizeHintFor(compact).width();
    if (m_more)
        width += m_layout->spacing() + m_more->sizeHint().width();
    return width;
}

void ComposerToolRow::build()
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
    m_workflow = new WorkflowToolButton(
        m_model->launcher(), m_compact, [this] { Q_EMIT workerBuilderRequested(std::nullopt); },
        [this](const QString& id) { Q_EMIT workerBuilderRequested(id); });
    m_goal = new GoalToolButton(*m_model, m_compact);
    m_layout->addWidget(m_workflow);
    m_layout->addWidget(m_goal);
    if (m_model->showsMoreTools()) {
        m_more = new MoreToolsButton(*m_model);
        m_layout->addWidget(m_more);
    }
}
