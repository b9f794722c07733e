/*
 * Turns the replies held by one RemoteSection into what a panel shows. Both load() and a change of
 * period go through the section, whose change callback runs spendChanged(): it recomputes the
 * totals and the short list from a taken reply and then emits changed(). Content, error text and
 * sign-in state are not stored but worked out from the section at each call.
 */
#include "ViewModels/Schedule/AgentSpendModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Billing/TokenDisplay.h"
#include "Models/Text/OutsideName.h"

#include <algorithm>
#include <limits>

AgentSpendModel::AgentSpendModel(QString agentID, QString agentName, Services services, QObject* parent)
    : QObject(parent)
    , m_agentID(std::move(agentID))
    , m_agentName(std::move(agentName))
    , m_service(std::move(services.schedule))
{
}

AgentSpendModel::~AgentSpendModel()
{
    // Runs before any member is destroyed, so the lifetime ends while the fields still exist.
    m_lifetime.end();
}

AgentSpendModel::Content AgentSpendModel::content() const
{
    if (needsLogin())
        return Content::SignIn;
    // Tested before loading, so rows already held stay on show while another period is read.
    if (usage() && !usage()->byModel.isEmpty())
        return Content::Rows;
    if (isLoading())
        return Content::Loading;
    return Content::Empty;
}

bool AgentSpendModel::isLoading() const
{
    // Before the first load the section is neither loaded nor failed, and that counts as loading
    // too.
    return m_spend.loading() || (!m_spend.loaded() && !m_spend.failed());
}

QString AgentSpendModel::errorText() const
{
    if (m_spend.loading() || needsLogin())
        return QString();
    return m_spend.failure();
}

bool AgentSpendModel::needsLogin() const
{
    // False while a load runs, even after a 401, so a retry shows the kept rows or the spinner.
    return !m_spend.loading() && m_spend.failed() && isUnauthorized(m_spend.failureCause());
}

void AgentSpendModel::spendChanged()
{
    // A reply was taken: the section tells of nothing else while it neither loads nor failed.
    if (m_spend.value() && !m_spend.loading() && !m_spend.failed())
        summarise(*m_spend.value());
    // Sent after the sums, so a listener reads totals that match the reply.
    Q_EMIT changed();
}

void AgentSpendModel::summarise(const LlmUsageResponse& usage)
{
    // Starts from zero because each reply replaces the one before it.
    m_totalCostUsd = 0;
    m_totalCalls = 0;
    for (const LlmUsageModelRow& row : usage.byModel) {
        m_totalCostUsd += row.estimatedCostUsd;
        // Counts from outside may be anything: the sum stops at the largest one.
        if (__builtin_add_overflow(m_totalCalls, row.calls, &m_totalCalls))
            m_totalCalls = row.calls < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    }
    m_listed = listed(usage.byModel);
}

qsizetype AgentSpendModel::modelCount() const
{
    return usage() ? usage()->byModel.size() : 0;
}

QString AgentSpendModel::totalsLine() const
{
    return QStringLiteral("%1 model calls across %2 models").arg(totalCalls()).arg(modelCount());
}

QList<LlmUsageModelRow> AgentSpendModel::listed(const QList<LlmUsageModelRow>& rows)
{
    // The sort needs a copy, since the reply's own rows keep the service's order.
    QList<LlmUsageModelRow> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(), [](const LlmUsageModelRow& a, const LlmUsageModelRow& b) {
        return a.estimatedCostUsd > b.estimatedCostUsd;
    });
    if (sorted.size() > listedRows)
        sorted.resize(listedRows);
    return sorted;
}

QString AgentSpendModel::emptyText() const
{
    return OutsideName::inText(m_agentName) + QStringLiteral(" has not spent anything in this window.");
}

QString AgentSpendModel::amount(double usd)
{
    // For example, 0.70 dollars times 2000 gives 1400 tokens.
    return TokenDisplay::format(usd * tokensPerDollar);
}

void AgentSpendModel::setPeriod(const QString& period)
{
    if (period == m_period || !periods.contains(period))
        return;
    // Set before load(), whose request reads m_period.
    m_period = period;
    auto loading = load();
}

QCoro::Task<void> AgentSpendModel::load()
{
    // A superseded or cancelled load leaves everything to the one that replaced it.
    co_await m_spend.load([this](CancellationToken cancel) { return m_service.usage(m_agentID, m_period, std::move(cancel)); });
}

void AgentSpendModel::leave()
{
    m_spend.cancel();
}
