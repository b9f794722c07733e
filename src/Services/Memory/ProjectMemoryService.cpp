/*
 * Each call here sends one request for a project's memory or table rows and turns the reply into
 * values. Paths grow from the project's own path, and identifiers are added as encoded segments.
 * Both note changes go through one shared PUT, whose reply is decoded in the background into the
 * new list of notes; the two row writes decode theirs the same way into the stored row. Plain
 * reads let the client decode the typed reply, while saving blocks and deleting a row wait for
 * success and drop the body.
 */
#include "Services/Memory/ProjectMemoryService.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Memory/ProjectTableRowResponse.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/PathSegment.h"
#include "Services/Foundation/ProjectPath.h"

namespace {

QString memoryPath(QStringView slug)
{
    return projectPath(slug) + QStringLiteral("/memory");
}

// The table id is encoded on its own, so a slash inside it stays within one segment and cannot
// shift "/rows" to another level of the path.
QString rowsPath(QStringView slug, QStringView tableId)
{
    return projectPath(slug) + QStringLiteral("/tables/") + pathSegment(tableId) + QStringLiteral("/rows");
}

// The notes in a memory change's reply. A reply without readable notes fails: the change
// went through, but the caller keeps the notes it shows rather than taking an empty list.
QList<ProjectNote> changedNotes(const QByteArray& reply)
{
    // Stays unset when decoding throws, so an unreadable reply ends in the error below. A readable
    // empty list does set it and is returned as an empty list, which is right after the last note
    // is deleted.
    std::optional<QList<ProjectNote>> notes;
    try {
        notes = ProjectMemoryResponse::fromBody(reply).notes;
    } catch (const DecodeError&) {
    }
    if (!notes)
        throw DecodeError(QStringLiteral("Could not read the project's notes after the change."));
    return *notes;
}

// Nothing is caught here: a decoding error travels through the background read to whoever awaits
// the append or the update.
ProjectTablePreviewRow writtenRow(const QByteArray& reply)
{
    return ProjectTableRowResponse::fromJson(Json::parseDocument(reply)).row;
}

} // namespace

QCoro::Task<ProjectMemoryResponse> ProjectMemoryService::memory(QString slug, CancellationToken cancel) const
{
    auto request = m_api->get<ProjectMemoryResponse>(memoryPath(slug), QueryItems(), cancel);
    const ProjectMemoryResponse reply = co_await request;
    co_return reply;
}

QCoro::Task<QList<ProjectNote>> ProjectMemoryService::putNotes(QString slug, JSONObject body,
                                                               CancellationToken cancel) const
{
    // The token is copied, not moved, because the background read below needs it too; cancelling
    // can therefore take effect in either step.
    auto request = m_api->putJSONRaw(memoryPath(slug), std::move(body), cancel);
    QByteArray reply = co_await request;
    co_return co_await APIClient::readInBackground(std::move(reply), &changedNotes, cancel);
}

QCoro::Task<QList<ProjectNote>> ProjectMemoryService::addNote(QString slug, QString note,
                                                              CancellationToken cancel) const
{
    // Not a coroutine itself: it hands back the task of putNotes, whose by-value parameters own
    // the slug and the body, so nothing refers to this call once it has returned.
    return putNotes(std::move(slug), JSONObject{{QStringLiteral("note"), note}}, std::move(cancel));
}

QCoro::Task<QList<ProjectNote>> ProjectMemoryService::deleteNote(QString slug, qint64 noteId,
                                                                 CancellationToken cancel) const
{
    return putNotes(std::move(slug), JSONObject{{QStringLiteral("delete_note_id"), noteId}}, std::move(cancel));
}

QCoro::Task<void> ProjectMemoryService::saveBlocks(QString slug, QMap<QString, QString> blocks,
                                                   CancellationToken cancel) const
{
    // An empty map still sends a request, with "blocks" as an empty object.
    JSONObject texts;
    for (auto it = blocks.cbegin(); it != blocks.cend(); ++it)
        texts.insert(it.key(), it.value());
    auto request = m_api->putJSONRaw(memoryPath(slug), JSONObject{{QStringLiteral("blocks"), std::move(texts)}},
                                     cancel);
    co_await request;
}

QCoro::Task<ProjectTablePreviewResponse> ProjectMemoryService::tableRows(QString slug, QString tableId,
                                                                         CancellationToken cancel) const
{
    QueryItems query{{QStringLiteral("limit"), QString::number(tableRowsLimit)},
                     {QStringLiteral("order"), QStringLiteral("asc")}};
    // The trimming callback captures nothing, since both limits are static constants, so it is
    // free of references to this coroutine. A reply of 250 rows and 120 columns comes back as 200
    // rows and 100 columns.
    auto request = m_api->getTrimmed<ProjectTablePreviewResponse>(
        rowsPath(slug, tableId), std::move(query),
        [](ProjectTablePreviewResponse& reply) { reply.keepAtMost(tableRowsLimit, tableColumnsLimit); }, cancel);
    const ProjectTablePreviewResponse reply = co_await request;
    co_return reply;
}

QCoro::Task<ProjectTablePreviewRow> ProjectMemoryService::appendTableRow(QString slug, QString tableId,
                                                                         JSONObject data,
                                                                         CancellationToken cancel) const
{
    auto request = m_api->postJSONCoded(rowsPath(slug, tableId), JSONObject{{QStringLiteral("data"), std::move(data)}},
                                        std::nullopt, cancel);
    QByteArray reply = co_await request;
    co_return co_await APIClient::readInBackground(std::move(reply), &writtenRow, cancel);
}

QCoro::Task<ProjectTablePreviewRow> ProjectMemoryService::updateTableRow(QString slug, QString tableId,
                                                                         QString rowId, JSONObject data, bool merge,
                                                                         CancellationToken cancel) const
{
    // The "merge" flag is sent even when false, so the service is told outright which kind of
    // update is meant.
    auto request = m_api->patchJSONRawCoded(
        rowsPath(slug, tableId) + QLatin1Char('/') + pathSegment(rowId),
        JSONObject{{QStringLiteral("data"), std::move(data)}, {QStringLiteral("merge"), merge}}, cancel);
    QByteArray reply = co_await request;
    co_return co_await APIClient::readInBackground(std::move(reply), &writtenRow, cancel);
}

QCoro::Task<void> ProjectMemoryService::deleteTableRow(QString slug, QString tableId, QString rowId,
                                                       CancellationToken cancel) const
{
    auto request = m_api->deleteRaw(rowsPath(slug, tableId) + QLatin1Char('/') + pathSegment(rowId), QueryItems(),
                                    cancel);
    co_await request;
}
