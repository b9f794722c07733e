#include "ViewModels/Strategy/ProjectStrategyModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/FeatureLogging.h"
#include "ViewModels/Foundation/WorkInFlight.h"
#include "ViewModels/Strategy/StrategyTexts.h"

ProjectStrategyModel::ProjectStrategyModel(QString slug, Services services, QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_service(std::move(services.strategy))
{
}

ProjectStrategyModel::~ProjectStrategyModel()
{
    m_lifetime.end();
    m_load.cancel();
}

void ProjectStrategyModel::appear()
{
    auto loading = load();
}

void ProjectStrategyModel::disappear()
{
    if (!m_load.isRunning())
        return;
    m_load.cancel();
    m_loading = false;
    Q_EMIT statusChanged();
}

QCoro::Task<void> ProjectStrategyModel::load()
{
    const LatestWins::Ticket ticket = m_load.begin();
    m_loading = true;
    m_errorText.clear();
    m_needsLogin = false;
    Q_EMIT statusChanged();
    const Outcome<ProjectStrategyState> reply = co_await attempt(m_service.state(m_slug, ticket.token()));
    // Superseded (a newer read, an answer's reply), dropped with the tab, or the model gone.
    if (!ticket.isCurrent())
        co_return;
    m_load.cancel();
    m_loading = false;
    if (reply) {
        adopt(*reply);
    } else if (isUnauthorized(reply.failure)) {
        m_needsLogin = true;
    } else if (!reply.cancelled()) {
        m_errorText = userFacingMessage(reply.failure, StrategyTexts::loadFallback).value_or(QString());
    }
    Q_EMIT statusChanged();
}

QCoro::Task<void> ProjectStrategyModel::accept(const ProjectStrategyProposal& proposal)
{
    return answer(QStringLiteral("accept"), proposal.id, StrategyTexts::acceptFallback);
}

QCoro::Task<void> ProjectStrategyModel::dismiss(const ProjectStrategyProposal& proposal)
{
    return answer(QStringLiteral("dismiss"), proposal.id, StrategyTexts::dismissFallback);
}

QCoro::Task<void> ProjectStrategyModel::answer(QString word, QString proposalId, QString fallback)
{
    if (!m_busy.isEmpty())
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    m_busy = word;
    m_errorText.clear();
    Q_EMIT statusChanged();
    const Outcome<ProjectStrategyState> reply = co_await attempt(send(word, proposalId));
    if (!FeatureLogging::stillThere(watch, reply, orvaneStrategy(), u"answering a strategy proposal"))
        co_return;
    m_busy.clear();
    if (reply) {
        // The answer's strategy is newer than any read still on its way.
        if (m_load.isRunning()) {
            m_load.cancel();
            m_loading = false;
        }
        adopt(*reply);
    } else {
        m_errorText = userFacingMessage(reply.failure, fallback).value_or(QString());
    }
    Q_EMIT statusChanged();
}

QCoro::Task<ProjectStrategyState> ProjectStrategyModel::send(const QString& word, const QString& proposalId) const
{
    if (word == QLatin1String("accept"))
        return m_service.accept(m_slug, proposalId);
    return m_service.dismiss(m_slug, proposalId);
}

void ProjectStrategyModel::adopt(ProjectStrategyState state)
{
    if (m_state == state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}
