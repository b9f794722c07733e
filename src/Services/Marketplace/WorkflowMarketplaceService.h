#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Marketplace/WorkflowMarketplacePage.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The shared workflow marketplace under "api/v2/workflow-marketplace": its pages and
// adding a workflow to the account as a private copy. Holds the client only; failures
// are the client's APIError unchanged.
class WorkflowMarketplaceService {
public:
    explicit WorkflowMarketplaceService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    // GET "api/v2/workflow-marketplace", with "cursor" only when one is given (the
    // service decides the page size).
    QCoro::Task<WorkflowMarketplacePage> list(std::optional<QString> cursor, CancellationToken cancel = {}) const;

    // POST "api/v2/workflow-marketplace/<id>/install" with {}; the "id" text of the
    // reply's "agent", or none when the reply has no such text.
    QCoro::Task<std::optional<QString>> install(QString id, CancellationToken cancel = {}) const;

    // PATCH "api/v2/custom-agents/<id>/workflow-marketplace" {"available": available}: whether
    // one of the owner's workers is offered; the reply is not read.
    QCoro::Task<void> setAvailable(bool available, QString workerId, CancellationToken cancel = {}) const;

private:
    APIClient* m_api;
};
