#include "ViewModels/Goals/GoalFailuresModel.h"

#include "Models/Foundation/ErrorText.h"
#include "Models/Text/TextTrim.h"
#include "Net/Http/Outcome.h"
#include "ViewModels/Foundation/ClearSentDraft.h"

#include <algorithm>

GoalFailuresModel::GoalFailuresModel(QString slug, QString goalID, Callback onDecided, GoalFailuresService service,
                                     std::shared_ptr<ProjectGoalsDrafts> drafts, QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_goalID(std::move(goalID))
    , m_onDecided(std::move(onDecided))
    , m_service(service)
    , m_drafts(drafts ? std::move(drafts) : std::make_shared<ProjectGoalsDrafts>())
    , m_load(QStringLiteral("goal failures"))
{
    // A drop from a card of this goal gone since has ended.
    connect(m_drafts.get(), &ProjectGoalsDrafts::changed, this, &GoalFailuresModel::changed);
    // ... and went through: the list this model read before it still offers the step
    // dropped, so it shows nothing until the list has been read again.
    connect(m_drafts.get(), &ProjectGoalsDrafts::goalChanged, this, [this](const QString& goal) {
        if (goal != m_goalID)
            return;
        m_resolutions.clear();
        m_loadNotice.clear();
        Q_EMIT changed();
        auto loading = load(); // runs on by itself, ended with the model
    });
}

GoalFailuresModel::~GoalFailuresModel()
{
    m_lifetime.end();
}

void GoalFailuresModel::setGoalID(QString goalID)
{
    if (m_goalID == goalID)
        return;
    m_goalID = std::move(goalID);
    // What is shown belongs to the other goal.
    m_resolutions.clear();
    m_loadNotice.clear();
    Q_EMIT changed();
    auto loading = load(); // runs on by itself
}

QList<GoalFailureResolution> GoalFailuresModel::openOnes() const
{
    QList<GoalFailureResolution> open;
    for (const GoalFailureResolution& resolution : m_resolutions) {
        if (resolution.isOpen())
            open.append(resolution);
    }
    return open;
}

bool GoalFailuresModel::isShown() const
{
    return !m_loadNotice.isEmpty()
        || std::any_of(m_resolutions.cbegin(), m_resolutions.cend(), [](const auto& r) { return r.isOpen(); });
}

QString GoalFailuresModel::headerText(qsizetype openCount)
{
    if (openCount == 1)
        return QStringLiteral("ONE STEP FAILED");
    return QString::number(openCount) + QStringLiteral(" STEPS FAILED");
}

void GoalFailuresModel::setReason(QString text)
{
    if (form().reason == text)
        return;
    form().reason = std::move(text);
    Q_EMIT changed();
}

bool GoalFailuresModel::canDrop() const
{
    return !busy() && !TextTrim::spacesAndTabs(reason()).isEmpty();
}

void GoalFailuresModel::openForm(const QString& resolutionID)
{
    if (busy() || waivingID() == resolutionID)
        return;
    form().waivingID = resolutionID;
    Q_EMIT changed();
}

void GoalFailuresModel::closeForm()
{
    form().waivingID.clear();
    form().reason.clear();
    Q_EMIT changed();
}

void GoalFailuresModel::adopt(const GoalFailuresResponse& reply, QString errorText)
{
    form().error = std::move(errorText);
    apply(reply);
}

void GoalFailuresModel::apply(const GoalFailuresResponse& reply)
{
    if (reply.unreadable) {
        m_loadNotice = unreadableText;
    } else {
        m_resolutions = reply.resolutions;
        m_loadNotice.clear();
    }
    Q_EMIT changed();
}

QCoro::Task<void> GoalFailuresModel::load()
{
    const LatestWins::Ticket ticket = m_load.begin();
    auto request = m_service.list(m_slug, m_goalID, ticket.token());
    const Outcome<GoalFailuresResponse> listed = co_await attempt(std::move(request));
    if (!ticket.isCurrent() || !listed)
        co_return; // superseded, or a failed load: nothing to show for it
    apply(*listed);
}

QCoro::Task<void> GoalFailuresModel::waive(GoalFailureResolution resolution)
{
    if (busy())
        co_return;
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const Lifetime::Watch watch = m_lifetime.watch();
    // Copies: the drafts and the host outlive the card; the host hears of a drop that went
    // through also when the card has gone.
    const std::shared_ptr<ProjectGoalsDrafts> drafts = m_drafts;
    const Callback onDecided = m_onDecided;
    const QString slug = m_slug;
    const QString goalID = m_goalID;
    const QString reason = form().reason;
    drafts->failures(goalID).busy = true;
    drafts->failures(goalID).error.clear();
    Q_EMIT changed();
    auto posting = m_service.waive(slug, goalID, resolution.failedChildGoalID, reason);
    const Outcome<void> dropped = co_await attempt(std::move(posting));
    const bool sameGoal = watch && m_goalID == goalID;
    if (dropped) {
        // A reason typed on while the drop ran was never sent: the form stays open on it.
        GoalFailuresDraft& draft = drafts->failures(goalID);
        if (clearSentDraft(draft.reason, reason))
            draft.waivingID.clear();
    }
    if (dropped && sameGoal) {
        Q_EMIT changed();
        const LatestWins::Ticket ticket = m_load.begin();
        auto reloading = m_service.list(slug, goalID, ticket.token());
        const Outcome<GoalFailuresResponse> listed = co_await attempt(std::move(reloading));
        if (ticket.isCurrent() && !listed.cancelled()) {
            if (listed && !listed->unreadable) {
                apply(*listed);
            } else {
                // The list could not be read again: the other failed steps stay, without
                // the one just dropped.
                m_resolutions.removeIf([&](const GoalFailureResolution& r) { return r.id == resolution.id; });
                m_loadNotice = listed ? unreadableText : reloadFailedText;
                Q_EMIT changed();
            }
        }
    } else if (dropped.failed()) {
        const QString text = ErrorText::message(dropped.failure);
        drafts->failures(goalID).error = text.isEmpty() ? dropFailedText : text;
    }
    if (dropped && onDecided)
        co_await onDecided();
    drafts->failures(goalID).busy = false;
    if (watch)
        Q_EMIT changed();
    else
        drafts->ended(goalID, bool(dropped));
}
