#include "Services/Contacts/ContactsService.h"

#include "Models/Json/StrictJson.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/PathSegment.h"

namespace {

// The answer of an add or a change: the stored contact; "created" is read for its type only.
CrmContact singleContact(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"contact answer");
    StrictJson::optBool(o, u"created", u"a contact answer");
    return CrmContact::fromJson(o.value(QStringLiteral("contact")));
}

struct SingleContact {
    CrmContact contact;
    static SingleContact fromJson(const QJsonValue& value) { return {singleContact(value)}; }
};

} // namespace

QString ContactsService::bookPath(const QString& agentID)
{
    return QStringLiteral("api/v2/custom-agents/") + pathSegment(agentID) + QStringLiteral("/contacts");
}

QCoro::Task<ContactsPage> ContactsService::page(QString agentID, QueryItems query, CancellationToken cancel) const
{
    auto request = m_api->get<ContactsPage>(bookPath(agentID), std::move(query), std::move(cancel));
    co_return co_await request;
}

QCoro::Task<ContactDetail> ContactsService::detail(QString agentID, QString contactID, CancellationToken cancel) const
{
    auto request = m_api->get<ContactDetail>(bookPath(agentID) + QLatin1Char('/') + pathSegment(contactID), {},
                                             std::move(cancel));
    co_return co_await request;
}

QCoro::Task<CrmContact> ContactsService::create(QString agentID, JSONObject fields, CancellationToken cancel) const
{
    auto request = m_api->postJSON<SingleContact>(bookPath(agentID), std::move(fields), std::nullopt, std::move(cancel));
    co_return (co_await request).contact;
}

QCoro::Task<CrmContact> ContactsService::update(QString agentID, QString contactID, JSONObject fields,
                                                CancellationToken cancel) const
{
    auto request = m_api->patchJSONRaw(bookPath(agentID) + QLatin1Char('/') + pathSegment(contactID),
                                       std::move(fields), cancel);
    QByteArray body = co_await request;
    // Read here, not by the client: a reply that does not read fails as the reader's own error.
    auto reading = APIClient::readInBackground(
        std::move(body), [](const QByteArray& bytes) { return singleContact(Json::parseDocument(bytes)); },
        std::move(cancel));
    co_return co_await reading;
}

QCoro::Task<void> ContactsService::archive(QString agentID, QString contactID, CancellationToken cancel) const
{
    auto request = m_api->patchJSONRaw(bookPath(agentID) + QLatin1Char('/') + pathSegment(contactID),
                                       {{QStringLiteral("archived"), JSONValue(true)}}, std::move(cancel));
    co_await request;
}

QCoro::Task<ContactImportPreview> ContactsService::importDryRun(QString agentID, QString csv,
                                                                CancellationToken cancel) const
{
    auto request = m_api->postJSON<ContactImportPreview>(
        bookPath(agentID) + QStringLiteral("/import"),
        {{QStringLiteral("csv"), JSONValue(std::move(csv))}, {QStringLiteral("dry_run"), JSONValue(true)}},
        dryRunTimeout, std::move(cancel));
    co_return co_await request;
}

QCoro::Task<ContactImportResult> ContactsService::importRows(QString agentID, QList<JSONValue> rows, QString batchID,
                                                             CancellationToken cancel) const
{
    auto request = m_api->postJSON<ContactImportResult>(
        bookPath(agentID) + QStringLiteral("/import"),
        {{QStringLiteral("rows"), JSONValue(std::move(rows))}, {QStringLiteral("batch_id"), JSONValue(std::move(batchID))}},
        chunkTimeout, std::move(cancel));
    co_return co_await request;
}

QCoro::Task<ContactImportUndoResult> ContactsService::undoImport(QString agentID, QString batchID,
                                                                 CancellationToken cancel) const
{
    auto request = m_api->postJSON<ContactImportUndoResult>(bookPath(agentID) + QStringLiteral("/import/undo"),
                                                            {{QStringLiteral("batch_id"), JSONValue(std::move(batchID))}},
                                                            std::nullopt, std::move(cancel));
    co_return co_await request;
}
