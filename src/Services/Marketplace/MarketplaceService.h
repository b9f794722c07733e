#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Marketplace/MarketplaceDetail.h"
#include "Models/Marketplace/MarketplaceSummaryWorker.h"
#include "Models/Marketplace/MarketplaceWorker.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The storefront of ready-made employees under "api/v2/marketplace", and hiring one into the
// account ("api/v2/custom-agents/<id>/clone"). Holds the client only; failures are the
// client's APIError unchanged, but for a hire the account already has.
class MarketplaceService {
public:
    explicit MarketplaceService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    // GET "api/v2/marketplace?summary=1": every listed employee, in the reply's order. One
    // record that cannot be read fails the whole reply.
    QCoro::Task<QList<MarketplaceSummaryWorker>> summary(CancellationToken cancel = {}) const;

    // GET "api/v2/marketplace?ids=a,b,c": the full records of those employees, in the
    // reply's order (which may leave some out). An empty list asks nothing.
    QCoro::Task<QList<MarketplaceWorker>> page(QStringList ids, CancellationToken cancel = {}) const;

    // GET "api/v2/marketplace/<id>": what hiring it brings, read from the reply's "agent"
    // object, else from the reply itself, else from nothing.
    QCoro::Task<MarketplaceDetail> detail(QString id, CancellationToken cancel = {}) const;

    // POST "api/v2/custom-agents/<id>/clone" with {"trigger_type": "manual", "intent":
    // "hire"} and each slug that is given and not empty. The identifier of the employee that
    // now stands in the account: the reply's "id" text (empty when it has none), or the one the
    // account already had when the service says it was hired before.
    QCoro::Task<QString> hire(QString id, std::optional<QString> teamSlug, std::optional<QString> projectSlug,
                              CancellationToken cancel = {}) const;

    // The body of a hire.
    static JSONObject hireBody(const std::optional<QString>& teamSlug, const std::optional<QString>& projectSlug);
    // The employee's identifier in a hire's reply: its "id" text, else empty.
    static QString hiredId(const QByteArray& reply);

private:
    APIClient* m_api;
};
