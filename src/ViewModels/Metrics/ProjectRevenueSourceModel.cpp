/*
 * Holds what is typed into the sheet and runs one connect at a time. Setters store a differing
 * value and emit changed(); connectAccount() sends the values, hands the reply to the saved
 * callback, then updates the sheet if the model still exists. release() and connectAccount() share
 * the deletion: whichever finds no connect running schedules it.
 */
#include "ViewModels/Metrics/ProjectRevenueSourceModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Config.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Text/TextTrim.h"
#include "Services/Metrics/ProjectRevenueProviders.h"

// m_provider reads m_connected because connectedProvider has already been moved from; this relies
// on m_connected being declared before m_provider.
ProjectRevenueSourceModel::ProjectRevenueSourceModel(QString slug, QString connectedProvider, Services services,
                                                     Saved onSaved, QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_connected(std::move(connectedProvider))
    , m_service(std::move(services.metrics))
    , m_onSaved(std::move(onSaved))
    , m_provider(m_connected.isEmpty() ? QStringLiteral("paddle") : m_connected)
{
}

ProjectRevenueSourceModel::~ProjectRevenueSourceModel()
{
    // Turns the watch of a suspended connectAccount() false, so it stops before touching members.
    m_lifetime.end();
}

QString ProjectRevenueSourceModel::title() const
{
    if (m_connected.isEmpty())
        return QStringLiteral("Connect your payment account");
    return QStringLiteral("Reconnect the payment account");
}

QString ProjectRevenueSourceModel::explanation()
{
    return QStringLiteral("Revenue is read from YOUR merchant account. ") + Config::serviceName
        + QStringLiteral(" never holds this money.");
}

const QStringList& ProjectRevenueSourceModel::providers() const
{
    return ProjectRevenueProviders::all();
}

QString ProjectRevenueSourceModel::providerLabel(const QString& key)
{
    return ProjectRevenueProviders::label(key);
}

QString ProjectRevenueSourceModel::keyPlaceholder() const
{
    return ProjectRevenueProviders::keyPlaceholder(m_provider);
}

bool ProjectRevenueSourceModel::canConnect() const
{
    return !m_busy && !TextTrim::isBlank(m_apiKey);
}

void ProjectRevenueSourceModel::setProvider(const QString& provider)
{
    if (provider == m_provider)
        return;
    m_provider = provider;
    Q_EMIT changed();
}

void ProjectRevenueSourceModel::setApiKey(const QString& key)
{
    if (key == m_apiKey)
        return;
    m_apiKey = key;
    Q_EMIT changed();
}

void ProjectRevenueSourceModel::setProductID(const QString& id)
{
    if (id == m_productID)
        return;
    m_productID = id;
    Q_EMIT changed();
}

QCoro::Task<void> ProjectRevenueSourceModel::connectAccount()
{
    if (!canConnect())
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    // A copy in the coroutine frame, since m_onSaved goes with the model while the callback must
    // still run.
    const Saved onSaved = m_onSaved;
    // Set before the first suspension, so canConnect() turns away a second call meanwhile.
    m_busy = true;
    Q_EMIT changed();
    const Outcome<std::optional<ProjectMetricsView>> reply = co_await attempt(
        m_service.connectRevenueSource(m_slug, m_provider, m_apiKey.trimmed(), m_productID.trimmed()));
    // Stays ahead of the watch check: the result is delivered even after the model is destroyed.
    if (reply && onSaved)
        onSaved(*reply);
    if (!watch)
        co_return;
    m_busy = false;
    if (reply) {
        m_apiKey.clear();
        Q_EMIT changed();
        Q_EMIT finished();
    } else if (const std::optional<QString> text = userFacingMessage(reply.failure, failureText)) {
        m_error = *text;
        Q_EMIT changed();
    } else {
        // No text to show, but busy has dropped, so the sheet must still refresh.
        Q_EMIT changed();
    }
    if (m_released)
        deleteLater();
}

void ProjectRevenueSourceModel::release()
{
    m_released = true;
    m_apiKey.clear();
    Q_EMIT changed();
    // While busy, deletion is left to the end of connectAccount(), which reads m_released.
    if (!m_busy)
        deleteLater();
}
