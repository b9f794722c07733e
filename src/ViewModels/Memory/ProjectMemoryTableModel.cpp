/*
 * Reads a table's rows through a replaceable reader function, feeds them to the grid, and hands
 * out one row editor at a time. A read takes a ticket first and touches the model's state only if
 * that ticket is still current when the reply arrives. An editor's saved signal starts another
 * read, even after closeEditor has let go of that editor.
 */
#include "ViewModels/Memory/ProjectMemoryTableModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "ViewModels/Memory/ProjectTableRowModel.h"

ProjectMemoryTableModel::ProjectMemoryTableModel(Services services, QString slug, ProjectKnowledgeTable table,
                                                 QObject* parent)
    : QObject(parent)
    , m_service(std::move(services.memory))
    , m_readRows(std::move(services.readRows))
    , m_slug(std::move(slug))
    , m_table(std::move(table))
{
    if (!m_readRows) {
        m_readRows = [service = m_service](QString slug, QString tableId, CancellationToken cancel) {
            return service.tableRows(std::move(slug), std::move(tableId), std::move(cancel));
        };
    }
}

ProjectMemoryTableModel::~ProjectMemoryTableModel()
{
    m_lifetime.end();
    m_load.cancel();
}

QString ProjectMemoryTableModel::columnsLine() const
{
    return QString::number(m_table.columns.size()) + QStringLiteral(" columns \u00B7 click a row to edit");
}

QString ProjectMemoryTableModel::footer() const
{
    if (!m_preview)
        return {};
    return QString::number(m_preview->total) + QStringLiteral(" rows total \u00B7 showing up to ")
        + QString::number(m_preview->limit);
}

QCoro::Task<void> ProjectMemoryTableModel::load()
{
    const LatestWins::Ticket ticket = m_load.begin();
    const Outcome<ProjectTablePreviewResponse> reply
        = co_await attempt(m_readRows(m_slug, m_table.id, ticket.token()));
    // Comes before any member is used, because the model may have moved on to a newer read during
    // the await.
    if (!ticket.isCurrent())
        co_return;
    if (reply) {
        m_preview = *reply;
        m_error.clear();
        m_grid.setContent(m_preview->table.columns, m_preview->rows);
    } else if (reply.failed()) {
        m_error = ErrorText::message(reply.failure);
    } else {
        // Neither a value nor a failure: the state stays as it was and no signal goes out.
        co_return;
    }
    Q_EMIT changed();
}

ProjectTableRowModel* ProjectMemoryTableModel::openEditor(std::optional<int> gridRow)
{
    // Runs before the range check, so an index outside the grid returns null and still closes the
    // previous editor.
    closeEditor();
    std::optional<ProjectTablePreviewRow> row;
    if (gridRow) {
        if (*gridRow < 0 || *gridRow >= m_grid.rows().size())
            return nullptr;
        row = m_grid.rows().at(*gridRow);
    }
    // A row read from the preview is paired with the columns that came in the same reply.
    const QList<ProjectKnowledgeTable::Column> columns = m_preview ? m_preview->table.columns : m_table.columns;
    auto* editor = new ProjectTableRowModel({m_service}, m_slug, m_table.id, columns, std::move(row), this);
    connect(editor, &ProjectTableRowModel::saved, this, [this] { load(); });
    m_editor = editor;
    return editor;
}

void ProjectMemoryTableModel::closeEditor()
{
    ProjectTableRowModel* editor = m_editor;
    m_editor = nullptr;
    if (!editor)
        return;
    if (!editor->isBusy()) {
        editor->deleteLater();
        return;
    }
    // A save or delete that runs goes on to its end, and the rows are read again after it.
    connect(editor, &ProjectTableRowModel::changed, editor, [editor] {
        // The signal can also fire while the work still runs, so only an idle editor is deleted.
        if (!editor->isBusy())
            editor->deleteLater();
    });
}
