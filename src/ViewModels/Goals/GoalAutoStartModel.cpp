/*
 * Walks one goal set-up from objective to outcome, with the last reply in m_state deciding the
 * screen, the primary button and what closing does. runPrimary() turns the button's action into a
 * step; start, send and resume share run(), while refresh() and close() make their own requests.
 * The host's callback is copied before each wait, so a started goal is reported even after the
 * model has gone. After a wait, members may be touched only once the lifetime watch has been
 * tested.
 */
#include "ViewModels/Goals/GoalAutoStartModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Text/TextTrim.h"

#include <QUuid>

namespace {

const QString startedStatus = QStringLiteral("started");
const QString setupStatus = QStringLiteral("setup_required");

// Tests for success first, so a failed or cancelled reply counts as not started and its value is
// not read.
bool hasStarted(const Outcome<GoalAutoStart>& reply)
{
    return reply && reply->status == startedStatus;
}

QString failureText(const std::exception_ptr& failure, const QString& fallback)
{
    const QString text = ErrorText::message(failure);
    return text.isEmpty() ? fallback : text;
}

} // namespace

// The client request identifier is made once per model, so starting again after a failure sends
// the same one.
GoalAutoStartModel::GoalAutoStartModel(QString slug, Callback onStarted, GoalAutoStartService service,
                                       QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_onStarted(std::move(onStarted))
    , m_service(service)
    , m_clientRequestID(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

GoalAutoStartModel::~GoalAutoStartModel()
{
    m_lifetime.end();
}

void GoalAutoStartModel::setObjective(QString text)
{
    if (m_objective == text)
        return;
    m_objective = std::move(text);
    Q_EMIT changed();
}

void GoalAutoStartModel::setAnswer(QString text)
{
    if (m_answer == text)
        return;
    m_answer = std::move(text);
    Q_EMIT changed();
}

// Emits even when the flag does not change. run() relies on this signal to publish the error text
// it clears or sets just before calling here.
void GoalAutoStartModel::setBusy(bool busy)
{
    m_busy = busy;
    Q_EMIT changed();
}

bool GoalAutoStartModel::isWorking(const QString& status)
{
    return status == QLatin1String("starting") || status == QLatin1String("interpreting");
}

// "setup_required" counts as an outcome although it can be resumed, so closing on it sends no
// cancel.
bool GoalAutoStartModel::isOutcome(const QString& status)
{
    return status == startedStatus || status == QLatin1String("cancelled") || status == QLatin1String("failed")
        || status == QLatin1String("clarification_exhausted") || status == setupStatus;
}

// The question test comes before the status tests, so a state that needs an answer shows the
// question whatever its status. A status in neither list gives Screen::None.
GoalAutoStartModel::Screen GoalAutoStartModel::screenFor(const std::optional<GoalAutoStart>& state)
{
    if (!state)
        return Screen::Objective;
    if (state->needsAnswer())
        return Screen::Question;
    if (isWorking(state->status))
        return Screen::Working;
    if (isOutcome(state->status))
        return Screen::Outcome;
    return Screen::None;
}

// Uses the same order as screenFor(). An objective of only spaces and tabs makes the last value
// false; with "Sell more" it is true while idle, and false under the label "Thinking…" while busy.
// A setup state without a request identifier falls through to the empty Primary, as there is
// nothing to resume.
GoalAutoStartModel::Primary GoalAutoStartModel::primaryFor(const std::optional<GoalAutoStart>& state,
                                                           const QString& objective, const QString& answer, bool busy)
{
    if (!state)
        return {Action::Start, busy ? QStringLiteral("Thinking\u2026") : QStringLiteral("Continue"), true,
                !busy && !TextTrim::spacesAndTabs(objective).isEmpty()};
    if (state->needsAnswer())
        return {Action::Send, busy ? QStringLiteral("Sending\u2026") : QStringLiteral("Answer"), true,
                !busy && !TextTrim::spacesAndTabs(answer).isEmpty()};
    if (isWorking(state->status))
        return {Action::Refresh, QStringLiteral("Refresh"), false, !busy};
    if (state->status == setupStatus && !state->requestID.isEmpty())
        return {Action::Resume, busy ? QStringLiteral("Continuing\u2026") : QStringLiteral("Retry after setup"), true,
                !busy};
    return {};
}

QString GoalAutoStartModel::closeLabel() const
{
    return m_state && m_state->status == startedStatus ? QStringLiteral("Done") : QStringLiteral("Cancel");
}

// "interpreting" with an identifier gives true, "failed" gives false. An unrecognised status with
// an identifier also gives true, since it is not a known outcome.
bool GoalAutoStartModel::closingCancels() const
{
    return m_state && !isOutcome(m_state->status) && !m_state->requestID.isEmpty();
}

// Replaces state and error together under one signal, so listeners do not see a new state beside
// an old error. The host's callback is not called here.
void GoalAutoStartModel::adopt(std::optional<GoalAutoStart> state, QString errorText)
{
    m_state = std::move(state);
    m_errorText = std::move(errorText);
    Q_EMIT changed();
}

QCoro::Task<void> GoalAutoStartModel::runPrimary()
{
    switch (primary().action) {
    case Action::Start:
        co_await start();
        break;
    case Action::Send:
        co_await send();
        break;
    case Action::Refresh:
        co_await refresh();
        break;
    case Action::Resume:
        co_await resume();
        break;
    case Action::None:
        break;
    }
}

QCoro::Task<void> GoalAutoStartModel::start()
{
    co_await run(Step::Start);
}

QCoro::Task<void> GoalAutoStartModel::send()
{
    // run() reads the request identifier from m_state for this step, so a state must exist.
    if (!m_state)
        co_return;
    co_await run(Step::Send);
}

QCoro::Task<void> GoalAutoStartModel::resume()
{
    if (!m_state || m_state->status != setupStatus || m_state->requestID.isEmpty())
        co_return;
    co_await run(Step::Resume);
}

QCoro::Task<void> GoalAutoStartModel::run(Step step)
{
    if (m_busy)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    // Lives in the coroutine, so the work stays counted through the host's callback too, even if
    // the model goes first.
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    // Copies: the host hears of a started goal also when the sheet has closed meanwhile.
    const Callback onStarted = m_onStarted;
    m_errorText.clear();
    setBusy(true);
    // The lambda runs at once, before any wait, so its references and m_state are still valid. No
    // lifetime token is passed to the service, unlike in ChatGoalToolModel::run().
    auto request = [&] {
        switch (step) {
        case Step::Send:
            return m_service.answer(m_slug, m_state->requestID, m_answer);
        case Step::Resume:
            return m_service.resume(m_slug, m_state->requestID);
        case Step::Start:
            break;
        }
        return m_service.start(m_slug, m_objective, m_clientRequestID);
    }();
    const Outcome<GoalAutoStart> reply = co_await attempt(std::move(request));
    // With the model gone, only locals may be used: the copied callback still reports a started
    // goal, and any other reply is dropped.
    if (!watch) {
        if (hasStarted(reply) && onStarted)
            co_await onStarted();
        co_return;
    }
    if (reply) {
        m_state = *reply;
        // Only an accepted answer is cleared; after a failure the typed text stays, ready to be
        // sent again.
        if (step == Step::Send)
            m_answer.clear();
        // Shows the new state before the host's callback runs; the model stays busy until that
        // ends.
        Q_EMIT changed();
        if (hasStarted(reply) && onStarted) {
            co_await onStarted();
            // The model may also go during the callback, so the watch is tested again before
            // setBusy().
            if (!watch)
                co_return;
        }
    } else if (reply.failed()) {
        m_errorText = failureText(reply.failure, step == Step::Start ? startFailedText
                                                 : step == Step::Send ? sendFailedText
                                                                      : resumeFailedText);
    }
    setBusy(false);
}

QCoro::Task<void> GoalAutoStartModel::refresh()
{
    // Needs an identifier to ask about. Unlike run() and close(), this takes no hold on m_work, as
    // it only asks for the state.
    if (!m_state || m_state->requestID.isEmpty() || m_busy)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const Callback onStarted = m_onStarted;
    setBusy(true);
    auto request = m_service.state(m_slug, m_state->requestID);
    const Outcome<GoalAutoStart> reply = co_await attempt(std::move(request));
    if (!watch) {
        if (hasStarted(reply) && onStarted)
            co_await onStarted();
        co_return;
    }
    // A failure forgets the state without a word: the objective screen offers "Continue",
    // which names the same request again.
    if (reply)
        m_state = *reply;
    else if (reply.failed())
        m_state.reset();
    // A cancelled reply reaches this point with the old state kept; only a failure resets it.
    Q_EMIT changed();
    if (hasStarted(reply) && onStarted) {
        co_await onStarted();
        if (!watch)
            co_return;
    }
    setBusy(false);
}

// Does not test m_busy, so it can run while another request is on its way.
QCoro::Task<void> GoalAutoStartModel::close()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const Callback onStarted = m_onStarted;
    if (closingCancels()) {
        auto cancelling = m_service.cancel(m_slug, m_state->requestID);
        co_await attempt(std::move(cancelling)); // a failed cancel still closes
        if (!watch)
            co_return;
    }
    // Reads the state after the cancel's wait, since it may have changed meanwhile. run() and
    // refresh() also call the callback when a started reply arrives, so the host can hear of one
    // goal more than once.
    if (m_state && m_state->status == startedStatus && onStarted)
        co_await onStarted();
}
