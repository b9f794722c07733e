#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Memory/ProjectKnowledgeTable.h"
#include "Models/Memory/ProjectTablePreviewResponse.h"
#include "Services/Memory/ProjectMemoryService.h"
#include "ViewModels/Memory/ProjectTableGridModel.h"
#include "ViewModels/Memory/ProjectTableRowModel.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// One knowledge table of a project's shared memory: its first rows as a grid, and the way
// into the row editor. Main thread only.
//
// The rows are read when the sheet opens and again whenever an editor wrote or deleted a
// row; a newer read supersedes a running one. The last rows read stay until newer ones
// arrive: a failed read after a good one changes nothing on screen, and its text shows
// only while no rows ever came.
class ProjectMemoryTableModel : public QObject {
    Q_OBJECT
public:
    using ReadRows = std::function<QCoro::Task<ProjectTablePreviewResponse>(QString slug, QString tableId,
                                                                              CancellationToken cancel)>;

    struct Services {
        // The rows' writes, and their reads unless `readRows` is given.
        ProjectMemoryService memory;
        // How the rows are read; memory.tableRows (the first 200, oldest first) when absent.
        ReadRows readRows = {};
    };

    ProjectMemoryTableModel(Services services, QString slug, ProjectKnowledgeTable table, QObject* parent = nullptr);
    ~ProjectMemoryTableModel() override;

    const ProjectKnowledgeTable& table() const { return m_table; }
    // "<n> columns · click a row to edit", counting the columns the sheet was opened with.
    QString columnsLine() const;
    // "<total> rows total · showing up to <limit>" of the last rows read; empty before.
    QString footer() const;

    const std::optional<ProjectTablePreviewResponse>& preview() const { return m_preview; }
    const QString& error() const { return m_error; }
    ProjectTableGridModel* grid() { return &m_grid; }

    // Reads the rows (the sheet calls it when it opens).
    QCoro::Task<void> load();

    // The editor of a new row (nothing) or of the grid's row at `gridRow`, with the columns
    // of the last rows read (the sheet's own before any). One editor at a time: opening
    // another lets go of the one before; an editor whose save still runs finishes it.
    ProjectTableRowModel* openEditor(std::optional<int> gridRow);
    ProjectTableRowModel* editor() const { return m_editor; }
    void closeEditor();

Q_SIGNALS:
    void changed();

private:
    ProjectMemoryService m_service;
    ReadRows m_readRows;
    QString m_slug;
    ProjectKnowledgeTable m_table;
    std::optional<ProjectTablePreviewResponse> m_preview;
    QString m_error;
    ProjectTableGridModel m_grid;
    QPointer<ProjectTableRowModel> m_editor;
    LatestWins m_load{QStringLiteral("knowledge table rows")};
    Lifetime m_lifetime;
};
