#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Memory/ProjectMemoryResponse.h"
#include "Models/Memory/ProjectNote.h"
#include "Models/Memory/ProjectTablePreviewResponse.h"
#include "Models/Memory/ProjectTablePreviewRow.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

class APIClient;

// A project's shared memory on the service, under "api/v2/projects/<slug>/": its blocks,
// notes, tables and knowledge notes, and the rows of its knowledge tables. It holds the
// client and nothing else; every operation is one request and throws what the client throws
// (APIError; APICodedError from the coded verbs). Slugs and identifiers go into the path as
// one encoded segment each. Nothing is retried or cached.
class ProjectMemoryService {
public:
    // The most rows one read of a knowledge table asks for.
    static constexpr int tableRowsLimit = 200;
    // The most columns of a knowledge table the rows read keeps (the grid and the row
    // editor lay out each one).
    static constexpr int tableColumnsLimit = 100;

    explicit ProjectMemoryService(APIClient& api) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    // GET "api/v2/projects/<slug>/memory": blocks, notes, tables and knowledge notes.
    QCoro::Task<ProjectMemoryResponse> memory(QString slug, CancellationToken cancel = {}) const;
    // PUT "api/v2/projects/<slug>/memory" with {"note"} (sent as given) or
    // {"delete_note_id"} (the id as an exact JSON number): the notes after the change. A
    // reply without readable notes throws DecodeError ("Could not read …") rather than
    // giving an empty list that would blank the notes the caller shows.
    QCoro::Task<QList<ProjectNote>> addNote(QString slug, QString note, CancellationToken cancel = {}) const;
    QCoro::Task<QList<ProjectNote>> deleteNote(QString slug, qint64 noteId, CancellationToken cancel = {}) const;
    // PUT "api/v2/projects/<slug>/memory" with {"blocks": {name: text, …}}, only the blocks
    // given (an empty text included); any 2xx is success, the body unread.
    QCoro::Task<void> saveBlocks(QString slug, QMap<QString, QString> blocks, CancellationToken cancel = {}) const;

    // GET "api/v2/projects/<slug>/tables/<tableId>/rows" with "limit" 200 and "order"
    // "asc": the table and its first rows, read whole; a reply with more rows or columns is
    // cut to the limits (ProjectTablePreviewResponse::keepAtMost) before it comes back.
    QCoro::Task<ProjectTablePreviewResponse> tableRows(QString slug, QString tableId,
                                                       CancellationToken cancel = {}) const;
    // POST "api/v2/projects/<slug>/tables/<tableId>/rows" (coded) with {"data": cells}
    // (each made by ProjectTableCell::payload): the row as stored. An unreadable reply
    // throws DecodeError.
    QCoro::Task<ProjectTablePreviewRow> appendTableRow(QString slug, QString tableId, JSONObject data,
                                                       CancellationToken cancel = {}) const;
    // PATCH "api/v2/projects/<slug>/tables/<tableId>/rows/<rowId>" (coded) with {"data":
    // cells, "merge"}: with `merge` the given cells replace theirs and the row's other
    // cells stay; without it the row becomes `data`. The row as stored; an unreadable reply
    // throws DecodeError.
    QCoro::Task<ProjectTablePreviewRow> updateTableRow(QString slug, QString tableId, QString rowId, JSONObject data,
                                                       bool merge, CancellationToken cancel = {}) const;
    // DELETE "api/v2/projects/<slug>/tables/<tableId>/rows/<rowId>"; the body unread.
    QCoro::Task<void> deleteTableRow(QString slug, QString tableId, QString rowId,
                                     CancellationToken cancel = {}) const;

private:
    QCoro::Task<QList<ProjectNote>> putNotes(QString slug, JSONObject body, CancellationToken cancel) const;

    APIClient* m_api;
};
