#include "ViewModels/Goals/GoalFailuresModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Foundation/FeatureLogging.h"
#include "Models/Text/TextTrim.h"
#include "ViewModels/Foundation/ClearSentDraft.h"

#include <algorithm>

GoalFailuresModel::GoalFailuresModel(QString slug, QString goalID, Callback onDecided, GoalFailuresService service,
                                     QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_goalID(std::move(goalID))
    , m_onDecided(std::move(onDecided))
    , m_service(service)
    , m_load(QStringLiteral("goal failures"))
{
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
    const QString slug = m_slug;
    const QString goalID = m_goalID;
    const QString reason = form().reason;
    m_forms[goalID].busy = true;
    m_forms[goalID].error.clear();
    Q_EMIT changed();
    auto posting = m_service.waive(slug, goalID, resolution.failedChildGoalID, reason);
    const Outcome<void> dropped = co_await attempt(std::move(posting));
    if (!FeatureLogging::stillThere(watch, dropped, orvaneGoals(), u"dropping a failed step"))
        co_return; // the model went with its project's screen
    // What the drop changes belongs to its goal; another goal shown meanwhile keeps its own.
    Form& sent = m_forms[goalID];
    if (dropped) {
        // A reason typed on while the drop ran was never sent: the form stays open on it.
        if (clearSentDraft(sent.reason, reason))
            sent.waivingID.clear();
    }
    if (dropped && m_goalID == goalID) {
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
        if (!watch)
            co_return;
    } else if (dropped.failed()) {
        const QString text = ErrorText::message(dropped.failure);
        sent.error = text.isEmpty() ? dropFailedText : text;
    }
    // A copy: the host's reload may outlast this model. Named apart from the wait, as GCC 12
    // destroys a conditional's temporary twice beside a co_await.
    Callback onDecided;
    if (dropped)
        onDecided = m_onDecided;
    if (onDecided)
        co_await onDecided();
    if (!watch)
        co_return;
    sent.busy = false;
    Q_EMIT changed();
}
