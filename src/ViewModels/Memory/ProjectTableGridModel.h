#pragma once

#include "Models/Memory/ProjectKnowledgeTable.h"
#include "Models/Memory/ProjectTablePreviewRow.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of a knowledge table as a read-only grid: one column per column of the table,
// one row per row, each cell's text by the kind of JSON value it holds (ProjectTableCell::
// text; the column's type plays no part), with "—" for an empty text, a missing cell or a
// null. The header of a column is its name, "—" when it has none.
class ProjectTableGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static inline const QString emptyCell = QStringLiteral("\u2014");

    explicit ProjectTableGridModel(QObject* parent = nullptr);

    void setContent(QList<ProjectKnowledgeTable::Column> columns, QList<ProjectTablePreviewRow> rows);
    const QList<ProjectTablePreviewRow>& rows() const { return m_rows; }
    const QList<ProjectKnowledgeTable::Column>& columns() const { return m_columns; }

    // The text a cell shows.
    static QString cellText(const ProjectTablePreviewRow& row, const ProjectKnowledgeTable::Column& column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<ProjectKnowledgeTable::Column> m_columns;
    QList<ProjectTablePreviewRow> m_rows;
};
