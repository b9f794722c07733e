#include "Services/Artifacts/ChatArtifactService.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Artifacts/ChatTableDefinition.h"
#include "Models/Artifacts/ChatTableRowsResponse.h"
#include "Models/Json/KeepFirst.h"
#include "Net/Http/PathSegment.h"

#include <algorithm>

QCoro::Task<UserNote> ChatArtifactService::note(QString id, QString agentID, CancellationToken cancel) const
{
    auto fetch = m_api->get<UserNote>(QStringLiteral("api/v2/notes/") + pathSegment(id),
                                      {{QStringLiteral("agent_id"), agentID}}, cancel);
    co_return co_await fetch;
}

QCoro::Task<ChatTablePreview> ChatArtifactService::table(QString id, QString agentID, CancellationToken cancel) const
{
    const QString path = QStringLiteral("api/v2/tables/") + pathSegment(id);
    // The rows request has a cancellation of its own, so a failed definition can stop it;
    // the caller's cancellation reaches it too.
    CancellationSource rowsSource;
    const CancellationToken::Registration forward = cancel.onCancel([&rowsSource] { rowsSource.cancel(); });

    auto definition = m_api->get<ChatTableDefinition>(path, {{QStringLiteral("agent_id"), agentID}}, cancel);
    auto rows = m_api->getTrimmed<ChatTableRowsResponse>(
        path + QStringLiteral("/rows"),
        {{QStringLiteral("agent_id"), agentID},
         {QStringLiteral("limit"), QString::number(tableRowLimit)},
         {QStringLiteral("order"), QStringLiteral("asc")}},
        [](ChatTableRowsResponse& page) {
            page.total = std::max(page.total, qint64(page.rows.size()));
            Json::keepFirst(page.rows, tableRowLimit);
        },
        rowsSource.token());
    Outcome<ChatTableDefinition> table = co_await attempt(std::move(definition));
    if (!table) {
        // The rows request ends first: nothing of it outlives this call.
        rowsSource.cancel();
        co_await attempt(std::move(rows));
        std::rethrow_exception(table.failure);
    }
    ChatTableRowsResponse page = co_await rows;
    co_return ChatTablePreview{std::move(*table), std::move(page.rows), page.total};
}
