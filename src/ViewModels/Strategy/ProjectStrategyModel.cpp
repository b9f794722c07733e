/*
 * Runs the Strategy tab's reads and answers as coroutines over one RemoteSection, which holds the
 * strategy and the state of its latest read. Reads go through load() and can be dropped at any
 * time; answers go through answer(), one at a time, and put their reply into the same section with
 * adopt(). Each coroutine takes a Lifetime watch before it suspends and checks it before touching
 * members again, because the model can be destroyed meanwhile. Views read the state back through
 * the getters after stateChanged or statusChanged.
 */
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
    // The lifetime ends before the read is cancelled, so a load() resumed by the cancel finds its
    // watch over and emits nothing.
    m_lifetime.end();
    m_strategy.cancel();
}

QString ProjectStrategyModel::errorText() const
{
    // An answer's failure comes first, so it shows even while a read runs or a sign-in is needed.
    if (!m_answerError.isEmpty())
        return m_answerError;
    if (m_strategy.loading() || needsLogin())
        return QString();
    return m_strategy.failure();
}

bool ProjectStrategyModel::needsLogin() const
{
    return !m_strategy.loading() && m_strategy.failed() && isUnauthorized(m_strategy.failureCause());
}

void ProjectStrategyModel::appear()
{
    // A QCoro task starts at once and keeps running when its handle is destroyed, so nothing has
    // to await it here.
    auto loading = load();
}

void ProjectStrategyModel::disappear()
{
    if (!m_strategy.loading())
        return;
    m_strategy.cancel();
    Q_EMIT statusChanged();
}

QCoro::Task<void> ProjectStrategyModel::load()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // Copied before the read, since state() returns a reference to the value the read replaces.
    const std::optional<ProjectStrategyState> before = state();
    // Superseded (a newer read, an answer's reply), dropped with the tab, or the model gone:
    // the section changes nothing.
    const ReadEnding read = co_await m_strategy.load(
        [this](CancellationToken cancel) { return m_service.state(m_slug, std::move(cancel)); });
    if (watch && read == ReadEnding::Taken && state() != before)
        Q_EMIT stateChanged();
}

QCoro::Task<void> ProjectStrategyModel::accept(const ProjectStrategyProposal& proposal)
{
    // The id is copied into answer()'s own parameter, so the caller's proposal need not outlive
    // this call.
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
    // Lives in the coroutine frame, so the project's work is held until answer() returns by
    // whichever path.
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    m_busy = word;
    m_answerError.clear();
    Q_EMIT statusChanged();
    const Outcome<ProjectStrategyState> reply = co_await attempt(send(word, proposalId));
    if (!FeatureLogging::stillThere(watch, reply, orvaneStrategy(), u"answering a strategy proposal"))
        co_return;
    // Cleared before the signals below, so a listener can already send the next answer.
    m_busy.clear();
    if (reply) {
        // The answer's strategy is newer than any read still on its way.
        const bool differs = state() != *reply;
        // The comparison above has to come first, as this overwrites state(). The model may be
        // gone once it returns, hence the second look at the watch.
        m_strategy.adopt(*reply);
        if (!watch)
            co_return;
        if (differs)
            Q_EMIT stateChanged();
    } else {
        m_answerError = userFacingMessage(reply.failure, fallback).value_or(QString());
    }
    Q_EMIT statusChanged();
}

QCoro::Task<ProjectStrategyState> ProjectStrategyModel::send(const QString& word, const QString& proposalId) const
{
    if (word == QLatin1String("accept"))
        return m_service.accept(m_slug, proposalId);
    return m_service.dismiss(m_slug, proposalId);
}
