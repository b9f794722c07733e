/*
 * Holds the goals a project suggests and carries out the owner's decision on one of them. accept()
 * and dismiss() only pack their request into a function; decide() runs it and, on success, reads
 * the list again and then tells the host. The list lives in m_proposals, while the drafts, the
 * busy mark and the lines of trouble are kept beside it. The busy mark covers the whole list, so
 * one decision runs at a time.
 */
#include "ViewModels/Goals/GoalProposalsModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Foundation/FeatureLogging.h"

GoalProposalsModel::GoalProposalsModel(QString slug, Callback onDecided, GoalProposalService service,
                                       QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_onDecided(std::move(onDecided))
    , m_service(service)
{
}

GoalProposalsModel::~GoalProposalsModel()
{
    m_lifetime.end();
}

QList<GoalProposal> GoalProposalsModel::pendingOnes() const
{
    return state() ? state()->pendingOnes() : QList<GoalProposal>();
}

QString GoalProposalsModel::headerText(qsizetype pendingCount)
{
    if (pendingCount == 1)
        return QStringLiteral("THE PROJECT SUGGESTS A GOAL");
    return QStringLiteral("THE PROJECT SUGGESTS ") + QString::number(pendingCount) + QStringLiteral(" GOALS");
}

QString GoalProposalsModel::kindText(const QString& kind)
{
    if (kind == QLatin1String("until_target"))
        return QStringLiteral("runs until the number is reached");
    if (kind == QLatin1String("recurring"))
        return QStringLiteral("repeats");
    // Any other kind, an empty or unknown one included, reads as a single result.
    return QStringLiteral("one result");
}

QString GoalProposalsModel::metricText(const GoalProposal& proposal)
{
    if (!proposal.metricHint || !proposal.metricHint->metricKey || proposal.metricHint->metricKey->isEmpty())
        return {};
    return QStringLiteral("\u00b7 measured by ") + *proposal.metricHint->metricKey;
}

void GoalProposalsModel::setDraft(const QString& proposalID, const QString& text)
{
    QHash<QString, QString>& drafts = m_wording;
    // An absent draft also reads as empty, so contains() lets an emptied field be stored as a
    // draft of its own.
    if (drafts.value(proposalID) == text && drafts.contains(proposalID))
        return;
    drafts.insert(proposalID, text);
    Q_EMIT changed();
}

void GoalProposalsModel::adopt(GoalProposalsState state)
{
    m_reloadNotice.clear();
    m_proposals.adopt(std::move(state));
}

QCoro::Task<GoalProposalsState> GoalProposalsModel::read(CancellationToken cancel) const
{
    return m_service.proposals(m_slug, std::move(cancel));
}

QCoro::Task<void> GoalProposalsModel::load()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const ReadEnding read = co_await m_proposals.load([this](CancellationToken cancel) { return this->read(cancel); });
    // The watch comes first because the members may be gone after the wait. A read that ended in
    // any way but Taken leaves the notice standing.
    if (watch && read == ReadEnding::Taken && !m_reloadNotice.isEmpty()) {
        m_reloadNotice.clear();
        Q_EMIT changed();
    }
}

QCoro::Task<void> GoalProposalsModel::accept(GoalProposal proposal)
{
    const QString objective = draft(proposal.id);
    // The request captures copies, not the model or the proposal: accept() is no coroutine, so its
    // parameter is gone once it returns, while decide() may still be waiting.
    return decide(
        proposal.id, true,
        [service = m_service, slug = m_slug, id = proposal.id, objective](CancellationToken token) {
            return service.accept(slug, id, objective, std::move(token));
        },
        startFailedText);
}

QCoro::Task<void> GoalProposalsModel::dismiss(GoalProposal proposal)
{
    return decide(
        proposal.id, false,
        [service = m_service, slug = m_slug, id = proposal.id](CancellationToken token) {
            return service.dismiss(slug, id, std::move(token));
        },
        dismissFailedText);
}

QCoro::Task<void> GoalProposalsModel::decide(QString proposalID, bool starting, Send send, QString fallback)
{
    if (isBusy())
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    // A copy: the host hears of a decision that went through also when the card has gone.
    const Callback onDecided = m_onDecided;
    m_busyID = proposalID;
    m_starting = starting;
    m_errorText.clear();
    Q_EMIT changed();
    auto sending = send(m_lifetime.token());
    const Outcome<void> sent = co_await attempt(std::move(sending));
    if (!FeatureLogging::stillThere(watch, sent, orvaneGoals(), starting ? u"starting a suggested goal" : u"dismissing a suggested goal"))
        co_return;
    if (sent.failed()) {
        const QString text = ErrorText::message(sent.failure);
        m_errorText = text.isEmpty() ? fallback : text;
    }
    // The watch guards the members only: onDecided still runs when the model went during the
    // reload, and the watch is checked again after it.
    if (sent) {
        // The list stays through a failed reload: the others stay on offer.
        const ReadEnding reloaded = co_await m_proposals.load(
            [this](CancellationToken cancel) { return read(cancel); }, Section::OnRefusal::Keep);
        if (watch && reloaded == ReadEnding::Taken) {
            m_reloadNotice.clear();
        } else if (watch && reloaded == ReadEnding::Failed && state()) {
            // The decided one is gone either way.
            m_proposals.update([&](GoalProposalsState& shown) {
                shown.proposals.removeIf([&](const GoalProposal& p) { return p.id == proposalID; });
            });
            // With three suggestions shown and one decided, the other two stay under this notice.
            // The changed() at the end comes after it is set and so announces it.
            m_reloadNotice = reloadFailedText;
        }
        if (onDecided)
            co_await onDecided();
        if (!watch)
            co_return;
    }
    // Cleared last, so the card stays busy through the reload and the host's own work. A failed
    // request comes here too, with its error text set, and frees the card for another try.
    m_busyID.clear();
    Q_EMIT changed();
}
