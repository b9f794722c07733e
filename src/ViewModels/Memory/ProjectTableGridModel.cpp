/*
 * Keeps one snapshot of columns and rows and answers the view's queries from it. setContent swaps
 * both lists inside a model reset; data works out a cell's text through cellText at every request,
 * so nothing is cached that could go stale.
 */
#include "ViewModels/Memory/ProjectTableGridModel.h"

#include "Models/Memory/ProjectTableCell.h"

ProjectTableGridModel::ProjectTableGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void ProjectTableGridModel::setContent(QList<ProjectKnowledgeTable::Column> columns, QList<ProjectTablePreviewRow> rows)
{
    // Both lists change within one reset, so a view never pairs new columns with old rows.
    beginResetModel();
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    endResetModel();
}

QString ProjectTableGridModel::cellText(const ProjectTablePreviewRow& row, const ProjectKnowledgeTable::Column& column)
{
    const std::optional<JSONValue> value = ProjectTableCell::lookup(row.data, column);
    const QString text = value ? ProjectTableCell::text(*value) : QString();
    return text.isEmpty() ? emptyCell : text;
}

int ProjectTableGridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and a table's cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ProjectTableGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ProjectTableGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    return cellText(m_rows.at(index.row()), m_columns.at(index.column()));
}

QVariant ProjectTableGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers go to the base class, which numbers them from 1.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString& name = m_columns.at(section).name;
    return name.isEmpty() ? emptyCell : name;
}
