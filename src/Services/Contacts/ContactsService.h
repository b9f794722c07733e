#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Contacts/ContactDetail.h"
#include "Models/Contacts/ContactImportPreview.h"
#include "Models/Contacts/ContactImportResult.h"
#include "Models/Contacts/ContactImportUndoResult.h"
#include "Models/Contacts/ContactsPage.h"
#include "Models/Contacts/CrmContact.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// One employee's contact book on the service, under "api/v2/custom-agents/<id>/contacts":
// one contact with its history, adding, changing and archiving one, and the three steps of a
// file import. Identifiers go into paths through the path-segment encoder. Every failure
// reaches the caller as the client gave it.
class ContactsService {
public:
    static constexpr double dryRunTimeout = 120.0;
    static constexpr double chunkTimeout = 180.0;

    explicit ContactsService(APIClient& api) : m_api(&api) {}

    // "api/v2/custom-agents/<agent>/contacts".
    static QString bookPath(const QString& agentID);

    // GET one page of the book, `query` (its size, filters and cursor) as the book's model
    // puts it.
    QCoro::Task<ContactsPage> page(QString agentID, QueryItems query, CancellationToken cancel = {}) const;
    // GET the contact and its history.
    QCoro::Task<ContactDetail> detail(QString agentID, QString contactID, CancellationToken cancel = {}) const;
    // POST `fields` as given; the stored contact.
    QCoro::Task<CrmContact> create(QString agentID, JSONObject fields, CancellationToken cancel = {}) const;
    // PATCH `fields` as given; the stored contact. An answer that cannot be read fails with
    // the reader's own DecodeError, not an APIError: the change may be stored already.
    QCoro::Task<CrmContact> update(QString agentID, QString contactID, JSONObject fields,
                                   CancellationToken cancel = {}) const;
    // PATCH {"archived": true}; whatever the answer holds.
    QCoro::Task<void> archive(QString agentID, QString contactID, CancellationToken cancel = {}) const;

    // POST ".../import" {"csv": text, "dry_run": true}, waiting up to 120 s.
    QCoro::Task<ContactImportPreview> importDryRun(QString agentID, QString csv, CancellationToken cancel = {}) const;
    // POST ".../import" {"rows": […], "batch_id": id}, waiting up to 180 s.
    QCoro::Task<ContactImportResult> importRows(QString agentID, QList<JSONValue> rows, QString batchID,
                                                CancellationToken cancel = {}) const;
    // POST ".../import/undo" {"batch_id": id}.
    QCoro::Task<ContactImportUndoResult> undoImport(QString agentID, QString batchID,
                                                    CancellationToken cancel = {}) const;

private:
    APIClient* m_api;
};
