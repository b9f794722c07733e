#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Contacts/ContactImportPreview.h"
#include "Models/Contacts/ContactImportResult.h"
#include "Models/Contacts/ContactImportUndoResult.h"
#include "Models/Contacts/ProjectContactsPage.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A project's contact book on the service, under "api/v2/projects/<slug>/contacts": its pages,
// the three steps of a file import and the assignment of contacts to a participant. The slug
// goes into paths through the path-segment encoder. Every failure reaches the caller as the
// client gave it.
class ProjectContactsService {
public:
    static constexpr double dryRunTimeout = 120.0;
    static constexpr double chunkTimeout = 180.0;

    explicit ProjectContactsService(APIClient& api) : m_api(&api) {}

    // "api/v2/projects/<slug>/contacts".
    static QString bookPath(const QString& slug);

    // GET the book with the query items as given (the people tab builds them), read strictly.
    QCoro::Task<ProjectContactsPage> page(QString slug, QueryItems query, CancellationToken cancel = {}) const;
    QCoro::Task<ContactImportPreview> importDryRun(QString slug, QString csv, CancellationToken cancel = {}) const;
    QCoro::Task<ContactImportResult> importRows(QString slug, QList<JSONValue> rows, QString batchID,
                                                CancellationToken cancel = {}) const;
    QCoro::Task<ContactImportUndoResult> undoImport(QString slug, QString batchID, CancellationToken cancel = {}) const;
    // POST ".../assign" {"contact_ids": [… in order], "agent_id": id or null}: "agent_id" is
    // always sent, null for nobody. The answer is not read.
    QCoro::Task<void> assign(QString slug, QStringList contactIDs, std::optional<QString> agentID,
                             CancellationToken cancel = {}) const;

private:
    APIClient* m_api;
};
