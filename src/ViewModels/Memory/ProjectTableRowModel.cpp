/*
 * Seeds the inputs from the stored row, takes edits through setValue and setFlag, and turns the
 * inputs into a JSON object for the service. save sends payload for a new row and changedPayload
 * for an existing one, while remove sends only the row's id. Each request passes through run,
 * which keeps the busy flag, stores the error text on failure and emits saved and then finished on
 * success.
 */
#include "ViewModels/Memory/ProjectTableRowModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"

using Kind = ProjectTableCell::Kind;

ProjectTableRowModel::ProjectTableRowModel(Services services, QString slug, QString tableId,
                                           QList<Column> columns, std::optional<ProjectTablePreviewRow> row,
                                           QObject* parent)
    : QObject(parent)
    , m_service(std::move(services.memory))
    , m_slug(std::move(slug))
    , m_tableId(std::move(tableId))
    , m_columns(std::move(columns))
    , m_row(std::move(row))
{
    seed();
}

ProjectTableRowModel::~ProjectTableRowModel()
{
    // A request still waiting in run finds its watch ended and returns without touching the
    // members.
    m_lifetime.end();
}

QString ProjectTableRowModel::title() const
{
    return m_row ? QStringLiteral("Edit row") : QStringLiteral("New row");
}

void ProjectTableRowModel::seed()
{
    // A new row leaves the maps empty, so an untouched checkbox is sent as false and other columns
    // as the payload of an empty text.
    if (!m_row)
        return;
    for (const Column& column : std::as_const(m_columns)) {
        const QString key = column.cellKey();
        const std::optional<JSONValue> stored = ProjectTableCell::lookup(m_row->data, column);
        // The stored value picks the map here, but cell and changedPayload pick it by the column's
        // kind. A stored true under a text column lands in m_flags, so its text is empty both now
        // and in the seed, and it counts as unchanged until something is typed.
        if (stored && stored->kind() == JSONValue::Kind::Bool)
            m_flags.insert(key, *stored->boolValue());
        else
            m_values.insert(key, stored ? ProjectTableCell::text(*stored) : QString());
    }
    // Taken after the loop: changedPayload compares the inputs with these copies, which stay fixed
    // from here on.
    m_seededValues = m_values;
    m_seededFlags = m_flags;
}

void ProjectTableRowModel::setValue(const QString& key, const QString& text)
{
    // value gives an empty string for an absent key too, so contains is what lets a first empty
    // text be stored.
    if (m_values.value(key) == text && m_values.contains(key))
        return;
    m_values.insert(key, text);
    Q_EMIT changed();
}

void ProjectTableRowModel::setFlag(const QString& key, bool on)
{
    if (flag(key) == on && m_flags.contains(key))
        return;
    m_flags.insert(key, on);
    Q_EMIT changed();
}

JSONValue ProjectTableRowModel::cell(const Column& column, const QHash<QString, QString>& values,
                                     const QHash<QString, bool>& flags)
{
    const QString key = column.cellKey();
    if (ProjectTableCell::kindOf(column.type) == Kind::checkbox)
        return flags.value(key, false);
    return ProjectTableCell::payload(values.value(key), column.type);
}

JSONObject ProjectTableRowModel::payload() const
{
    JSONObject data;
    for (const Column& column : m_columns)
        data.insert(column.cellKey(), cell(column, m_values, m_flags));
    return data;
}

JSONObject ProjectTableRowModel::changedPayload() const
{
    JSONObject data;
    for (const Column& column : m_columns) {
        const QString key = column.cellKey();
        // The comparison is with the seed and not with the last edit: a box switched on and off
        // again is not sent. An absent key counts as false or as empty text.
        const bool touched = ProjectTableCell::kindOf(column.type) == Kind::checkbox
            ? m_flags.value(key, false) != m_seededFlags.value(key, false)
            : m_values.value(key) != m_seededValues.value(key);
        if (touched)
            data.insert(key, cell(column, m_values, m_flags));
    }
    return data;
}

QCoro::Task<void> ProjectTableRowModel::save()
{
    if (m_busy)
        co_return;
    if (!m_row) {
        // The lambda captures nothing and takes its arguments by value, so they live in the
        // coroutine's frame. Captures would be lost with the lambda object, and references to
        // members with the model.
        auto append = [](ProjectMemoryService service, QString slug, QString table,
                         JSONObject data) -> QCoro::Task<void> {
            co_await service.appendTableRow(std::move(slug), std::move(table), std::move(data));
        };
        co_await run(append(m_service, m_slug, m_tableId, payload()));
        co_return;
    }
    JSONObject changes = changedPayload();
    if (changes.isEmpty()) {
        // Nothing to write: done as after a save (the table reads its rows again).
        Q_EMIT saved();
        Q_EMIT finished();
        co_return;
    }
    auto update = [](ProjectMemoryService service, QString slug, QString table, QString row,
                     JSONObject data) -> QCoro::Task<void> {
        co_await service.updateTableRow(std::move(slug), std::move(table), std::move(row), std::move(data), true);
    };
    co_await run(update(m_service, m_slug, m_tableId, m_row->id, std::move(changes)));
}

QCoro::Task<void> ProjectTableRowModel::remove()
{
    if (m_busy || !m_row)
        co_return;
    auto removal = [](ProjectMemoryService service, QString slug, QString table, QString row) -> QCoro::Task<void> {
        co_await service.deleteTableRow(std::move(slug), std::move(table), std::move(row));
    };
    co_await run(removal(m_service, m_slug, m_tableId, m_row->id));
}

// The request carries no cancellation and its service travels by value: once the owner
// pressed Save or Delete it reaches the service even when the editor, or the whole table
// sheet, goes meanwhile.
QCoro::Task<void> ProjectTableRowModel::run(QCoro::Task<void> request)
{
    // Taken before the wait; after it, no member may be read until the watch has been checked.
    const Lifetime::Watch watch = m_lifetime.watch();
    m_busy = true;
    Q_EMIT changed();
    const Outcome<void> outcome = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    // Cleared before the signals, so a listener to any of them finds the model idle.
    m_busy = false;
    if (outcome.failed())
        m_error = ErrorText::message(outcome.failure);
    Q_EMIT changed();
    if (outcome.succeeded()) {
        // Last: a listener may let go of the editor once it is done.
        Q_EMIT saved();
        Q_EMIT finished();
    }
}
