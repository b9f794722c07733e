#include "ViewModels/Goals/GoalStaffingModel.h"

#include "Models/Foundation/ErrorText.h"
#include "Net/Http/Outcome.h"

GoalStaffingModel::GoalStaffingModel(QString slug, QString goalID, Callback onDecided, GoalStaffingService service,
                                     QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_goalID(std::move(goalID))
    , m_onDecided(std::move(onDecided))
    , m_service(service)
{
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
    return m_busy.isEmpty() && m_state && m_state->candidate && m_state->candidate->ready;
}

void GoalStaffingModel::setNote(QString note)
{
    if (m_note == note)
        return;
    m_note = std::move(note);
    Q_EMIT changed();
}

void GoalStaffingModel::openDismiss()
{
    if (!m_busy.isEmpty() || m_showDismiss)
        return;
    m_showDismiss = true;
    Q_EMIT changed();
}

void GoalStaffingModel::cancelDismiss()
{
    m_showDismiss = false;
    m_note.clear();
    Q_EMIT changed();
}

void GoalStaffingModel::setBrief(QString brief)
{
    if (m_brief == brief)
        return;
    m_brief = std::move(brief);
    Q_EMIT changed();
}

void GoalStaffingModel::toggleBrief()
{
    m_showBrief = !m_showBrief;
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
                                            std::function<QCoro::Task<void>()> succeeded)
{
    if (!m_busy.isEmpty())
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    // A copy: the host hears of a choice that went through also when the card has gone.
    const Callback onDecided = m_onDecided;
    m_busy = key;
    m_errorText.clear();
    Q_EMIT changed();
    const Outcome<void> sent = co_await attempt(send());
    if (sent) {
        if (watch)
            co_await succeeded();
        if (onDecided)
            co_await onDecided();
    } else if (watch && sent.failed()) {
        const QString text = ErrorText::message(sent.failure);
        m_errorText = text.isEmpty() ? fallback : text;
    }
    if (!watch)
        co_return;
    m_busy.clear();
    Q_EMIT changed();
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
        [this]() -> QCoro::Task<void> {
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
        [this]() -> QCoro::Task<void> {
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
    const QString brief = m_showBrief ? m_brief : QString();
    return choose(
        QStringLiteral("build"), buildFailedText,
        [service, slug = m_slug, goal = m_goalID, brief] { return service.build(slug, goal, brief); },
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
    return choose(
        QStringLiteral("dismiss"), dismissFailedText,
        [service, slug = m_slug, goal = m_goalID, listing = m_state->candidate->listingID, note = m_note] {
            return service.dismiss(slug, goal, listing, QString(), note);
        },
        [this]() -> QCoro::Task<void> {
            m_showDismiss = false;
            m_note.clear();
            Q_EMIT changed();
            co_await reload();
        });
}
