#include "ViewModels/Goals/GoalStaffingModel.h"

#include "Models/Foundation/ErrorText.h"
#include "Net/Http/Outcome.h"
#include "ViewModels/Foundation/ClearSentDraft.h"

GoalStaffingModel::GoalStaffingModel(QString slug, QString goalID, Callback onDecided, GoalStaffingService service,
                                     std::shared_ptr<ProjectGoalsDrafts> drafts, QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_goalID(std::move(goalID))
    , m_onDecided(std::move(onDecided))
    , m_service(service)
    , m_drafts(drafts ? std::move(drafts) : std::make_shared<ProjectGoalsDrafts>())
{
    // A choice made by a card of this goal gone since has ended.
    connect(m_drafts.get(), &ProjectGoalsDrafts::changed, this, &GoalStaffingModel::changed);
    // ... and went through: what this model read before it is stale, and offers nothing
    // until it has been read again.
    connect(m_drafts.get(), &ProjectGoalsDrafts::goalChanged, this, [this](const QString& goal) {
        if (goal != m_goalID)
            return;
        m_state.reset();
        m_reloadFailed = false;
        Q_EMIT changed();
        auto loading = reload(); // runs on by itself, ended with the model
    });
}

GoalStaffingModel::~GoalStaffingModel()
{
    m_lifetime.end();
}

bool GoalStaffingModel::isShown() const
{
    return m_reloadFailed || (m_state && m_state->hasAnyDoor());
}

bool GoalStaffingModel::canHire() const
{
    return busy().isEmpty() && m_state && m_state->candidate && m_state->candidate->ready;
}

bool GoalStaffingModel::overCandidate() const
{
    return m_state && m_state->candidate && m_state->candidate->listingID == form().listingId;
}

bool GoalStaffingModel::takeOverCandidate()
{
    if (overCandidate())
        return true;
    if (!m_state || !m_state->candidate)
        return false;
    GoalStaffingDraft& draft = form();
    draft.listingId = m_state->candidate->listingID;
    draft.dismissOpen = false;
    draft.note.clear();
    return true;
}

void GoalStaffingModel::setNote(QString note)
{
    if (this->note() == note || !takeOverCandidate())
        return;
    form().note = std::move(note);
    Q_EMIT changed();
}

void GoalStaffingModel::openDismiss()
{
    if (!busy().isEmpty() || showDismiss() || !takeOverCandidate())
        return;
    form().dismissOpen = true;
    Q_EMIT changed();
}

void GoalStaffingModel::cancelDismiss()
{
    form().dismissOpen = false;
    form().note.clear();
    Q_EMIT changed();
}

void GoalStaffingModel::setBrief(QString brief)
{
    if (form().brief == brief)
        return;
    form().brief = std::move(brief);
    Q_EMIT changed();
}

void GoalStaffingModel::toggleBrief()
{
    form().briefOpen = !form().briefOpen;
    Q_EMIT changed();
}

void GoalStaffingModel::adopt(GoalStaffingState state)
{
    m_state = std::move(state);
    m_reloadFailed = false;
    Q_EMIT changed();
}

QCoro::Task<void> GoalStaffingModel::load()
{
    const LatestWins::Ticket ticket = m_load.begin();
    auto request = m_service.state(m_slug, m_goalID, ticket.token());
    Outcome<GoalStaffingState> read = co_await attempt(std::move(request));
    if (!ticket.isCurrent())
        co_return; // superseded, or the card has gone
    if (read) {
        m_state = std::move(*read);
        m_reloadFailed = false;
    } else if (!read.cancelled()) {
        m_state.reset();
    }
    Q_EMIT changed();
}

QCoro::Task<void> GoalStaffingModel::reload()
{
    const LatestWins::Ticket ticket = m_load.begin();
    auto request = m_service.state(m_slug, m_goalID, ticket.token());
    Outcome<GoalStaffingState> read = co_await attempt(std::move(request));
    if (!ticket.isCurrent())
        co_return;
    if (read) {
        m_state = std::move(*read);
        m_reloadFailed = false;
    } else {
        // What was shown is no longer true; a cancelled read says nothing either.
        m_state.reset();
        m_reloadFailed = read.failed();
    }
    Q_EMIT changed();
}

QCoro::Task<void> GoalStaffingModel::choose(QString key, QString fallback, Send send,
                                            std::function<void(GoalStaffingDraft&)> done,
                                            std::function<QCoro::Task<void>()> succeeded)
{
    if (!busy().isEmpty())
        co_return;
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const Lifetime::Watch watch = m_lifetime.watch();
    // Copies: the drafts, the goal and the host outlive the card, which may go while the
    // choice runs; a choice that went through still ends in the draft and tells the host.
    const std::shared_ptr<ProjectGoalsDrafts> drafts = m_drafts;
    const QString goal = m_goalID;
    const Callback onDecided = m_onDecided;
    drafts->staffing(goal).busy = key;
    drafts->staffing(goal).error.clear();
    Q_EMIT changed();
    const Outcome<void> sent = co_await attempt(send());
    if (sent) {
        if (done)
            done(drafts->staffing(goal));
        if (watch)
            co_await succeeded();
        if (onDecided)
            co_await onDecided();
    } else if (sent.failed()) {
        const QString text = ErrorText::message(sent.failure);
        drafts->staffing(goal).error = text.isEmpty() ? fallback : text;
    }
    drafts->staffing(goal).busy.clear();
    if (watch)
        Q_EMIT changed();
    else
        drafts->ended(goal, bool(sent));
}

namespace {

QCoro::Task<void> nothing()
{
    co_return;
}

} // namespace

QCoro::Task<void> GoalStaffingModel::hire()
{
    if (!canHire())
        return nothing();
    const GoalStaffingService service = m_service;
    return choose(
        QStringLiteral("hire"), hireFailedText,
        [service, slug = m_slug, goal = m_goalID, listing = m_state->candidate->listingID] {
            return service.hire(slug, goal, listing);
        },
        {}, [this]() -> QCoro::Task<void> {
            m_state.reset();
            Q_EMIT changed();
            co_return;
        });
}

QCoro::Task<void> GoalStaffingModel::hirePlaybook()
{
    if (!m_state || !m_state->hasPlaybookDoor())
        return nothing();
    const GoalStaffingService service = m_service;
    return choose(
        QStringLiteral("playbook"), playbookFailedText,
        [service, slug = m_slug, goal = m_goalID, key = m_state->playbookOffer->key] {
            return service.hirePlaybook(slug, goal, key);
        },
        {}, [this]() -> QCoro::Task<void> {
            m_state.reset();
            Q_EMIT changed();
            co_return;
        });
}

QCoro::Task<void> GoalStaffingModel::build()
{
    if (!m_state || !m_state->hasBuildDoor())
        return nothing();
    const GoalStaffingService service = m_service;
    // Closing the editor keeps the typed brief, but only an open editor sends it.
    const QString brief = showBrief() ? this->brief() : QString();
    return choose(
        QStringLiteral("build"), buildFailedText,
        [service, slug = m_slug, goal = m_goalID, brief] { return service.build(slug, goal, brief); }, {},
        [this]() -> QCoro::Task<void> {
            m_state.reset();
            Q_EMIT changed();
            co_return;
        });
}

QCoro::Task<void> GoalStaffingModel::dismiss()
{
    if (!m_state || !m_state->candidate)
        return nothing();
    const GoalStaffingService service = m_service;
    const QString note = this->note();
    return choose(
        QStringLiteral("dismiss"), dismissFailedText,
        [service, slug = m_slug, goal = m_goalID, listing = m_state->candidate->listingID, note] {
            return service.dismiss(slug, goal, listing, QString(), note);
        },
        // A note typed on while the dismissal ran was never sent: the form stays open on it.
        [note](GoalStaffingDraft& form) {
            if (clearSentDraft(form.note, note))
                form.dismissOpen = false;
        },
        [this]() -> QCoro::Task<void> {
            Q_EMIT changed();
            co_await reload();
        });
}
