#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Settings/PlanOption.h"
#include "Models/Settings/UserPlanResponse.h"
#include "Services/Settings/GovernanceService.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <optional>

// The user's plan as the billing page shows it: the plan, the usage of the current period and
// the plans on offer, read once. Once a plan is held it is never asked for again while the
// model lives; a failed read (of any kind, cancellation included) leaves no plan and no text,
// and the next load() asks again. A load() made while one runs waits for it instead of
// asking a second time, so a late failure can never take away a plan a success stored.
// Main thread.
class PlanSettingsModel : public QObject {
    Q_OBJECT
public:
    struct Services {
        GovernanceService governance;
    };

    explicit PlanSettingsModel(Services services, QObject* parent = nullptr);
    ~PlanSettingsModel() override;

    const std::optional<UserPlanResponse>& plan() const { return m_plan; }
    bool isLoading() const { return m_isLoading; }

    // The reply's plans without the one whose key is exactly "scale" (plans without a key
    // stay), in the reply's order; empty without a plan or a list.
    QList<PlanOption> options() const;

    // Reads the plan unless one is held; joins a read already running. Never throws.
    QCoro::Task<void> load();

Q_SIGNALS:
    void planChanged();
    void loadingChanged();

private:
    void setLoading(bool loading);

    std::optional<UserPlanResponse> m_plan;
    bool m_isLoading = false;
    GovernanceService m_service;
    Lifetime m_lifetime;
};
