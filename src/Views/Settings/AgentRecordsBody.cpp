/*
 * Shows one of four cards, chosen from the model's loading flag, its error and the subclass's row
 * count, and feeds the row identities to a windowed column that calls back for widgets. The data
 * comes through virtual methods, so the subclass calls start only once they can answer. After that
 * showAgent requests an employee's records, and the model's signals lead back to sync.
 */
#include "Views/Settings/AgentRecordsBody.h"

#include "ViewModels/Settings/AgentRecordsModel.h"
#include "Views/Settings/SettingsInfoCard.h"
#include "Views/Settings/SettingsLoadingCard.h"
#include "Views/Widgets/SettingsBlock.h"
#include "Views/Widgets/SettingsCard.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QVBoxLayout>

AgentRecordsBody::AgentRecordsBody(AgentRecordsModel* model, QWidget* parent)
    : AgentScopedBody(parent)
    , m_model(model)
{
    // As a child of the body, the model is deleted with it.
    m_model->setParent(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    auto* states = new QVBoxLayout(content);
    states->setContentsMargins(0, 0, 0, 0);
    states->setSpacing(0);
    m_loading = new SettingsLoadingCard;
    m_error = new SettingsInfoCard(QString());
    m_empty = new SettingsInfoCard(QString());
    WindowedColumn::Source source;
    source.make = [this](qsizetype index) { return makeRow(index, index > 0); };
    // Both callbacks work out the divider the same way, so a row that moves from index 0 to 1 is
    // checked as a divided one.
    source.current = [this](const QWidget* row, qsizetype index) { return rowShows(row, index, index > 0); };
    m_rows = new WindowedColumn(std::move(source));
    m_rowsCard = new SettingsCard({m_rows});
    for (QWidget* view : {static_cast<QWidget*>(m_loading), static_cast<QWidget*>(m_error),
                          static_cast<QWidget*>(m_empty), static_cast<QWidget*>(m_rowsCard)}) {
        view->hide();
        states->addWidget(view);
    }
    m_block = new SettingsBlock(std::nullopt, content);
    layout->addWidget(m_block);
}

AgentRecordsBody::~AgentRecordsBody()
{
    // The rows are made from the subclass's list, gone by now: none may be made any more.
    delete m_rows;
}

void AgentRecordsBody::start()
{
    connect(m_model, &AgentRecordsModel::listChanged, this, &AgentRecordsBody::sync);
    connect(m_model, &AgentRecordsModel::loadingChanged, this, &AgentRecordsBody::sync);
    connect(m_model, &AgentRecordsModel::errorChanged, this, &AgentRecordsBody::sync);
    sync();
}

void AgentRecordsBody::showAgent(const Agent& agent)
{
    const bool renamed = !m_agent || m_agent->name != agent.name;
    // Set before the load, so a sync during it already uses the new name.
    m_agent = agent;
    auto loading = m_model->load(agent);
    if (renamed)
        sync();
}

QList<QWidget*> AgentRecordsBody::liveRows() const
{
    return m_rows->liveWidgets();
}

void AgentRecordsBody::sync()
{
    const bool empty = count() == 0;
    m_block->setCaption(caption());
    // Loading counts only while there are no rows: a reload over five rows keeps them visible,
    // whereas an error hides them.
    const bool loading = m_model->isLoading() && empty;
    const bool failed = !loading && m_model->error().has_value();
    const bool nothing = !loading && !failed && empty;
    m_loading->setVisible(loading);
    m_error->setVisible(failed);
    if (failed)
        m_error->setText(*m_model->error());
    m_empty->setVisible(nothing);
    if (nothing)
        m_empty->setText(emptyText(m_agent ? m_agent->name : QString()));
    m_rowsCard->setVisible(!loading && !failed && !nothing);
    m_rows->setRows(identities());
}
