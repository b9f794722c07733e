#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Memory/ProjectKnowledgeTable.h"
#include "Models/Memory/ProjectTableCell.h"
#include "Models/Memory/ProjectTablePreviewRow.h"
#include "Services/Memory/ProjectMemoryService.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// The editor of one row of a project's knowledge table: a new row, or an existing one to
// change or delete. One input per column, by its kind (ProjectTableCell::kindOf): a
// checkbox, a number field or a text field, each holding its value under the column's cell
// key, so two columns with one key share one value. Main thread only.
//
// The inputs start from the row's cells: a JSON Boolean sets the checkbox of its key
// (whatever the column's kind), anything else the field's text (ProjectTableCell::text).
// A new row sends every column, each made by ProjectTableCell::payload (a checkbox as its
// state). An existing row sends, with "merge", only the columns whose input the user
// changed — a text that differs from its first text, a checkbox switched from its first
// state — so the service keeps every other cell as stored: a Boolean or a list under a
// text column, a number under a text column, text with blanks around it. With nothing
// changed nothing is sent and the editor closes as after a save.
//
// A save or delete runs to its end once started, also when the editor's window or the
// table sheet has gone: the table re-reads its rows on `saved()` while it is there. A failure keeps the inputs and shows its text,
// which stays until a later failure replaces it.
class ProjectTableRowModel : public QObject {
    Q_OBJECT
public:
    using Column = ProjectKnowledgeTable::Column;

    struct Services {
        // The row's append, change and delete.
        ProjectMemoryService memory;
    };

    ProjectTableRowModel(Services services, QString slug, QString tableId, QList<Column> columns,
                         std::optional<ProjectTablePreviewRow> row, QObject* parent = nullptr);
    ~ProjectTableRowModel() override;

    const QList<Column>& columns() const { return m_columns; }
    const std::optional<ProjectTablePreviewRow>& row() const { return m_row; }
    bool isNew() const { return !m_row; }
    // "New row" or "Edit row".
    QString title() const;

    // The text of a field and the state of a checkbox, by cell key.
    QString value(const QString& key) const { return m_values.value(key); }
    void setValue(const QString& key, const QString& text);
    bool flag(const QString& key) const { return m_flags.value(key, false); }
    void setFlag(const QString& key, bool on);

    bool isBusy() const { return m_busy; }
    const QString& error() const { return m_error; }

    // Every column's cell as the inputs stand; a later column with the same key wins.
    JSONObject payload() const;
    // Only the columns whose input differs from what the row started with.
    JSONObject changedPayload() const;

    // Appends the new row or sends the changed cells; does nothing while busy.
    QCoro::Task<void> save();
    // Deletes the row; does nothing for a new row or while busy.
    QCoro::Task<void> remove();

Q_SIGNALS:
    void changed();
    // The row was written or deleted, or a save found nothing to write: the table's rows
    // are read again.
    void saved();
    // The editor is done: after a save, a delete, or a save with nothing to send.
    void finished();

private:
    void seed();
    QCoro::Task<void> run(QCoro::Task<void> request);
    static JSONValue cell(const Column& column, const QHash<QString, QString>& values, const QHash<QString, bool>& flags);

    ProjectMemoryService m_service;
    QString m_slug;
    QString m_tableId;
    QList<Column> m_columns;
    std::optional<ProjectTablePreviewRow> m_row;
    QHash<QString, QString> m_values;
    QHash<QString, bool> m_flags;
    QHash<QString, QString> m_seededValues;
    QHash<QString, bool> m_seededFlags;
    bool m_busy = false;
    QString m_error;
    Lifetime m_lifetime;
};
