/*
 * Holds the staffing state of a goal and carries out the owner's answer to it. hire(),
 * hirePlaybook(), build() and dismiss() each pack a request and a follow-up into choose(), which
 * lets one run at a time, sends it, runs the follow-up and then awaits the host. load() and
 * reload() fill m_state and draw tickets from the same m_load, so whichever began last wins. The
 * dismiss form is tied to a listing ID, which decides whether it belongs to the candidate shown.
 */
#include "ViewModels/Goals/GoalStaffingModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Foundation/FeatureLogging.h"
#include "ViewModels/Foundation/ClearSentDraft.h"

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
    return busy().isEmpty() && m_state && m_state->candidate && m_state->candidate->ready;
}

// A form left over listing A stays stored but hidden while B is shown, and reappears if A comes
// back before the form is taken over for B.
bool GoalStaffingModel::overCandidate() const
{
    return m_state && m_state->candidate && m_state->candidate->listingID == m_form.listingId;
}

// setNote() and openDismiss() call this before they write, so a note meant for one listing cannot
// pass to another. If the form was left over A and B is shown, the ID becomes B and A's note is
// dropped.
bool GoalStaffingModel::takeOverCandidate()
{
    if (overCandidate())
        return true;
    if (!m_state || !m_state->candidate)
        return false;
    m_form.listingId = m_state->candidate->listingID;
    m_form.dismissOpen = false;
    m_form.note.clear();
    return true;
}

void GoalStaffingModel::setNote(QString note)
{
    // Compares with note(), not m_form.note: over another candidate note() is empty, so setting an
    // empty text there leaves the stored form alone.
    if (this->note() == note || !takeOverCandidate())
        return;
    m_form.note = std::move(note);
    Q_EMIT changed();
}

void GoalStaffingModel::openDismiss()
{
    // takeOverCandidate() comes last because it can change the form, which must not happen when an
    // earlier test refuses.
    if (!busy().isEmpty() || showDismiss() || !takeOverCandidate())
        return;
    m_form.dismissOpen = true;
    Q_EMIT changed();
}

void GoalStaffingModel::cancelDismiss()
{
    m_form.dismissOpen = false;
    m_form.note.clear();
    Q_EMIT changed();
}

void GoalStaffingModel::setBrief(QString brief)
{
    if (m_form.brief == brief)
        return;
    m_form.brief = std::move(brief);
    Q_EMIT changed();
}

void GoalStaffingModel::toggleBrief()
{
    m_form.briefOpen = !m_form.briefOpen;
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
        // Only a real failure drops the state; a cancelled read keeps it. m_reloadFailed is left
        // as it was, so a notice from an earlier reload() survives a failed load().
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
        // True for a failure alone. After a cancelled read both the state and this flag are empty,
        // so isShown() is false.
        m_reloadFailed = read.failed();
    }
    Q_EMIT changed();
}

// On success the order is fixed: the form is settled, the follow-up runs, and the host hears last.
// Busy stays set until all of it ends, so a second choice returns at once in the meantime.
QCoro::Task<void> GoalStaffingModel::choose(QString key, QString fallback, Send send, std::function<void(Form&)> done,
                                            std::function<QCoro::Task<void>()> succeeded)
{
    if (!busy().isEmpty())
        co_return;
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const Lifetime::Watch watch = m_lifetime.watch();
    // Set before the first suspension, so a choice started while this one waits finds it and
    // returns.
    m_form.busy = key;
    m_form.error.clear();
    Q_EMIT changed();
    // The closure carries its own copies of the service and IDs, and lives in this coroutine's
    // frame, so making the request does not read the model.
    const Outcome<void> sent = co_await attempt(send());
    if (!FeatureLogging::stillThere(watch, sent, orvaneGoals(), u"a goal's staffing answer"))
        co_return; // the model went with its project's screen
    if (sent) {
        if (done)
            done(m_form);
        // The follow-ups capture this, which holds because the check above found the model alive.
        // A dismissal waits for a read here, so the watch is tested again before m_onDecided is
        // read.
        co_await succeeded();
        if (!watch)
            co_return;
        // A copy: the host's reload may outlast this model.
        if (const Callback onDecided = m_onDecided)
            co_await onDecided();
        if (!watch)
            co_return;
    } else if (sent.failed()) {
        // The fallback stands in when the failure yields no text of its own. After a cancelled
        // request the error stays empty, as cleared above.
        const QString text = ErrorText::message(sent.failure);
        m_form.error = text.isEmpty() ? fallback : text;
    }
    m_form.busy.clear();
    Q_EMIT changed();
}

namespace {

// A task that ends at once, for the choices below: they are plain functions, so they must return a
// task even when they refuse.
QCoro::Task<void> nothing()
{
    co_return;
}

} // namespace

QCoro::Task<void> GoalStaffingModel::hire()
{
    if (!canHire())
        return nothing();
    // The service and listing ID are copied up front because the follow-up resets m_state, and the
    // request may outlast the model.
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
    // Guards the read of the offer's key below. Whether another choice is running is left to
    // choose().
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
    // This copy is used twice: it is sent with the request, then compared with the form to tell
    // whether the owner typed on.
    const QString note = this->note();
    return choose(
        QStringLiteral("dismiss"), dismissFailedText,
        [service, slug = m_slug, goal = m_goalID, listing = m_state->candidate->listingID, note] {
            return service.dismiss(slug, goal, listing, QString(), note);
        },
        // A note typed on while the dismissal ran was never sent: the form stays open on it.
        [note](Form& form) {
            if (clearSentDraft(form.note, note))
                form.dismissOpen = false;
        },
        [this]() -> QCoro::Task<void> {
            // Lets a view show the settled form before the read ends; busy is still set at this
            // point.
            Q_EMIT changed();
            co_await reload();
        });
}
