/*
 * Fetches the user's plan and keeps the reply in m_plan, from which options() picks the plans to
 * show. load() returns at once with a plan held, waits on loadingChanged during a running read,
 * and otherwise sends the request itself.
 */
#include "ViewModels/Settings/PlanSettingsModel.h"

#include "Core/Foundation/Outcome.h"
#include "Net/Http/NextEmission.h"
PlanSettingsModel::PlanSettingsModel(Services services, QObject* parent)
    : QObject(parent)
    , m_service(services.governance)
{
}

PlanSettingsModel::~PlanSettingsModel()
{
    m_lifetime.end();
}

QList<PlanOption> PlanSettingsModel::options() const
{
    QList<PlanOption> out;
    if (!m_plan || !m_plan->plans)
        return out;
    for (const PlanOption& option : *m_plan->plans)
        if (option.key != QLatin1String("scale"))
            out.append(option);
    return out;
}

QCoro::Task<void> PlanSettingsModel::load()
{
    if (m_plan)
        co_return;
    if (m_isLoading) {
        // The running read says how it went; this call adds no request of its own.
        const bool here = co_await nextEmission(this, &PlanSettingsModel::loadingChanged);
        Q_UNUSED(here);
        co_return;
    }
    const Lifetime::Watch watch = m_lifetime.watch();
    setLoading(true);
    const Outcome<UserPlanResponse> reply = co_await attempt(m_service.plan(m_lifetime.token()));
    if (!watch)
        co_return;
    if (reply) {
        // Stored before setLoading(false), whose signal wakes the waiting load() calls, so they
        // return with the plan already in place.
        m_plan = *reply;
        Q_EMIT planChanged();
    }
    setLoading(false);
}

void PlanSettingsModel::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT loadingChanged();
}
