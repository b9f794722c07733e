#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Browser/BrowseHistoryItem.h"
#include "Models/Browser/ComputerOpenResponse.h"
#include "Models/Browser/ComputerState.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

// An employee's cloud computer on the service ("api/v2/user/computer"): its state, the pages
// its browser visited, the choice of its browser engine and the opening of a browser
// session. Every request names the employee and the scope "agent" (queries in that order,
// bodies of string values only). Holds its client and nothing else; failures are the
// client's APIError, nothing is retried.
class ComputerService {
public:
    explicit ComputerService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    static inline const QString path = QStringLiteral("api/v2/user/computer");
    static inline const QString historyPath = QStringLiteral("api/v2/user/computer/history");

    // The reply's computer, whatever its "ok" says.
    QCoro::Task<ComputerState> state(QString agentId, CancellationToken cancel = {});
    // The visited pages; empty when the reply's list is missing or unreadable.
    QCoro::Task<QList<BrowseHistoryItem>> history(QString agentId, CancellationToken cancel = {});
    // Switches the browser engine; the reply is not read.
    QCoro::Task<void> setProvider(QString provider, QString agentId, CancellationToken cancel = {});
    // Opens a browser session at `startURL` (its full text, query included).
    QCoro::Task<ComputerOpenResponse> openSession(QString agentId, QUrl startURL, CancellationToken cancel = {});

private:
    static QueryItems scope(const QString& agentId);

    APIClient* m_api;
};
