// The project service's requests on materials, and its forwards of the shared memory and the
// knowledge tables' rows to the memory service.
#include "Services/Projects/ProjectService.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Memory/ProjectTableRowResponse.h"
#include "Models/Projects/ProjectFilesResponse.h"
#include "Net/Http/APIClient.h"

namespace {

// Listing, adding links and deleting share this path. ProjectUploader builds the same one itself,
// so a change here has to be made there too.
QString filesPath(QStringView slug)
{
    return ProjectService::projectPath(slug) + QStringLiteral("/files");
}

} // namespace

QCoro::Task<QList<ProjectFile>> ProjectService::files(QString slug, CancellationToken cancel) const
{
    auto request = m_api->get<ProjectFilesResponse>(filesPath(slug), QueryItems(), cancel);
    const ProjectFilesResponse reply = co_await request;
    // Only the list is handed on. `reply` is const, so this copies, which is cheap because QList
    // shares its data until one side is modified.
    co_return reply.files;
}

QCoro::Task<QList<ProjectFile>> ProjectService::addLinks(QString slug, QStringList urls, CancellationToken cancel) const
{
    // Two addresses "a" and "b" become {"links": [{"url": "a"}, {"url": "b"}]}. Repeated or empty
    // addresses are kept, and an empty list still sends a request with an empty "links" array.
    JSONValue::Array links;
    links.reserve(urls.size());
    // std::as_const picks the const iterators, so the loop doesn't detach a list that shares its
    // data with the caller's.
    for (const QString& url : std::as_const(urls))
        links.append(JSONObject{{QStringLiteral("url"), url}});
    JSONObject body{{QStringLiteral("links"), std::move(links)}};
    auto request = m_api->postJSON<ProjectFilesResponse>(filesPath(slug), std::move(body), std::nullopt, cancel);
    const ProjectFilesResponse reply = co_await request;
    co_return reply.files;
}

QCoro::Task<void> ProjectService::deleteFile(QString slug, QString fileId, CancellationToken cancel) const
{
    // The id travels as a query item, not as a path segment as with participants and tasks, so the
    // path is the same as for the listing.
    auto request = m_api->deleteRaw(filesPath(slug), QueryItems{{QStringLiteral("id"), fileId}}, cancel);
    // The result is dropped, but the await is still needed: it holds this task open until the
    // request ends and lets a failure reach the caller.
    co_await request;
}

// The shared memory and the knowledge tables' rows are the memory service's.

QCoro::Task<ProjectMemoryResponse> ProjectService::memory(QString slug, CancellationToken cancel) const
{
    // This and the forwards below are plain functions that return the memory service's task.
    // Errors therefore arrive as that service throws them, and no reply is read here.
    return m_memory.memory(std::move(slug), std::move(cancel));
}

QCoro::Task<QList<ProjectNote>> ProjectService::addNote(QString slug, QString note, CancellationToken cancel) const
{
    return m_memory.addNote(std::move(slug), std::move(note), std::move(cancel));
}

QCoro::Task<QList<ProjectNote>> ProjectService::deleteNote(QString slug, qint64 noteId, CancellationToken cancel) const
{
    return m_memory.deleteNote(std::move(slug), noteId, std::move(cancel));
}

QCoro::Task<void> ProjectService::saveBlocks(QString slug, QMap<QString, QString> blocks,
                                             CancellationToken cancel) const
{
    return m_memory.saveBlocks(std::move(slug), std::move(blocks), std::move(cancel));
}

QCoro::Task<ProjectTablePreviewResponse> ProjectService::tableRows(QString slug, QString tableId,
                                                                   CancellationToken cancel) const
{
    return m_memory.tableRows(std::move(slug), std::move(tableId), std::move(cancel));
}

QCoro::Task<ProjectTablePreviewRow> ProjectService::appendTableRow(QString slug, QString tableId, JSONObject data,
                                                                   CancellationToken cancel) const
{
    return m_memory.appendTableRow(std::move(slug), std::move(tableId), std::move(data), std::move(cancel));
}

QCoro::Task<ProjectTablePreviewRow> ProjectService::updateTableRow(QString slug, QString tableId, QString rowId,
                                                                   JSONObject data, bool merge,
                                                                   CancellationToken cancel) const
{
    // `merge` is passed through untouched; this layer doesn't combine `data` with the existing
    // row.
    return m_memory.updateTableRow(std::move(slug), std::move(tableId), std::move(rowId), std::move(data), merge,
                                   std::move(cancel));
}

QCoro::Task<void> ProjectService::deleteTableRow(QString slug, QString tableId, QString rowId,
                                                 CancellationToken cancel) const
{
    // Slug, table id and row id are all QString, so swapping two of them would still compile. Keep
    // the order the same in every layer.
    return m_memory.deleteTableRow(std::move(slug), std::move(tableId), std::move(rowId), std::move(cancel));
}
