#include "Services/Contacts/ProjectContactsService.h"

#include "Net/Http/APIClient.h"
#include "Net/Http/PathSegment.h"

QString ProjectContactsService::bookPath(const QString& slug)
{
    return QStringLiteral("api/v2/projects/") + pathSegment(slug) + QStringLiteral("/contacts");
}

QCoro::Task<ProjectContactsPage> ProjectContactsService::page(QString slug, QueryItems query,
                                                              CancellationToken cancel) const
{
    auto request = m_api->get<ProjectContactsPage>(bookPath(slug), std::move(query), std::move(cancel));
    co_return co_await request;
}

QCoro::Task<ContactImportPreview> ProjectContactsService::importDryRun(QString slug, QString csv,
                                                                       CancellationToken cancel) const
{
    auto request = m_api->postJSON<ContactImportPreview>(
        bookPath(slug) + QStringLiteral("/import"),
        {{QStringLiteral("csv"), JSONValue(std::move(csv))}, {QStringLiteral("dry_run"), JSONValue(true)}},
        dryRunTimeout, std::move(cancel));
    co_return co_await request;
}

QCoro::Task<ContactImportResult> ProjectContactsService::importRows(QString slug, QList<JSONValue> rows,
                                                                    QString batchID, CancellationToken cancel) const
{
    auto request = m_api->postJSON<ContactImportResult>(
        bookPath(slug) + QStringLiteral("/import"),
        {{QStringLiteral("rows"), JSONValue(std::move(rows))}, {QStringLiteral("batch_id"), JSONValue(std::move(batchID))}},
        chunkTimeout, std::move(cancel));
    co_return co_await request;
}

QCoro::Task<ContactImportUndoResult> ProjectContactsService::undoImport(QString slug, QString batchID,
                                                                        CancellationToken cancel) const
{
    auto request = m_api->postJSON<ContactImportUndoResult>(bookPath(slug) + QStringLiteral("/import/undo"),
                                                            {{QStringLiteral("batch_id"), JSONValue(std::move(batchID))}},
                                                            std::nullopt, std::move(cancel));
    co_return co_await request;
}

QCoro::Task<void> ProjectContactsService::assign(QString slug, QStringList contactIDs, std::optional<QString> agentID,
                                                 CancellationToken cancel) const
{
    JSONValue::Array ids;
    for (QString& id : contactIDs)
        ids.append(JSONValue(std::move(id)));
    const JSONValue agent = agentID ? JSONValue(std::move(*agentID)) : JSONValue();
    auto request = m_api->postJSONRaw(bookPath(slug) + QStringLiteral("/assign"),
                                      {{QStringLiteral("contact_ids"), JSONValue(std::move(ids))},
                                       {QStringLiteral("agent_id"), agent}},
                                      std::move(cancel));
    co_await request;
}
